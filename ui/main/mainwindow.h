// The main window Form1: the block grid, the five buttons, the menus and the game clock.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "blockindex.h"
#include "blockpicturecache.h"
#include "designscale.h"
#include "game.h"
#include "gameview.h"
#include "helphost.h"
#include "recordshost.h"
#include "runbest.h"

class QPushButton;
class QTimer;

namespace pelizo {
class RandomSource;
class TimeOfDay;
}  // namespace pelizo

namespace pelizo::ui {

class Announcer;
class BlockButton;
class MainMenus;
struct MainWindowDesign;
class SettingsMenus;

// Owns the game (settings and state), the best times of the run and the hosts of the records
// and help windows for the whole run, and serves every request the rules make of the screen.
class MainWindow final : public QMainWindow, public GameView {
    Q_OBJECT
  public:
    // The ranking file lives in `rankingDirectory` (the file system's bytes, not necessarily
    // UTF-8); `createAt` says when a missing one is made.
    MainWindow(RandomSource& random, TimeOfDay& timeOfDay, std::string rankingDirectory,
               CreateAt createAt = CreateAt::opening, QWidget* parent = nullptr);
    ~MainWindow() override;

    Game& game() { return game_; }
    // The factor of the whole design on this screen: the design itself where it fits.
    const DesignScale& designScale() const { return scale_; }

    // The client area below the menu bar, in logical pixels: what 7700 x 8550 twips leave
    // inside the frame, the title bar and a one-line menu bar; the design's size, unscaled.
    static QSize clientSize();

    void setBlockCaption(int block, const std::string& text) override;
    void showBlock(int block) override;
    void hideBlock(int block) override;
    void setBlockFontSize(int block, BlockFontSize size) override;
    void setBlockUnderline(int block, bool underlined) override;
    void setTargetCaption(const std::string& text) override;
    void setClockCaption(const std::string& text) override;
    void focusStartButton() override;
    void startClock() override;
    void stopClock() override;

    // The program is asked to end from outside: a signal, or the desktop session's end. It ends
    // as 終了 ends it, except that an open records window first closes as its close box would,
    // without a box: a typed name is saved, a save waiting for the file gets the rest of its
    // patience. A box that waits for the player is closed.
    void endAfterRecords();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The desktop session's end reaches the program as the application's Quit event.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* createClientArea();
    void createButtons(QWidget* client);
    void nameTargetAndClock();
    void createBlocks(QWidget* client);
    void createMenus();
    void connectButtons();
    void connectMenus();
    void setFocusOrder();
    static MainWindowDesign ownDesign();
    void applyScale(const DesignScale& scale);
    void openRecordsList();
    // The player's actions, each followed by its news for a screen reader and by the aids'
    // items brought up to date.
    void pressBlock(int index);
    void tellPress();
    // After the news of the move: the box that tells how the game ended, then for a stuck
    // board the clock's stop, for a cleared one outside 練習 the records.
    void endGame(GameEnd end);
    void openClearedRecords();
    void startGameAndTell();
    // Runs `action` and, where it dealt a board, tells of the new game.
    void tellAnyNewGame(const std::function<void()>& action);
    void undoAndTell();
    void replayAndTell();
    void hintAndTell();
    // The news that a first block chosen before the action is still chosen, or nothing.
    QString keptChoice() const;
    // The items of 再開, サーチ and １つ前 as their menus would show them now, so that a key
    // acts exactly when its item would be enabled in the opened menu.
    void updateAids();
    QList<QRect> buttonsOnScreen() const;
    void endProgram();
    BlockButton& block(int index);

    Game game_;
    RunBest runBest_;
    RecordsHost records_;
    HelpHost help_;
    BlockPictureCache blockPictures_;
    DesignScale scale_;

    std::array<BlockButton*, blockCount> blocks_{};
    std::array<QPushButton*, 5> buttons_{};
    QTimer* timer_ = nullptr;
    Announcer* announcer_ = nullptr;
    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<SettingsMenus> settings_;
    bool ending_ = false;
    // endAfterRecords runs: no box or window of the game opens any more.
    bool endRequested_ = false;
};

}  // namespace pelizo::ui
