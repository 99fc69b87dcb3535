// Keeps the one records window: at most one exists, and each opening builds it anew.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "designscale.h"
#include "rankingfile.h"
#include "recordsrequest.h"
#include "windowplacement.h"

class QWidget;

namespace pelizo {
struct RunBest;
}  // namespace pelizo

namespace pelizo::ui {

class RecordsWindow;

class RecordsHost final : public QObject {
    Q_OBJECT
  public:
    // The window opens beside `owner`, off its controls at `ownerControls`; its ranking file
    // lives in `rankingDirectory`, made when missing as `createAt` says.
    RecordsHost(RunBest& runBest, std::string rankingDirectory, QWidget* owner,
                ControlsOnScreen ownerControls = noControls, CreateAt createAt = CreateAt::opening);
    ~RecordsHost() override;

    // 一覧 and the time button: opens the lists of `settings` without blocking, or brings the
    // open window to the front without rebuilding it.
    void openBrowsing(const GameSettings& settings);
    // A cleared game: replaces any open window at once and opens a new one application-modal,
    // which the main window and the help window wait for; returns at once, with the window
    // as its opening left it.
    const RecordsWindow& openCleared(const RecordsRequest& request);
    // The program ends from outside: the open window closes as RecordsWindow::closeForTheEnd
    // says, and `then` runs once it has gone, from the event loop; at once without one.
    void closeForTheEnd(std::function<void()> then);
    // Destroys the window there is, open or closed and waiting for its deferred delete; an open
    // one closes its file without writing. For the end of the program, and before a new window.
    void destroyWindow();

    // Where the owner's design shrank to fit its screen, the windows it opens from then on
    // shrink by the same factor.
    void setDesignScale(const DesignScale& scale) { scale_ = scale; }

  signals:
    // The news of a records window, passed on from it: the window may close right after it,
    // so the owner, which stays, says it.
    void told(const QString& news);

  private:
    // The open records window, or nullptr when none is open.
    RecordsWindow* current() const;
    RecordsWindow* createWindow(const RecordsRequest& request);
    void showBesideOwner(RecordsWindow& window);

    RunBest& runBest_;
    std::string directory_;  // the file system's bytes
    QWidget* owner_;
    ControlsOnScreen ownerControls_;
    DesignScale scale_;
    CreateAt createAt_;
    QPointer<RecordsWindow> window_;
};

}  // namespace pelizo::ui
