// A game of Pelizo: settings and state, and one operation for each thing the player can do.
#pragma once

#include <array>
#include <cstdint>

#include "blockindex.h"
#include "gamesettings.h"
#include "gamestate.h"
#include "gameview.h"
#include "randomsource.h"
#include "timeofday.h"

namespace pelizo {

inline constexpr double plainFontPoints = 13.5;
inline constexpr double onceChosenFontPoints = 14.0;
inline constexpr double chosenFontPoints = 17.0;

class Game {
  public:
    Game(GameView& view, RandomSource& random, TimeOfDay& timeOfDay);

    GameSettings settings;
    GameState state;
    // Seconds of the game just cleared, handed to the records; 0: nothing to rank.
    std::int16_t clearTime = 0;

    // Deals a new board for the current settings and starts the clock.
    void startGame();
    // A mouse press on block `blockIndex` (0..119): first or second block of a pair.
    void pressBlock(int blockIndex);
    // After an erasure: cleared, stuck, or the next erasable pair stored for the hint.
    void checkBoard();
    // Block index of the first partner of the cell, or -1.
    std::int16_t searchFrom(int column, int row) const;
    // Ends a cleared board: clock, congratulation, clearTime and the records window.
    void finishGame();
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

    // Pressing blocks (pressblock.cpp).
    void chooseFirst(int block);
    bool pairPasses(int block) const;
    bool holdsCell(int column, int row) const;
    void erasePair();

    bool boardCleared() const;
    void removeHintMarks();

    GameView& view_;
    RandomSource& random_;
    TimeOfDay& timeOfDay_;
    // What every block shows: the rules keep their own record rather than parse captions back.
    std::array<std::int16_t, blockCount> shown_{};
};

}  // namespace pelizo
