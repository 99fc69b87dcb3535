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
    if (!window_) {
        window_ = new HelpWindow(owner_);
        window_->scaleTo(scale_);
        placeBesideOwner();
    } else if (window_->isHidden() && !window_->movedSinceShown()) {
        // The main window may have moved meanwhile: a window the player left where it opened
        // follows it, one the player put somewhere keeps that place.
        placeBesideOwner();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HelpHost::placeBesideOwner() {
    if (owner_) ui::placeBesideOwner(*window_, *owner_, ownerControls_());
}

}  // namespace pelizo::ui
