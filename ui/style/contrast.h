// How well a colour reads on another: the contrast of two colours by their relative luminance.
#pragma once

#include <QColor>
#include <initializer_list>

namespace pelizo::ui {

// The share of light a colour sends to the eye, from 0 for black to 1 for white: its sRGB
// channels made linear and weighted as the eye sees them (the formula of the web's accessibility
// guidelines, which readers of them can check a colour against).
double relativeLuminance(const QColor& colour);

// From 1 (the same light) to 21 (black on white); ordinary text reads from 4.5 on.
double contrastRatio(const QColor& a, const QColor& b);

// Of `candidates`, the one that stands out most on `background`.
QColor clearestOn(const QColor& background, std::initializer_list<QColor> candidates);

// Ordinary text reads from this contrast on (the usual threshold of the accessibility
// guidelines).
inline constexpr double readableContrast = 4.5;

// The text colour for `background`: the theme's `themed` one where it reads, else black or
// white, whichever stands out more.
QColor readableTextOn(const QColor& background, const QColor& themed);

}  // namespace pelizo::ui
