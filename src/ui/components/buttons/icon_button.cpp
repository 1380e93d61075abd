/*
 * Draws a square button of fixed size whose icon comes from painted_icons in the theme's primary
 * colour. A translucent disc shows under the pointer or while pressed, and a ring shows while it
 * has focus. Hover is tracked by enterEvent and leaveEvent setting _hovered, and each theme change
 * repaints it.
 */
#include "icon_button.h"

#include "look/theme_switcher.h"
#include "painted_icons.h"

#include <QPainter>

IconButton::IconButton(IconShape shape, ThemeSwitcher& themeSwitcher, int size, QWidget* parent)
    : QAbstractButton(parent), _shape(shape), _themeSwitcher(themeSwitcher), _size(size)
{
    setFixedSize(_size, _size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, qOverload<>(&QWidget::update));
}

QSize IconButton::sizeHint() const
{
    return {_size, _size};
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = _themeSwitcher.currentTheme().primary;
    if (_hovered || isDown()) {
        QColor shade = colour;
        // Alpha 80 of 255 while pressed, 40 while only hovered.
        shade.setAlpha(isDown() ? 80 : 40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawEllipse(rect());
    }
    if (hasFocus()) {
        painter.setPen(QPen(_themeSwitcher.currentTheme().onPrimaryContainer, 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 so the 2-pixel pen's stroke stays inside the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // A 15% margin on each side: a 30-pixel button gets a 21 by 21 icon area.
    const QRectF iconArea = QRectF(rect()).adjusted(_size * 0.15, _size * 0.15, -_size * 0.15, -_size * 0.15);
    switch (_shape) {
    case IconShape::gear:
        painted_icons::drawGear(painter, iconArea, colour);
        break;
    case IconShape::backArrow:
        painted_icons::drawBackArrow(painter, iconArea, colour);
        break;
    }
}

void IconButton::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    update();
    // The base handler still runs, so QAbstractButton's own hover handling is kept.
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
