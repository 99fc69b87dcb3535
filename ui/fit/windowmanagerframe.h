// The frame an X11 window manager will put around a window that is not on screen yet.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace pelizo::ui {

// Asks the window manager, as the EWMH lets a client ask before it maps a window
// (_NET_REQUEST_FRAME_EXTENTS), what frame it would give `window`, and waits a moment for the
// answer. In logical pixels, rounded up. Nothing on another platform than xcb, from a window
// manager that does not offer the request, or when no answer came in time.
std::optional<QMargins> askWindowManagerForFrame(QWidget& window);

}  // namespace pelizo::ui
