// The board of cell values: columns 0..8, rows -1..15, with the spare lines around the active part.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace pelizo {

// Marks a cell without a block; generated values never reach it.
inline constexpr std::int16_t emptyCell = 100;

// Column 8 and row 15 are spare lines so that shifting across the edge of the largest level
// needs no special case; row -1 is a guard row below the board that nothing writes (it stays 0).
class Board {
  public:
    static constexpr int columns = 9;
    static constexpr int lowestRow = -1;
    static constexpr int highestRow = 15;

    std::int16_t at(int column, int row) const { return cells_[index(column, row)]; }
    std::int16_t& at(int column, int row) { return cells_[index(column, row)]; }

    bool operator==(const Board&) const = default;

  private:
    static constexpr int rows = highestRow - lowestRow + 1;

    static std::size_t index(int column, int row) {
        assert(column >= 0 && column < columns && row >= lowestRow && row <= highestRow);
        return static_cast<std::size_t>(column * rows + (row - lowestRow));
    }

    std::array<std::int16_t, columns * rows> cells_{};
};

}  // namespace pelizo
