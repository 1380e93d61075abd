/*
 * Paints the run button by hand in the theme's primary colour: a round splash under the pointer or
 * while pressed, then either a stop square while running or a sharp play triangle. setRunning and
 * setTarget keep the tooltip in step with the state, and a theme change only asks for a repaint,
 * because paintEvent reads the colour afresh each time.
 */
#include "run_button.h"

#include "look/theme_switcher.h"

#include <QPainter>
#include <QPainterPath>

RunButton::RunButton(ThemeSwitcher& themeSwitcher, QWidget* parent) : QAbstractButton(parent), _themeSwitcher(themeSwitcher)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    _updateToolTip();
    // Fixed at sizeHint, 40 by 40 for an iconSize of 30, so the splash of radius 20 just fills the
    // widget.
    setFixedSize(sizeHint());
    // qOverload picks the argument-less update, since QWidget::update is overloaded.
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, qOverload<>(&QWidget::update));
}

void RunButton::setRunning(bool running)
{
    _running = running;
    _updateToolTip();
    update();
}

void RunButton::setTarget(const QString& fileName)
{
    _target = fileName;
    _updateToolTip();
}

void RunButton::_updateToolTip()
{
    // Running wins over the target: while a run goes the tooltip always offers to stop it,
    // whatever file is set.
    if (_running)
        setToolTip(QStringLiteral("Stop the run (Shift+F5)"));
    else if (_target.isEmpty())
        setToolTip(QStringLiteral("Run (F5)"));
    else
        setToolTip(QStringLiteral("Run %1 (F5)").arg(_target));
}

void RunButton::paintEvent(QPaintEvent*)
{
    const QColor colour = _themeSwitcher.currentTheme().primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Pressed gives alpha 0.3 and hover alone 0.15; isDown is tested first, so a press under the
    // pointer shows the stronger shade.
    if (isDown() || underMouse()) {
        QColor splash = colour;
        splash.setAlphaF(isDown() ? 0.3f : 0.15f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(splash);
        painter.drawEllipse(centre, 20, 20);
    }
    // For an iconSize of 30, half is 15: the arrow runs from 6.3 pixels left of centre to 8.7
    // right of it, and 8.7 above and below.
    const qreal half = iconSize / 2.0;
    if (_running) {
        // 13.5 pixels a side for an iconSize of 30, drawn instead of the arrow.
        const qreal side = iconSize * 0.45;
        painter.fillRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), colour);
        return;
    }
    // The sharp play arrow: a plain triangle, no rounded corners.
    QPainterPath arrow;
    arrow.moveTo(centre.x() - half * 0.42, centre.y() - half * 0.58);
    arrow.lineTo(centre.x() + half * 0.58, centre.y());
    arrow.lineTo(centre.x() - half * 0.42, centre.y() + half * 0.58);
    arrow.closeSubpath();
    painter.fillPath(arrow, colour);
}
