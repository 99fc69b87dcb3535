// Keeps the one records window: at most one exists, and each opening builds it anew.
#include "recordshost.h"

#include <QEventLoop>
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
    connect(window, &RecordsWindow::closed, window, &QObject::deleteLater);
    showBesideOwner(*window);
    window->activateWindow();
}

bool RecordsHost::openModal(const RecordsRequest& request) {
    RecordsWindow* window = createWindow(request);
    // Decided by the opening; read now, as the end of the program may destroy the window early.
    const bool searchUsed = window->searchUsed();
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(window, &RecordsWindow::closed, &loop, &QEventLoop::quit);
    showBesideOwner(*window);
    window->activateWindow();
    // A deferred delete would not run inside this loop; the window goes when the loop ends.
    if (window->isOpen()) loop.exec();
    destroyWindow();
    return searchUsed;
}

RecordsWindow* RecordsHost::current() const {
    return window_ && window_->isOpen() ? window_.data() : nullptr;
}

}  // namespace pelizo::ui
