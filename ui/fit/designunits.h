// Places of the design, given in twips, turned into the logical pixels the windows use.
#pragma once

#include <QRect>

#include "texts.h"

namespace pelizo::ui {

inline constexpr int twipsPerPixel = 15;

// Fractions of a pixel round to the nearest pixel, halves to the even neighbour.
inline int twipsToPixels(int twips) {
    return static_cast<int>(roundHalfEven(static_cast<double>(twips) / twipsPerPixel));
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace pelizo::ui
