#include "busy_indicator.h"

#include <QPainter>

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    _timer.setInterval(30);
    connect(&_timer, &QTimer::timeout, this, [this] {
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
    painter.setPen(QPen(_colour, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(rect().adjusted(4, 4, -4, -4), -_angle * 16, 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent*)
{
    _timer.start();
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    _timer.stop();
}
