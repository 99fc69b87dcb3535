// Numbering of the 8 x 15 block buttons: 15 per column, counted up from the bottom row.
#pragma once

#include <cstdint>

namespace pelizo {

inline constexpr int gridColumns = 8;
inline constexpr int gridRows = 15;
inline constexpr int blockCount = gridColumns * gridRows;

constexpr std::int16_t blockIndex(int column, int row) {
    return static_cast<std::int16_t>(gridRows * column + row);
}
constexpr int blockColumn(int block) { return block / gridRows; }
constexpr int blockRow(int block) { return block % gridRows; }

// What block b shows from program start until the first game: b mod 100.
constexpr std::int16_t preGameNumber(int block) { return static_cast<std::int16_t>(block % 100); }

}  // namespace pelizo
