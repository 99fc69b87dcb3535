// A game of Pelizo: settings and state, and one operation for each thing the player can do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blockindex.h"
#include "gamesettings.h"
#include "gamestate.h"
#include "gameview.h"
#include "pressreport.h"
#include "randomsource.h"
#include "timeofday.h"

namespace pelizo {

// The design font size of the windows' texts, and of a block until it is first chosen; once
// chosen, a block shows 14 pt whenever it is not the chosen one.
inline constexpr double plainFontPoints = 13.5;
inline constexpr double onceChosenFontPoints = 14.0;
inline constexpr double chosenFontPoints = 17.0;

// The points of each size at the design's scale.
constexpr double blockFontPoints(BlockFontSize size) {
    switch (size) {
        case BlockFontSize::onceChosen:
            return onceChosenFontPoints;
        case BlockFontSize::chosen:
            return chosenFontPoints;
        case BlockFontSize::plain:
            break;
    }
    return plainFontPoints;
}

// What choosing an operation did: a new game is due when the operation changed, and 積 may have
// brought the level down to 初級.
struct OperationChoice {
    bool newGameDue = false;
    bool levelForced = false;
};

class Game {
  public:
    Game(GameView& view, RandomSource& random, TimeOfDay& timeOfDay);

    GameSettings settings;
    GameState state;
    // Seconds of the game just cleared, handed to the records; 0: nothing to rank.
    std::int16_t clearTime = 0;
    // What the last press did, and how many boards have been dealt this run: what a window side
    // needs to tell the player what an action did.
    PressReport lastPress;
    // The pair the last undoMove put back, as it stood before that move was made.
    BlockPair lastUndone;
    std::uint32_t boardsDealt = 0;

    // Deals a new board for the current settings and starts the clock.
    void startGame();
    // A mouse press on block `blockIndex` (0..119): first or second block of a pair.
    void pressBlock(int blockIndex);
    // After an erasure: cleared, stuck, or the next erasable pair stored for the hint; how the
    // game stands then is lastPress.ending.
    void checkBoard();
    // Block index of the first partner of the cell, or -1.
    std::int16_t searchFrom(int column, int row) const;
    // Ends a cleared board: the clock stops, moves can no longer be taken back, and clearTime
    // holds the time to rank, 0 at 練習. The congratulation and the records are the window's.
    void finishGame();
    // The player closed the box that says the board is stuck: now the clock stops.
    void endStuckGame();
    // 一覧 or the time button opens the lists to look at: from now on nothing is to be ranked.
    void recordsListOpened();
    // The records found the cleared time slower than every ranked one: like a game in which
    // サーチ was used, the game is not ranked.
    void clearTimeMissedRanking();
    // Takes back the last move; does nothing while no move has been made.
    void undoMove();
    // Puts the board back as it was dealt and lets the clock run on from the first start.
    void replayBoard();
    // Underlines the pair the last search found, if there is one and a move has been made.
    void showHint();
    // Shows every cell of the active board on its block.
    void refreshBlocks();
    // A tick of the game clock: elapsedSeconds and the caption of the time button.
    void clockTick();

    // The settings, kept consistent: with 積 the digits are ２桁 and the level 練習 or 初級, with
    // 商 the digits are １桁. Each choice says whether it changed a value, which makes a new game
    // due; the caller starts it once the choice is shown. A choice the operation forbids changes
    // nothing.
    OperationChoice chooseOperation(int operation);
    bool chooseLevel(int index);
    bool chooseDigits(int digits);
    // Flips １桁 and ２桁 under 和 and 差; under 積 and 商 nothing changes.
    bool toggleDigits();

    // The row of the level table of the current level, and that row.
    int levelIndex() const { return levelIndexOf(settings.levelCode); }
    const Level& level() const { return levelTable.at(static_cast<std::size_t>(levelIndex())); }
    // Whether the current operation lets the player choose level row `index` or `digits`.
    bool levelAllowed(int index) const;
    bool digitsAllowed(int digits) const;

    // The aids once a pair has been erased (moves count from 1); サーチ also needs a known pair.
    bool canReplay() const { return state.moveNo > 1; }
    bool canUndo() const { return state.moveNo > 1; }
    bool hintAvailable() const { return state.moveNo > 1 && state.hintSecond != -1; }
    // The pair the hint marks, with the numbers its blocks show; meaningful while hintAvailable.
    BlockPair hintPair() const;

    // A first block chosen and not yet paired, which a new game, a replay or an undo leaves
    // chosen: its index, the number it shows, and whether it still holds a cell of the board
    // (if not, the next press drops the choice).
    struct PendingChoice {
        std::int16_t block = 0;
        std::int16_t number = 0;
        bool onBoard = false;
    };
    std::optional<PendingChoice> pendingChoice() const;

    // Blocks of the active board that hold a number.
    int blocksOnBoard() const;

    // The number block `block` shows, as the pair test reads it.
    std::int16_t shownNumber(int block) const { return shown_[static_cast<std::size_t>(block)]; }

  private:
    // Every caption goes through here, so that shown_ always matches what the blocks show.
    void setCaption(int block, std::int16_t value);

    // Dealing a board (startgame.cpp).
    void dealByValues();
    void dealProducts();
    void placeValue(std::int16_t value);
    void showDealtBoard();
    // The last step of a new game: startTime, and where the steady clock stood then.
    void takeStartTime();

    // Pressing blocks (pressblock.cpp).
    void chooseFirst(int block);
    // erased when the pair of the first block and `block` may go, otherwise why not.
    PressOutcome testPair(int block) const;
    bool holdsCell(int column, int row) const;
    void erasePair();

    bool boardCleared() const;
    void removeHintMarks();

    GameView& view_;
    RandomSource& random_;
    TimeOfDay& timeOfDay_;
    // The steady clock minus the time of day when the game started: with it the steady clock
    // gives the time of day as it would read had nobody set the clock since.
    double steadyOffset_ = 0.0;
    // What every block shows: the rules keep their own record rather than parse captions back.
    std::array<std::int16_t, blockCount> shown_{};
};

}  // namespace pelizo
