#pragma once

#include <QColor>

// How well one colour reads on another, by the contrast ratio of the web's accessibility
// guidelines: 1 for equal colours, 21 for black on white.
namespace contrast {

double ratio(const QColor& one, const QColor& other);

// The colour itself when it reads on the surface with at least the ratio asked for; otherwise the
// same hue made lighter (on a dark surface) or darker (on a light one) until it does.
QColor readableOn(const QColor& colour, const QColor& surface, double minimumRatio);

} // namespace contrast
