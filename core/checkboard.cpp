// After an erasure: the search for an erasable pair, a stuck board, and the end of a cleared game.
#include <algorithm>
#include <limits>

#include "game.h"

namespace pelizo {

namespace {

// Both directions of 差 and 商: the hint does not say which block to press first.
bool related(int operation, int target, int a, int b) {
    switch (operation) {
        case opSum:
            return a + b == target;
        case opDifference:
            return b - a == target || a - b == target;
        case opProduct:
            return a * b == target;
        case opQuotient:
            return a * target == b || b * target == a;
        default:
            return false;
    }
}

}  // namespace

void Game::checkBoard() {
    if (boardCleared()) {
        finishGame();
        return;
    }
    state.hintSecond = -1;
    for (int column = 0; column < settings.colCount; ++column) {
        for (int row = 0; row < settings.rowCount; ++row) {
            const std::int16_t partner = searchFrom(column, row);
            if (partner != -1) {
                state.hintSecond = partner;
                state.hintFirst = blockIndex(column, row);
                return;
            }
        }
    }
    lastPress.ending = GameEnd::stuck;
}

// Only once the player was told: the time counts on while the box is open.
void Game::endStuckGame() { view_.stopClock(); }

bool Game::boardCleared() const { return blocksOnBoard() == 0; }

int Game::blocksOnBoard() const {
    int count = 0;
    for (int column = 0; column < settings.colCount; ++column) {
        for (int row = 0; row < settings.rowCount; ++row) {
            if (state.board.at(column, row) != emptyCell) {
                ++count;
            }
        }
    }
    return count;
}

// Cells to the left and below are never tried: every pair is reached from its lower or left
// member, since checkBoard visits every cell.
std::int16_t Game::searchFrom(int column, int row) const {
    const auto holdsBlock = [this](int c, int r) {
        return c >= 0 && c < settings.colCount && r >= 0 && r < settings.rowCount &&
               state.board.at(c, r) != emptyCell;
    };
    if (!holdsBlock(column, row)) {
        return -1;
    }
    const int a = state.board.at(column, row);
    const auto partners = [&](int c, int r) {
        return holdsBlock(c, r) &&
               related(settings.operation, state.target, a, state.board.at(c, r));
    };
    for (int r = row + 1; r < settings.rowCount; ++r) {
        if (partners(column, r)) {
            return blockIndex(column, r);
        }
    }
    for (int c = column + 1; c < settings.colCount; ++c) {
        if (partners(c, row)) {
            return blockIndex(c, row);
        }
    }
    if (partners(column + 1, row + 1)) {
        return blockIndex(column + 1, row + 1);
    }
    if (partners(column + 1, row - 1)) {
        return blockIndex(column + 1, row - 1);
    }
    return -1;
}

void Game::finishGame() {
    view_.stopClock();
    state.moveNo = 1;
    // clearTime has 16 bits; a game of more than nine hours is handed over as the longest time
    // that fits rather than as a wrapped-around figure.
    clearTime = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        state.elapsedSeconds, 0, std::numeric_limits<std::int16_t>::max()));
    if (!level().ranked) {
        clearTime = 0;
        lastPress.ending = GameEnd::cleared;
        return;
    }
    lastPress.ending = GameEnd::clearedToRank;
}

void Game::recordsListOpened() { clearTime = 0; }

void Game::clearTimeMissedRanking() { state.searchUsed = 1; }

}  // namespace pelizo
