// Keeps the one records window: at most one exists, and each opening builds it anew.
#include "recordshost.h"

#include <utility>

#include "recordswindow.h"

namespace pelizo::ui {

RecordsHost::RecordsHost(RunBest& runBest, std::string rankingDirectory, QWidget* owner,
                         ControlsOnScreen ownerControls, CreateAt createAt)
    : runBest_(runBest),
      directory_(std::move(rankingDirectory)),
      owner_(owner),
      ownerControls_(std::move(ownerControls)),
      createAt_(createAt) {}

RecordsHost::~RecordsHost() { destroyWindow(); }

RecordsWindow* RecordsHost::createWindow(const RecordsRequest& request) {
    // A window closed by the player may still wait for its deferred delete: it goes first, so
    // that there is never a second Form3 and never a second handle on the file.
    destroyWindow();
    window_ = new RecordsWindow(request, runBest_, directory_, owner_, createAt_);
    // Gone once closed, when control is back in the event loop; one that must make way for
    // another before then goes at once.
    connect(window_, &QDialog::finished, window_, &QObject::deleteLater);
    connect(window_, &RecordsWindow::told, this, &RecordsHost::told);
    return window_;
}

// Scaled and placed once its controls are all there, so that the owner's factor or the scrolling
// on a small screen takes them all.
void RecordsHost::showBesideOwner(RecordsWindow& window) {
    window.scaleTo(scale_);
    if (owner_) placeBesideOwner(window, *owner_, ownerControls_());
    window.show();
}

void RecordsHost::destroyWindow() {
    if (!window_) return;
    window_->discard();
    delete window_.data();
}

void RecordsHost::openBrowsing(const GameSettings& settings) {
    if (RecordsWindow* open = current()) {
        open->raise();
        open->activateWindow();
        return;
    }
    RecordsWindow* window = createWindow(RecordsRequest::browsing(settings));
    showBesideOwner(*window);
    window->activateWindow();
}

// show() rather than open(): open() would make the window modal to the main window alone, and
// the help window, which the main window owns too, must wait as well.
const RecordsWindow& RecordsHost::openCleared(const RecordsRequest& request) {
    RecordsWindow* window = createWindow(request);
    window->setWindowModality(Qt::ApplicationModal);
    showBesideOwner(*window);
    window->activateWindow();
    return *window;
}

void RecordsHost::closeForTheEnd(std::function<void()> then) {
    RecordsWindow* window = current();
    if (!window) {
        then();
        return;
    }
    // Queued: `then` may destroy the window, which is still inside its finishing.
    connect(
        window, &QDialog::finished, this, [then = std::move(then)](int) { then(); },
        Qt::QueuedConnection);
    window->closeForTheEnd();
}

RecordsWindow* RecordsHost::current() const {
    return window_ && window_->isOpen() ? window_.data() : nullptr;
}

}  // namespace pelizo::ui
