// Windows of a fixed design size on screens with less room than they need.
#pragma once

#include <QSize>

class QMainWindow;
class QMenuBar;
class QWidget;

namespace pelizo::ui {

// The outer size of a scroll area that shows `content` within `room`: the content's own size
// where it fits; otherwise cut to the room, with space for the scroll bar (`barExtent` pixels
// thick) of each direction that is cut, as long as the room has that space.
QSize scrolledSize(QSize content, QSize room, int barExtent);

// The height of `bar` in a window `width` wide, where a narrow window wraps it onto more lines.
int menuBarHeight(const QMenuBar& bar, int width);

// When the window of fixed size does not fit into `room` (the screen's available area less the
// frame), its controls move into a scroll area that fills it, and the window shrinks to
// scrolledSize. Every control keeps its place inside the scrolled content, the keyboard focus
// and the focus order stay as they were. Returns whether the window had to scroll.
bool scrollWhenTooLarge(QWidget& window, QSize room);
// The same for the main window: its central widget scrolls below the menu bar.
bool scrollWhenTooLarge(QMainWindow& window, QSize room);
// Undoes that: the central widget back in the window's place of the scroll area.
void stopScrolling(QMainWindow& window);

}  // namespace pelizo::ui
