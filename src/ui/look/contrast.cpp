/*
 * Computes the contrast ratio of two colours from their relative luminance, and steps a colour's
 * HSL lightness until it reaches a given ratio against a surface.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {

namespace {

double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        // Undoes the sRGB gamma on each channel; for example, 0.5 becomes about 0.214. The weights
        // then count green most, red next and blue least.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double ratio(const QColor& one, const QColor& other)
{
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& colour, const QColor& surface, double minimumRatio)
{
    if (ratio(colour, surface) >= minimumRatio)
        return colour;
    // A surface below luminance 0.18 counts as dark, so the colour is lightened; on any other
    // surface it is darkened, in steps of 0.02.
    const float step = luminance(surface) < 0.18 ? 0.02f : -0.02f;
    QColor readable = colour.toHsl();
    float hue = 0, saturation = 0, lightness = 0;
    readable.getHslF(&hue, &saturation, &lightness);
    // A grey has no hue of its own to keep.
    hue = std::max(hue, 0.0f);
    // The loop also ends at either end of the lightness range, returning the last colour it
    // reached.
    while (ratio(readable, surface) < minimumRatio && lightness > 0 && lightness < 1) {
        lightness = std::clamp(lightness + step, 0.0f, 1.0f);
        readable = QColor::fromHslF(hue, saturation, lightness);
    }
    return readable.toRgb();
}

} // namespace contrast
