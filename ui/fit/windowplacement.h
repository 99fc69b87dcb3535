// Where a window that belongs to the main window opens on the screen: the rule, and the placing
// of a real window by it.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

namespace pelizo::ui {

// The records and help windows are windows of type Qt::Dialog with the main window as their
// parent: the window manager keeps them above it and on its desktop and leaves them out of the
// task bar, with a title and a close box but neither minimise nor maximise buttons.
//
// Every rectangle is an outer (frame) rectangle in screen coordinates; the result is the top
// left corner of the window's frame.
//
// Beside `owner` where `available` has room for it: to the owner's right, else to its left,
// with the top edges aligned as far as the area allows; a side that hides none of
// `openWindows` (the owner's other windows) comes first. Where neither side has room, the
// place inside the area that covers the least of `keepClear` (the controls the player must
// still reach), and of those the nearest to the owner's right. A window larger than the area
// starts at the area's top left.
QPoint placeBeside(const QRect& available, const QRect& owner, QSize window,
                   const QList<QRect>& keepClear, const QList<QRect>& openWindows = {});

// Where the main window's frame (`outer`) goes inside `available`, so that a window it owns,
// `ownedWidth` wide frame and all, can open beside it: at the top left of the area wherever
// that leaves the room beside it; else, on a screen too small for the design
// (`fitsAsDesigned` false), in the middle. Where the design fits, nothing, and the window
// manager places the window as it places every new one, unless the middle, where window
// managers commonly put a first window, would leave the room on neither side that the top
// left leaves.
std::optional<QPoint> mainWindowCorner(const QRect& available, QSize outer, int ownedWidth,
                                       bool fitsAsDesigned);

// Where on the screen an owner's controls are that a window opened beside it must leave clear,
// asked for each time such a window opens.
using ControlsOnScreen = std::function<QList<QRect>()>;
inline QList<QRect> noControls() { return {}; }

// Sizes `window` for the screen of `owner` (scrolling its controls where the screen is too
// small for it) and moves it by placeBeside: beside the owner, or where it hides the least of
// `keepClear`, wholly inside the screen's available area, off the owner's other windows where
// it can. Call before the window is shown.
void placeBesideOwner(QWidget& window, const QWidget& owner, const QList<QRect>& keepClear);

}  // namespace pelizo::ui
