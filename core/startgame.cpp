// Dealing a new board: the target, the values and their partners at random empty cells.
#include <array>
#include <cmath>
#include <string>

#include "game.h"
#include "texts.h"

namespace pelizo {

namespace {

constexpr double negativeTargetShare = 0.7;

// 和： and a number.
std::string targetCaption(int operation, int target) {
    return std::string(operationNames[static_cast<std::size_t>(operation)].symbol) + "：" +
           numberText(target);
}

// A random pick among n possibilities.
int pick(RandomSource& random, int n) { return static_cast<int>(std::floor(random.next() * n)); }

int floorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

int partnerOf(int operation, int value, int target) {
    switch (operation) {
        case opSum:
            return target - value;
        case opDifference:
            return value - target;
        default:
            return value * target;
    }
}

}  // namespace

void Game::startGame() {
    view_.startClock();
    state.moveNo = 1;
    state.searchUsed = 0;
    state.moveLog = {};
    for (int column = 0; column < Board::columns; ++column) {
        for (int row = 0; row <= Board::highestRow; ++row) {
            state.board.at(column, row) = emptyCell;
        }
    }
    if (settings.operation == opProduct) {
        dealProducts();
    } else {
        dealByValues();
    }
    showDealtBoard();
    takeStartTime();
    ++boardsDealt;
}

void Game::dealByValues() {
    const int tens = pick(random_, 3) + 1;
    const int units = pick(random_, 9) + 1;
    int target = tens * 10 * (settings.digits - 1) + units;
    if (random_.next() < negativeTargetShare) {
        target = -target;
    }
    state.target = static_cast<std::int16_t>(target);
    view_.setTargetCaption(targetCaption(settings.operation, target));

    const int spread = settings.levelCode;
    const int half = floorHalf(target);
    const bool quotient = settings.operation == opQuotient;
    int low = -spread - half;
    int high = spread - half;
    // 商 leaves 0 out (its partner would be 0 too) and takes one value more at the top instead.
    if (quotient && low <= 0 && 0 <= high) {
        ++high;
    }
    const int repeats = level().pairsPerValue;
    for (int value = low; value <= high; ++value) {
        if (quotient && value == 0) {
            continue;
        }
        for (int n = 0; n < repeats; ++n) {
            placeValue(static_cast<std::int16_t>(value));
            placeValue(static_cast<std::int16_t>(partnerOf(settings.operation, value, target)));
        }
    }
}

void Game::dealProducts() {
    const auto& factors = state.productTable[static_cast<std::size_t>(pick(random_, 16))];
    int target = factors[0];
    if (random_.next() < negativeTargetShare) {
        target = -target;
    }
    state.target = static_cast<std::int16_t>(target);
    view_.setTargetCaption(targetCaption(opProduct, target));

    const int factorCount = level().productFactors;
    for (int j = 1; j <= factorCount; ++j) {
        const int factor = factors[static_cast<std::size_t>(j)];
        for (int n = 0; n < 2; ++n) {
            placeValue(static_cast<std::int16_t>(factor));
            placeValue(static_cast<std::int16_t>(target / factor));
        }
    }
}

// Draws cells until an empty one is hit; as many values are placed as the active board has
// cells, so one is always left.
void Game::placeValue(std::int16_t value) {
    int column = 0;
    int row = 0;
    do {
        column = pick(random_, settings.colCount);
        row = pick(random_, settings.rowCount);
    } while (state.board.at(column, row) != emptyCell);
    state.board.at(column, row) = value;
    state.startBoard.at(column, row) = value;
    setCaption(blockIndex(column, row), value);
}

// Over the whole grid, so that blocks left over from a larger level disappear.
void Game::showDealtBoard() {
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            const int block = blockIndex(column, row);
            if (state.board.at(column, row) == emptyCell) {
                view_.hideBlock(block);
            } else {
                view_.showBlock(block);
            }
        }
    }
}

}  // namespace pelizo
