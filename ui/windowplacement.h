// Where a window that belongs to the main window opens on the screen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace pelizo::ui {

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

}  // namespace pelizo::ui
