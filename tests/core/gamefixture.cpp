// A game wired to a recording window side, scripted draws and a clock that stands still.
#include "gamefixture.h"

#include "seededrandom.h"

namespace pelizo::testing {

// Puts a game into a chosen position without dealing: boardOf turns short column lists into a full
// board, and load installs it, shows it and discards the requests this caused. A test then presses
// blocks and reads the outcome through the view, the state or blocksLeft. Columns and rows passed
// in must fit the board, as they are used as indexes unchecked.
Board boardOf(const std::vector<Column>& columns) {
    Board board;
    for (int c = 0; c < Board::columns; ++c) {
        for (int r = 0; r <= Board::highestRow; ++r) {
            board.at(c, r) = emptyCell;
        }
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (std::size_t r = 0; r < columns[c].size(); ++r) {
            board.at(static_cast<int>(c), static_cast<int>(r)) =
                static_cast<std::int16_t>(columns[c][r]);
        }
    }
    return board;
}

void GameFixture::load(LevelIndex level, Operation operation, int target,
                       const std::vector<Column>& columns) {
    game.settings.applyLevel(level);
    game.settings.operation = operation;
    game.state.target = static_cast<std::int16_t>(target);
    game.state.board = boardOf(columns);
    game.state.startBoard = game.state.board;
    for (int b = 0; b < blockCount; ++b) {
        // Blocks outside the level's size would otherwise stay visible, as they are before the
        // first game.
        view.blocks[static_cast<std::size_t>(b)].visible = false;
    }
    game.refreshBlocks();
    view.startClock();
    view.take();
}

void GameFixture::queueDraws(std::uint64_t seed, int count) {
    SeededRandom source(seed);
    for (int i = 0; i < count; ++i) {
        random.push(source.next());
    }
}

int GameFixture::blocksLeft() const {
    int count = 0;
    for (int c = 0; c < game.settings.colCount; ++c) {
        for (int r = 0; r < game.settings.rowCount; ++r) {
            // Looks at the level's own columns and rows, so spare cells do not count.
            count += cell(c, r) != emptyCell ? 1 : 0;
        }
    }
    return count;
}

}  // namespace pelizo::testing
