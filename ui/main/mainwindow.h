// The main window Form1: the block grid, the five buttons, the menus and the game clock.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>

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
class SettingsMenus;

// Owns the game (settings and state), the best times of the run and the hosts of the records
// and help windows for the whole run, and serves every request the rules make of the screen.
class MainWindow final : public QMainWindow, public GameView {
    Q_OBJECT
  public:
    // The ranking file lives in `rankingDirectory`; `createAt` says when a missing one is made.
    MainWindow(RandomSource& random, TimeOfDay& timeOfDay, QString rankingDirectory,
               CreateAt createAt = CreateAt::opening, QWidget* parent = nullptr);
    ~MainWindow() override;

    Game& game() { return game_; }
    RecordsHost& records() { return records_; }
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
    void showMessage(const std::string& text, const std::string& title) override;
    void startClock() override;
    void stopClock() override;
    void openRecordsWindow() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QWidget* createClientArea();
    void createButtons(QWidget* client);
    void nameTargetAndClock();
    void createBlocks(QWidget* client);
    void createMenus();
    void connectButtons();
    void connectMenus();
    void setFocusOrder();
    void fixWindowSize();
    int menuBarHeight(int width) const;
    QSize sizeAt(const DesignScale& scale);
    void fitOnScreen();
    void applyScale(const DesignScale& scale);
    void placeOnSmallScreen(const QRect& available, const QMargins& frame);
    void openRecordsList();
    // The player's actions, each followed by its news for a screen reader.
    void pressBlock(int index);
    void tellPress();
    void startGameAndTell();
    // Runs `action` and, where it dealt a board, tells of the new game.
    void tellAnyNewGame(const std::function<void()>& action);
    void undoAndTell();
    void replayAndTell();
    void hintAndTell();
    // A box must not open in the same moment as the news: a screen reader would say one of
    // them only. While one listens, input waits until the news has been said.
    void waitForNews();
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
    // A press is being handled whose news has not been given yet.
    bool pressing_ = false;
    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<SettingsMenus> settings_;
    bool ending_ = false;
};

}  // namespace pelizo::ui
