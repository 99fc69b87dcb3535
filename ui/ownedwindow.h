// Windows that belong to the main window: the records window and the help window.
#pragma once

#include <QWidget>

namespace pelizo::ui {

// The window flags of a window that belongs to another: a dialog-like window, which the window
// manager keeps above its owner and on its owner's desktop, and leaves out of the task bar,
// with a title and a close box but neither minimise nor maximise buttons (its size is fixed).
inline constexpr Qt::WindowFlags ownedWindowFlags = Qt::Dialog;

// Sizes `window` for the screen of `owner` (scrolling its controls where the screen is too
// small for it) and moves it beside the owner, or where it hides the least of the owner's five
// buttons, wholly inside the screen's available area. Call before the window is shown.
void placeBesideOwner(QWidget& window, QWidget& owner);

}  // namespace pelizo::ui
