/*
 * Paints the logo image that matches the current app theme and reloads it each time the theme
 * switcher reports a change, so the backdrop always follows the theme.
 */
#include "logo_backdrop.h"

#include "look/theme_switcher.h"

#include <QPainter>

LogoBackdrop::LogoBackdrop(ThemeSwitcher& themeSwitcher, QWidget* parent) : QWidget(parent), _themeSwitcher(themeSwitcher)
{
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, &LogoBackdrop::_loadLogo);
    _loadLogo();
}

void LogoBackdrop::_loadLogo()
{
    // A resource that is missing leaves a null pixmap, and paintEvent then draws nothing.
    _logo = QPixmap(QStringLiteral(":/images/%1.png").arg(appThemeName(_themeSwitcher.appTheme())));
    update();
}

void LogoBackdrop::paintEvent(QPaintEvent*)
{
    if (_logo.isNull())
        return;
    QSizeF size = _logo.deviceIndependentSize();
    // Only a logo larger than the widget is scaled: a 400×200 logo in a 300×300 widget becomes
    // 300×150 and is drawn at (0, 75).
    if (size.width() > width() || size.height() > height())
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, _logo, QRectF(_logo.rect()));
}
