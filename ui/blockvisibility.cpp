// Shows and hides the blocks of the main window without asking the X server, for each of
// them, where the pointer is.
#include "blockvisibility.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace pelizo::ui {

BlockVisibility::BlockVisibility(QWidget& window) : window_(window) {}

void BlockVisibility::setHidden(QWidget& block, bool hidden) {
    watchWindow();
    if (block.isHidden() == hidden) return;
    const bool pointerMatters = hidden ? block.underMouse() : mayBeUnderPointer(block);
    if (pointerMatters || QWidget::mouseGrabber()) {
        // Under a real grab the toolkit asks nothing anyway.
        block.setHidden(hidden);
        return;
    }
    // Never shown, so the stand-in has no window of its own and its grab reaches no server.
    QWidget standIn;
    standIn.grabMouse();
    block.setHidden(hidden);
    standIn.releaseMouse();
}

void BlockVisibility::watchWindow() {
    QWindow* handle = window_.windowHandle();
    if (handle == watched_) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = handle;
    pointerKnown_ = false;
    if (handle) handle->installEventFilter(this);
}

bool BlockVisibility::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_) return false;
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            pointer_ = static_cast<QMouseEvent*>(event)->position();
            pointerKnown_ = true;
            break;
        case QEvent::Enter:
            pointer_ = static_cast<QEnterEvent*>(event)->position();
            pointerKnown_ = true;
            break;
        case QEvent::Leave:
            pointer_.reset();
            pointerKnown_ = true;
            break;
        default:
            break;
    }
    return false;
}

bool BlockVisibility::mayBeUnderPointer(const QWidget& block) const {
    if (!pointerKnown_) return true;
    if (!pointer_) return false;
    // A logical pixel of margin covers the rounding of fractional scale factors.
    const QRectF place =
        QRectF(QRect(block.mapTo(&window_, QPoint(0, 0)), block.size())).adjusted(-1, -1, 1, 1);
    return place.contains(*pointer_);
}

}  // namespace pelizo::ui
