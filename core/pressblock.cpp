// The move of the game: choosing two blocks, the pair rule, and erasing a pair with falling
// blocks and closing columns.
#include <cassert>
#include <cstdlib>
#include <utility>

#include "game.h"

namespace pelizo {

namespace {

// Same column or same row at any distance, or touching diagonally.
bool geometryAllows(int firstCol, int firstRow, int secondCol, int secondRow) {
    const bool diagonal =
        std::abs(firstRow - secondRow) == 1 && std::abs(firstCol - secondCol) == 1;
    return diagonal || firstCol == secondCol || firstRow == secondRow;
}

// In the order of the presses: with 差 the minuend and with 商 the dividend come first.
bool arithmeticHolds(int operation, double target, double first, double second) {
    switch (operation) {
        case opSum:
            return first + second == target;
        case opDifference:
            return first - second == target;
        case opProduct:
            return first * second == target;
        case opQuotient:
            return target * second == first;
        default:
            return false;
    }
}

// The cells above fall by one row; the top active row takes the empty spare row above it.
void eraseCell(Board& board, int column, int row, int rowCount) {
    for (int r = row; r < rowCount; ++r) {
        board.at(column, r) = board.at(column, r + 1);
    }
}

// Columns from `column` on move one to the left; the rightmost active column takes the empty
// spare column beyond it.
void shiftColumnsLeft(Board& board, int column, int colCount, int rowCount) {
    for (int c = column; c < colCount; ++c) {
        for (int r = 0; r < rowCount; ++r) {
            board.at(c, r) = board.at(c + 1, r);
        }
    }
}

// Blocks are packed to the bottom, so an empty row 0 means an empty column. A move erases two
// cells, so it empties at most two columns; each closing is logged where the column stood then.
void closeEmptyColumns(Board& board, std::array<std::int16_t, moveLogColumns>& entry, int colCount,
                       int rowCount) {
    std::size_t slot = 4;
    for (int c = 0; c <= colCount - 2; ++c) {
        while (board.at(c, 0) == emptyCell && slot <= 5) {
            entry[slot++] = static_cast<std::int16_t>(c + 1);
            shiftColumnsLeft(board, c, colCount, rowCount);
        }
    }
}

}  // namespace

void Game::pressBlock(int block) {
    if (block < 0 || block >= blockCount) {
        return;
    }
    const int column = blockColumn(block);
    const int row = blockRow(block);
    state.secondCol = static_cast<std::int16_t>(column);
    state.secondRow = static_cast<std::int16_t>(row);
    // Strictly greater: column colCount and row rowCount pass. During a game they are hidden;
    // before the first game every block is visible and this bound is all that holds them back.
    if (column > settings.colCount || row > settings.rowCount) {
        lastPress = {.outcome = PressOutcome::ignored};
        return;
    }
    if (++state.pressCount == 1) {
        chooseFirst(block);
        return;
    }
    // Whatever the outcome, a completed selection clears the hint marks and the chosen look.
    state.pressCount = 0;
    removeHintMarks();
    view_.setBlockFontSize(state.firstBlock, BlockFontSize::onceChosen);
    lastPress = {.outcome = testPair(block),
                 .firstBlock = state.firstBlock,
                 .firstNumber = shownNumber(state.firstBlock),
                 .secondBlock = static_cast<std::int16_t>(block),
                 .secondNumber = shownNumber(block)};
    if (lastPress.outcome == PressOutcome::erased) {
        erasePair();
    }
}

void Game::chooseFirst(int block) {
    view_.setBlockFontSize(block, BlockFontSize::chosen);
    state.firstCol = static_cast<std::int16_t>(blockColumn(block));
    state.firstRow = static_cast<std::int16_t>(blockRow(block));
    state.firstBlock = static_cast<std::int16_t>(block);
    lastPress = {.outcome = PressOutcome::chosen,
                 .firstBlock = state.firstBlock,
                 .firstNumber = shownNumber(block)};
}

PressOutcome Game::testPair(int block) const {
    const GameState& s = state;
    if (s.firstCol == s.secondCol && s.firstRow == s.secondRow) {
        return PressOutcome::unchosen;
    }
    if (!geometryAllows(s.firstCol, s.firstRow, s.secondCol, s.secondRow)) {
        return PressOutcome::notInLine;
    }
    if (!arithmeticHolds(settings.operation, s.target, shownNumber(s.firstBlock),
                         shownNumber(block))) {
        return PressOutcome::wrongResult;
    }
    // A first block chosen earlier may have lost its cell since (an undo reopened a column under
    // it, a new game at a smaller level left it outside the board) while it still shows its old
    // number. Such a pair is dropped, so that a move only ever erases the two blocks it tested.
    return holdsCell(s.firstCol, s.firstRow) && holdsCell(s.secondCol, s.secondRow)
               ? PressOutcome::erased
               : PressOutcome::blockGone;
}

std::optional<Game::PendingChoice> Game::pendingChoice() const {
    if (state.pressCount != 1) return std::nullopt;
    return PendingChoice{state.firstBlock, shownNumber(state.firstBlock),
                         holdsCell(state.firstCol, state.firstRow)};
}

bool Game::holdsCell(int column, int row) const {
    return column < settings.colCount && row < settings.rowCount &&
           state.board.at(column, row) != emptyCell;
}

void Game::erasePair() {
    GameState& s = state;
    // Of two blocks in one column the upper goes first, so the lower is still in place after.
    if (s.firstCol == s.secondCol && s.firstRow < s.secondRow) {
        std::swap(s.firstRow, s.secondRow);
    }
    // No bound is needed: at move 1 the board holds at most 120 blocks (a new board or a replay;
    // a cleared board holds none), every move erases two of them and undo puts two back, so a
    // move is logged as move 60 at the latest.
    assert(s.moveNo >= 1 && s.moveNo < moveLogRows);
    auto& entry = s.moveLog[static_cast<std::size_t>(s.moveNo)];
    entry[0] = blockIndex(s.firstCol, s.firstRow);
    entry[1] = s.board.at(s.firstCol, s.firstRow);
    entry[2] = blockIndex(s.secondCol, s.secondRow);
    entry[3] = s.board.at(s.secondCol, s.secondRow);
    eraseCell(s.board, s.firstCol, s.firstRow, settings.rowCount);
    eraseCell(s.board, s.secondCol, s.secondRow, settings.rowCount);
    closeEmptyColumns(s.board, entry, settings.colCount, settings.rowCount);
    ++s.moveNo;
    // Counted before the search, which may already tell the player how the game ends.
    lastPress.blocksLeft = static_cast<std::int16_t>(blocksOnBoard());
    refreshBlocks();
    checkBoard();
    view_.focusStartButton();
}

}  // namespace pelizo
