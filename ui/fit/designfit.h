// How far the design shrinks to fit a screen: the rule, apart from any window.
#pragma once

#include <QSize>
#include <functional>
#include <optional>

#include "designscale.h"

namespace pelizo::ui {

// The design's smallest texts, 9 point, must keep an em of at least this many device pixels: at
// 8 pixels the strokes of kanji such as 録 or 覧 run together, at 9 they can still be told apart.
inline constexpr double smallestLegibleEm = 9.0;
inline constexpr double smallestDesignPoints = 9.0;

// The smallest step at which the design's 9-point texts keep an em of 9 device pixels on a
// screen of `devicePixelsPerPoint` (4/3 at 96 dots per inch, times the scale factor).
int smallestLegibleStep(double devicePixelsPerPoint);

// Whether a window of `size` fits into `room`: in both directions.
inline bool fits(QSize size, QSize room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

// The outer size of a window with the whole design at a step: what the fit measures.
using SizeAtStep = std::function<QSize(int step)>;

// The design itself where it fits into `room`; otherwise the largest step whose window fits,
// as long as it stays legible; nothing where no legible step fits, and the window then keeps
// the design and scrolls. `sizeAt` is asked for the design first, then for smaller steps.
std::optional<DesignScale> fitDesign(QSize room, double devicePixelsPerPoint,
                                     const SizeAtStep& sizeAt);

}  // namespace pelizo::ui
