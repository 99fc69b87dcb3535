// What the player chooses: level, target digits and operation.
#pragma once

#include <array>
#include <cstdint>

namespace pelizo {

enum Operation : std::int16_t { opSum = 0, opDifference = 1, opProduct = 2, opQuotient = 3 };

struct Level {
    std::int16_t levelCode;
    std::int16_t rowCount;
    std::int16_t colCount;
};

// 練習, 初級, 中級, 上級, in the order of the level menu.
inline constexpr std::array<Level, 4> levelTable{{{2, 10, 2}, {3, 7, 4}, {5, 11, 6}, {7, 15, 8}}};
inline constexpr std::int16_t practiceLevelCode = 2;

struct GameSettings {
    std::int16_t levelCode = 3;
    std::int16_t rowCount = 7;
    std::int16_t colCount = 4;
    std::int16_t digits = 1;
    std::int16_t operation = opSum;

    // Sets level code, rows and columns together from row `index` (0..3) of the level table.
    void applyLevel(int index);
};

}  // namespace pelizo
