// Keeps the one records window: at most one exists, and each opening builds it anew.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "windowplacement.h"

class QWidget;

namespace pelizo {
class Game;
struct RunBest;
}  // namespace pelizo

namespace pelizo::ui {

class RecordsWindow;

class RecordsHost final : public QObject {
    Q_OBJECT
  public:
    // The window opens beside `owner`, off its controls at `ownerControls`.
    RecordsHost(Game& game, RunBest& runBest, QString rankingDirectory, QWidget* owner,
                ControlsOnScreen ownerControls = noControls);
    ~RecordsHost() override;

    // 一覧 and the time button (the caller sets clearTime to 0 first): opens the window without
    // blocking, or brings the open one to the front without rebuilding it.
    void openBrowsing();
    // A cleared game: replaces any open window at once, opens a new one application-modal and
    // returns when it has closed.
    void openModal();
    // The end of the program: closes an open window and its file without writing.
    void discard();

    // The open records window, or nullptr when none is open.
    RecordsWindow* current() const;

  private:
    RecordsWindow* createWindow();
    void showBesideOwner(RecordsWindow& window);
    // Destroys a window still there, open or closed and waiting for its deferred delete.
    void destroyWindow();

    Game& game_;
    RunBest& runBest_;
    QString directory_;
    QWidget* owner_;
    ControlsOnScreen ownerControls_;
    QPointer<RecordsWindow> window_;
};

}  // namespace pelizo::ui
