#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Small line icons drawn straight into a painter, in any colour and at any size.
namespace painted_icons {

void drawGear(QPainter& painter, const QRectF& area, const QColor& colour);
void drawBackArrow(QPainter& painter, const QRectF& area, const QColor& colour);
void drawMagnifier(QPainter& painter, const QRectF& area, const QColor& colour);

} // namespace painted_icons
