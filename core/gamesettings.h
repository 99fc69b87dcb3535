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

// Every fact of a level lives in its row of the table.
struct Level {
    const char* name;
    // Also the spread of the dealt values: they run about the target's half by this much.
    std::int16_t levelCode;
    std::int16_t rowCount;
    std::int16_t colCount;
    // How often each value and its partner are dealt.
    std::int16_t pairsPerValue;
    // Factors of the product table dealt with 積, each with its partner twice; 0 where 積 is
    // not played, since the table's products fill only the two small boards.
    std::int16_t productFactors;
    // A cleared game enters the records; 練習 is only practice.
    bool ranked;

    constexpr bool playsProduct() const { return productFactors > 0; }
};

// 練習, 初級, 中級, 上級, in the order of the level menu.
inline constexpr std::array<Level, 4> levelTable{{
    {"練習", 2, 10, 2, 2, 5, false},
    {"初級", 3, 7, 4, 2, 7, true},
    {"中級", 5, 11, 6, 3, 0, true},
    {"上級", 7, 15, 8, 4, 0, true},
}};
inline constexpr int practiceLevel = 0;
inline constexpr int beginnerLevel = 1;

// Every board starts full: the values of a level, 2 x levelCode + 1 of them, each dealt with its
// partner pairsPerValue times, or the factors of 積 each dealt with its partner twice, fill
// exactly its rows and columns.
constexpr bool dealsFillTheBoard() {
    for (const Level& level : levelTable) {
        const int cells = level.rowCount * level.colCount;
        if ((2 * level.levelCode + 1) * level.pairsPerValue * 2 != cells) return false;
        if (level.playsProduct() && level.productFactors * 2 * 2 != cells) return false;
    }
    return true;
}
static_assert(dealsFillTheBoard());
// Choosing 積 at a level that does not play it brings the level down to 初級.
static_assert(levelTable[beginnerLevel].playsProduct());

// The row of the level table that holds `levelCode`, or -1.
constexpr int levelIndexOf(std::int16_t levelCode) {
    for (std::size_t i = 0; i < levelTable.size(); ++i) {
        if (levelTable[i].levelCode == levelCode) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Whether a cleared game at `levelCode` is ranked; a code of no level is not.
constexpr bool isRankedLevel(std::int16_t levelCode) {
    const int index = levelIndexOf(levelCode);
    return index >= 0 && levelTable[static_cast<std::size_t>(index)].ranked;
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
