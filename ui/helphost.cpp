// Keeps the one help window: loads it on the first showing and again after a frame close
// unloaded it; 戻る only hides it.
#include "helphost.h"

#include <utility>

#include "helpwindow.h"

namespace pelizo::ui {

HelpHost::HelpHost(QWidget* owner, ControlsOnScreen ownerControls)
    : owner_(owner), ownerControls_(std::move(ownerControls)) {}

void HelpHost::show() {
    // A window whose close box was pressed is only waiting for its deferred delete: handing it
    // out again would show a window that vanishes under the player, so it goes at once.
    if (window_ && window_->isUnloading()) delete window_.data();
    // A window the player hid keeps the place where it was; a new one opens beside the owner.
    if (!window_) {
        window_ = new HelpWindow(owner_);
        if (owner_) placeBesideOwner(*window_, *owner_, ownerControls_());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

HelpWindow* HelpHost::current() const {
    return window_ && !window_->isUnloading() ? window_.data() : nullptr;
}

}  // namespace pelizo::ui
