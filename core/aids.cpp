// The player's aids: taking back a move, playing the board again from the start, the hint.
#include "game.h"

namespace pelizo {

namespace {

// Columns from `column` to the one before the last move one to the right, and `column` is left
// empty; the last active column is empty when a move closed a column.
void reopenColumn(Board& board, int column, int colCount, int rowCount) {
    for (int c = colCount - 2; c >= column; --c) {
        for (int r = 0; r < rowCount; ++r) {
            board.at(c + 1, r) = board.at(c, r);
        }
    }
    for (int r = 0; r < rowCount; ++r) {
        board.at(column, r) = emptyCell;
    }
}

// The cells from `row` up move one row up (the top active cell is empty) and the value goes
// back into its old place.
void putBack(Board& board, int column, int row, std::int16_t value, int rowCount) {
    for (int r = rowCount - 2; r >= row; --r) {
        board.at(column, r + 1) = board.at(column, r);
    }
    board.at(column, row) = value;
}

}  // namespace

// In reverse order of the move: the later closing before the earlier one, columns before blocks,
// and the lower block of a column before the upper one.
void Game::undoMove() {
    if (!canUndo()) {
        return;
    }
    removeHintMarks();
    state.hintSecond = -1;
    --state.moveNo;
    auto& entry = state.moveLog[static_cast<std::size_t>(state.moveNo)];
    const int firstClosed = entry[4];
    const int secondClosed = entry[5];
    entry[4] = 0;
    entry[5] = 0;
    const int colCount = settings.colCount;
    const int rowCount = settings.rowCount;
    if (secondClosed != 0) {
        reopenColumn(state.board, secondClosed - 1, colCount, rowCount);
    }
    if (firstClosed != 0) {
        reopenColumn(state.board, firstClosed - 1, colCount, rowCount);
    }
    putBack(state.board, blockColumn(entry[2]), blockRow(entry[2]), entry[3], rowCount);
    putBack(state.board, blockColumn(entry[0]), blockRow(entry[0]), entry[1], rowCount);
    lastUndone = {entry[0], entry[1], entry[2], entry[3]};
    refreshBlocks();
}

// The clock runs on from the first start of the board: startTime stays.
void Game::replayBoard() {
    state.moveNo = 1;
    state.moveLog = {};
    for (int column = 0; column < settings.colCount; ++column) {
        for (int row = 0; row < settings.rowCount; ++row) {
            state.board.at(column, row) = state.startBoard.at(column, row);
        }
    }
    // The dealt board fills the active board, so this shows every active block.
    refreshBlocks();
    view_.startClock();
}

BlockPair Game::hintPair() const {
    return {state.hintFirst, shownNumber(state.hintFirst), state.hintSecond,
            state.hintSecond >= 0 ? shownNumber(state.hintSecond) : std::int16_t{0}};
}

void Game::showHint() {
    if (!hintAvailable()) {
        return;
    }
    state.searchUsed = 1;
    view_.setBlockUnderline(state.hintFirst, true);
    view_.setBlockUnderline(state.hintSecond, true);
}

}  // namespace pelizo
