// The frame a window manager draws around a window: the usual one that stands in for it until
// it is known, and the rule that tells a frame from a value no window manager means.
#include "windowframe.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace pelizo::ui {

QMargins expectedFrame(QWidget& window) {
    window.winId();  // the platform window, which knows its frame where the platform draws it
    const QMargins known = window.windowHandle()->frameMargins();
    if (known.isNull() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        return usualFrame;
    }
    return known;
}

bool frameWithinReason(const QMargins& frame, QSize screen) {
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) {
        return false;
    }
    // In 64 bits: two sides near the largest int must not wrap round to a small sum.
    const auto across = static_cast<long long>(frame.left()) + frame.right();
    const auto down = static_cast<long long>(frame.top()) + frame.bottom();
    return across * 4 <= screen.width() && down * 4 <= screen.height();
}

}  // namespace pelizo::ui
