// Keeps the one records window: at most one exists, and each opening builds it anew.
#include "recordshost.h"

#include <QEventLoop>
#include <utility>

#include "recordswindow.h"

namespace pelizo::ui {

RecordsHost::RecordsHost(Game& game, RunBest& runBest, QString rankingDirectory, QWidget* owner,
                         ControlsOnScreen ownerControls)
    : game_(game),
      runBest_(runBest),
      directory_(std::move(rankingDirectory)),
      owner_(owner),
      ownerControls_(std::move(ownerControls)) {}

RecordsHost::~RecordsHost() { destroyWindow(); }

RecordsWindow* RecordsHost::createWindow() {
    // A window closed by the player may still wait for its deferred delete: it goes first, so
    // that there is never a second Form3 and never a second handle on the file.
    destroyWindow();
    window_ = new RecordsWindow(game_, runBest_, directory_, owner_);
    return window_;
}

// Placed once its controls are all there, so that scrolling on a small screen takes them all.
void RecordsHost::showBesideOwner(RecordsWindow& window) {
    if (owner_) placeBesideOwner(window, *owner_, ownerControls_());
    window.show();
}

void RecordsHost::destroyWindow() {
    if (!window_) return;
    window_->discard();
    delete window_.data();
}

void RecordsHost::openBrowsing() {
    if (RecordsWindow* open = current()) {
        open->raise();
        open->activateWindow();
        return;
    }
    RecordsWindow* window = createWindow();
    connect(window, &RecordsWindow::closed, window, &QObject::deleteLater);
    window->open();
    showBesideOwner(*window);
    window->activateWindow();
}

void RecordsHost::openModal() {
    RecordsWindow* window = createWindow();
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(window, &RecordsWindow::closed, &loop, &QEventLoop::quit);
    window->open();
    showBesideOwner(*window);
    window->activateWindow();
    // A deferred delete would not run inside this loop; the window goes when the loop ends.
    if (window->isOpen()) loop.exec();
    destroyWindow();
}

void RecordsHost::discard() { destroyWindow(); }

RecordsWindow* RecordsHost::current() const {
    return window_ && window_->isOpen() ? window_.data() : nullptr;
}

}  // namespace pelizo::ui
