// How well a colour reads on another: the contrast of two colours by their relative luminance.
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace pelizo::ui {

namespace {

// Takes 0 to 255: values up to 10 fall on the straight part near black, and 128 gives about 0.216.
double linearChannel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& colour) {
    // The colour may be held as HSV or another model; alpha plays no part.
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) +
           0.0722 * linearChannel(rgb.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Lighter over darker, so the order of the arguments is free; 0.05 keeps the divisor above
    // zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor clearestOn(const QColor& background, std::initializer_list<QColor> candidates) {
    QColor best;
    double bestRatio = 0;
    for (const QColor& candidate : candidates) {
        const double ratio = contrastRatio(background, candidate);
        // On a tie the earlier candidate stays; an empty list returns an invalid colour.
        if (ratio > bestRatio) {
            best = candidate;
            bestRatio = ratio;
        }
    }
    return best;
}

QColor readableTextOn(const QColor& background, const QColor& themed) {
    if (contrastRatio(background, themed) >= readableContrast) return themed;
    // On (48, 140, 198) white reaches about 3.7 and black 5.7, so black is taken.
    return clearestOn(background, {Qt::black, Qt::white});
}

}  // namespace pelizo::ui
