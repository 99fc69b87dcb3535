// What the player chooses: level, target digits and operation, with their names on screen.
#pragma once

#include <array>
#include <cstdint>

namespace pelizo {

enum Operation : std::int16_t { opSum = 0, opDifference = 1, opProduct = 2, opQuotient = 3 };

struct OperationName {
    const char* symbol;  // the menu item and, followed by "：", the target: 和
    const char* method;  // the records window: 加法
};

// Indexed by operation: 和, 差, 積, 商.
inline constexpr std::array<OperationName, 4> operationNames{
    {{"和", "加法"}, {"差", "減法"}, {"積", "乗法"}, {"商", "除法"}}};

// Indexed by digits - 1.
inline constexpr std::array<const char*, 2> digitsNames{"１桁", "２桁"};

struct Level {
    const char* name;
    std::int16_t levelCode;
    std::int16_t rowCount;
    std::int16_t colCount;
};

// 練習, 初級, 中級, 上級, in the order of the level menu.
inline constexpr std::array<Level, 4> levelTable{
    {{"練習", 2, 10, 2}, {"初級", 3, 7, 4}, {"中級", 5, 11, 6}, {"上級", 7, 15, 8}}};
inline constexpr int practiceLevel = 0;
inline constexpr int beginnerLevel = 1;
inline constexpr std::int16_t practiceLevelCode = levelTable[practiceLevel].levelCode;

// The row of the level table that holds `levelCode`, or -1.
constexpr int levelIndexOf(std::int16_t levelCode) {
    for (std::size_t i = 0; i < levelTable.size(); ++i) {
        if (levelTable[i].levelCode == levelCode) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct GameSettings {
    std::int16_t levelCode = levelTable[beginnerLevel].levelCode;
    std::int16_t rowCount = levelTable[beginnerLevel].rowCount;
    std::int16_t colCount = levelTable[beginnerLevel].colCount;
    std::int16_t digits = 1;
    std::int16_t operation = opSum;

    // Sets level code, rows and columns together from row `index` (0..3) of the level table.
    void applyLevel(int index);
};

}  // namespace pelizo
