// The frame a window manager draws around a window: the usual one that stands in for it until
// it is known, and the rule that tells a frame from a value no window manager means.
#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace pelizo::ui {

// A title bar and thin borders, in logical pixels: what desktop window managers commonly draw.
inline constexpr QMargins usualFrame(6, 36, 6, 6);

// The frame the window system puts around `window`, as far as it is known now: on X11 the
// window manager tells it only once it manages the window, so the usual frame stands in for it
// until then.
QMargins expectedFrame(QWidget& window);

// Whether `frame` can be a real frame around a window on a screen of `screen`: no side
// negative, the left and right borders together at most a quarter of the screen's width, the
// title bar and bottom border at most a quarter of its height. Anything else is a fault of the
// window manager (or a value it never meant), and a window fitted to it would leave the screen.
bool frameWithinReason(const QMargins& frame, QSize screen);

}  // namespace pelizo::ui
