/*
 * Draws three icons with plain QPainter paths, each sized to the smaller side of the given area
 * and centred in it: a filled gear with a round hole, an outlined back arrow, and an outlined
 * magnifier. Each function saves and restores the painter around its drawing, so the pen and brush
 * it sets do not carry over into the caller's later painting.
 */
#include "painted_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace painted_icons {

void drawGear(QPainter& painter, const QRectF& area, const QColor& colour)
{
    constexpr int teeth = 8;
    const QPointF centre = area.center();
    const qreal outer = qMin(area.width(), area.height()) / 2.0;
    // The valleys between teeth sit at 74% of the outer radius.
    const qreal inner = outer * 0.74;
    QPainterPath gear;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        // Each tooth spans a quarter of its sector at full radius; the rest of the sector sits lower.
        const qreal sector = 2 * M_PI / teeth;
        const qreal start = tooth * sector;
        // With 8 teeth a sector is 45 degrees: the edge rises from the valley at 0 to the tip at 9
        // degrees, stays at full radius to 22.5, falls back by 31.5, then runs straight to the
        // next sector's start.
        const QList<std::pair<qreal, qreal>> corners{
            {start, inner}, {start + sector * 0.2, outer}, {start + sector * 0.5, outer}, {start + sector * 0.7, inner}};
        for (const auto& [angle, radius] : corners) {
            const QPointF point = centre + QPointF(qCos(angle) * radius, qSin(angle) * radius);
            // Only the very first corner starts the path; every later one, across all teeth, joins
            // it, giving one outline of 32 points.
            if (gear.elementCount() == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
    }
    gear.closeSubpath();
    // The hole is 32% of the outer radius; the odd-even rule below makes it cut through the gear
    // instead of filling over it.
    gear.addEllipse(centre, outer * 0.32, outer * 0.32);
    gear.setFillRule(Qt::OddEvenFill);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(gear);
    painter.restore();
}

void drawBackArrow(QPainter& painter, const QRectF& area, const QColor& colour)
{
    const qreal side = qMin(area.width(), area.height());
    const QRectF box(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.save();
    // The stroke is 12% of the side with round caps and joins, so it scales with the icon.
    painter.setPen(QPen(colour, side * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal midY = box.center().y();
    painter.drawLine(QPointF(box.left() + side * 0.1, midY), QPointF(box.right() - side * 0.1, midY));
    QPainterPath head;
    // The head is two strokes meeting at the tip, 10% in from the left, reaching 45% across and
    // 15% from top and bottom.
    head.moveTo(box.left() + side * 0.45, box.top() + side * 0.15);
    head.lineTo(box.left() + side * 0.1, midY);
    head.lineTo(box.left() + side * 0.45, box.bottom() - side * 0.15);
    painter.drawPath(head);
    painter.restore();
}

void drawMagnifier(QPainter& painter, const QRectF& area, const QColor& colour)
{
    const qreal side = qMin(area.width(), area.height());
    const QRectF box(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.save();
    painter.setPen(QPen(colour, side * 0.12, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The lens takes the upper-left 55% of the box, inset by 10%.
    const QRectF lens(box.left() + side * 0.1, box.top() + side * 0.1, side * 0.55, side * 0.55);
    painter.drawEllipse(lens);
    // 0.71 is about cos 45 degrees, so the handle starts on the lens's rim at its lower right and
    // runs to 8% short of the box's corner.
    const QPointF rim = lens.center() + QPointF(lens.width() / 2 * 0.71, lens.height() / 2 * 0.71);
    painter.drawLine(rim, QPointF(box.right() - side * 0.08, box.bottom() - side * 0.08));
    painter.restore();
}

} // namespace painted_icons
