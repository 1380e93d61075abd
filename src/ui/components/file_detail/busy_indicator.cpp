/*
 * Paints a three-quarter arc that a timer turns, but only while the widget is shown.
 */
#include "busy_indicator.h"

#include <QPainter>

#include <algorithm>

BusyIndicator::BusyIndicator(QWidget* parent, int diameter) : QWidget(parent), _diameter(diameter)
{
    setFixedSize(sizeHint());
    _timer.setInterval(30);
    connect(&_timer, &QTimer::timeout, this, [this] {
        // 12 degrees every 30 ms makes one full turn in 900 ms.
        _angle = (_angle + 12) % 360;
        update();
    });
}

void BusyIndicator::setColour(const QColor& colour)
{
    _colour = colour;
    update();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 36-pixel indicator gets a 4-pixel stroke; insetting the rectangle by the stroke keeps the
    // pen inside the widget.
    const int stroke = std::max(2, _diameter / 9);
    painter.setPen(QPen(_colour, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(rect().adjusted(stroke, stroke, -stroke, -stroke), -_angle * 16, 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent*)
{
    _timer.start();
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    _timer.stop();
}
