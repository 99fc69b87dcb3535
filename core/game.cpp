// A game at program start, the captions the rules keep track of, the refresh and the clock tick.
#include "game.h"

#include "texts.h"

namespace pelizo {

Game::Game(GameView& view, RandomSource& random, TimeOfDay& timeOfDay)
    : view_(view), random_(random), timeOfDay_(timeOfDay) {
    // Until the first game the blocks show numbers of their own while every cell holds 0.
    for (int block = 0; block < blockCount; ++block) {
        shown_[static_cast<std::size_t>(block)] = preGameNumber(block);
    }
}

void Game::setCaption(int block, std::int16_t value) {
    shown_[static_cast<std::size_t>(block)] = value;
    view_.setBlockCaption(block, numberText(value));
}

void Game::refreshBlocks() {
    for (int column = 0; column < settings.colCount; ++column) {
        for (int row = 0; row < settings.rowCount; ++row) {
            const int block = blockIndex(column, row);
            const std::int16_t value = state.board.at(column, row);
            if (value == emptyCell) {
                view_.hideBlock(block);
            } else {
                view_.showBlock(block);
                setCaption(block, value);
            }
        }
    }
}

void Game::takeStartTime() {
    const double timeOfDay = timeOfDay_.secondsSinceMidnight();
    steadyOffset_ = timeOfDay_.monotonicSeconds() - timeOfDay;
    state.startTime = static_cast<std::int32_t>(roundHalfEven(timeOfDay));
}

void Game::clockTick() {
    // Measured by the steady clock, so that a clock set back or forward during the game (by
    // the player or a time synchronisation) and midnight change nothing. While nobody sets the
    // clock this is the time of day minus startTime: the first tick may see down to -0.5 s,
    // which rounds to 0.
    const double steadyTimeOfDay = timeOfDay_.monotonicSeconds() - steadyOffset_;
    state.elapsedSeconds =
        static_cast<std::int32_t>(roundHalfEven(steadyTimeOfDay - state.startTime));
    view_.setClockCaption("Time: " + timeText(state.elapsedSeconds));
}

void Game::removeHintMarks() {
    view_.setBlockUnderline(state.hintFirst, false);
    if (state.hintSecond >= 0) {
        view_.setBlockUnderline(state.hintSecond, false);
    }
}

}  // namespace pelizo
