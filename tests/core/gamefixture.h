// A game wired to a recording window side, scripted draws and a clock that stands still.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game.h"
#include "manualtimeofday.h"
#include "recordingview.h"
#include "scriptedrandom.h"

namespace pelizo::testing {

// Rows of one column, bottom first.
using Column = std::vector<int>;

enum LevelIndex { practice = 0, beginner = 1, intermediate = 2, expert = 3 };

// A board of the given columns (bottom row first) with emptyCell everywhere else and row -1 at 0.
Board boardOf(const std::vector<Column>& columns);

class GameFixture : public ::testing::Test {
  protected:
    // A game in progress on the given board: level, operation and target set, the board shown
    // on the blocks, the clock running, and the requests of the set-up forgotten.
    void load(LevelIndex level, Operation operation, int target,
              const std::vector<Column>& columns);
    // Queues `count` draws from a generator seeded with `seed` behind any scripted draws.
    void queueDraws(std::uint64_t seed, int count = 20000);
    void press(int column, int row) { game.pressBlock(blockIndex(column, row)); }
    std::int16_t cell(int column, int row) const { return game.state.board.at(column, row); }
    int blocksLeft() const;

    RecordingView view;
    ScriptedRandom random;
    ManualTimeOfDay time;
    Game game{view, random, time};
};

}  // namespace pelizo::testing
