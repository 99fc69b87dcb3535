// The game in play: board, its generated copy, target, moves, selection, hint and clock times.
#pragma once

#include <array>
#include <cstdint>

#include "board.h"

namespace pelizo {

inline constexpr int moveLogRows = 61;  // rows 1..60 are moves; row 0 is never used
inline constexpr int moveLogColumns = 6;
using MoveLog = std::array<std::array<std::int16_t, moveLogColumns>, moveLogRows>;

// Column 0 a positive target, columns 1..7 factors that divide it.
using ProductTable = std::array<std::array<std::int16_t, 8>, 16>;
extern const ProductTable defaultProductTable;

struct GameState {
    Board board;
    Board startBoard;
    std::int16_t target = 0;
    std::int16_t moveNo = 1;
    MoveLog moveLog{};

    // The pair being chosen: pressCount 1 while a first block is chosen.
    std::int16_t pressCount = 0;
    std::int16_t firstCol = 0;
    std::int16_t firstRow = 0;
    std::int16_t firstBlock = 0;
    std::int16_t secondCol = 0;
    std::int16_t secondRow = 0;

    // The pair found by the last search, named from its lower or left member; -1: none known.
    std::int16_t hintFirst = 0;
    std::int16_t hintSecond = -1;
    std::int16_t searchUsed = 0;

    std::int32_t startTime = 0;       // whole seconds since midnight
    std::int32_t elapsedSeconds = 0;  // as of the clock's latest tick

    ProductTable productTable = defaultProductTable;
};

}  // namespace pelizo
