// Windows of a fixed design size on screens with less room than they need.
#pragma once

#include <QMargins>
#include <QSize>

class QMainWindow;
class QWidget;

namespace pelizo::ui {

// The outer size of a scroll area that shows `content` within `room`: the content's own size
// where it fits; otherwise cut to the room, with space for the scroll bar (`barExtent` pixels
// thick) of each direction that is cut, as long as the room has that space.
QSize scrolledSize(QSize content, QSize room, int barExtent);

// The frame the window system puts around `window`, as far as it is known before the window is
// shown: on X11 the window manager tells it only once the window is on screen, so a title bar
// and borders of the usual size stand in for it until then.
QMargins expectedFrame(QWidget& window);

// When the window of fixed size does not fit into `room` (the screen's available area less the
// frame), its controls move into a scroll area that fills it, and the window shrinks to
// scrolledSize. Every control keeps its place inside the scrolled content, the keyboard focus
// and the focus order stay as they were. Returns whether the window had to scroll.
bool scrollWhenTooLarge(QWidget& window, QSize room);
// The same for the main window: its central widget scrolls below the menu bar.
bool scrollWhenTooLarge(QMainWindow& window, QSize room);

}  // namespace pelizo::ui
