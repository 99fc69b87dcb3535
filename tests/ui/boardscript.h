// The draws that make the rules deal a chosen 和 board, so that a test knows every block.
#pragma once

#include <cstdlib>
#include <optional>
#include <vector>

#include "gamesettings.h"

namespace pelizo::ui::testing {

// columns[c][r]: the value of column c, row r (row 0 at the bottom) of the active board.
using Layout = std::vector<std::vector<int>>;

// The draws of one deal of 和 with one-digit target `target` (1..9 or -9..-1) at level `level`
// (row of the level table) that put the values where `layout` has them, in the order the deal
// places them: each value from the lowest up with its partner, twice or more. Empty when the
// layout does not hold exactly the values such a deal places.
inline std::optional<std::vector<double>> sumDealDraws(int level, int target,
                                                       const Layout& layout) {
    const Level& shape = levelTable[static_cast<std::size_t>(level)];
    if (layout.size() != static_cast<std::size_t>(shape.colCount)) return std::nullopt;
    for (const auto& column : layout) {
        if (column.size() != static_cast<std::size_t>(shape.rowCount)) return std::nullopt;
    }
    std::vector<double> draws{0.0, (std::abs(target) - 0.5) / 9.0, target < 0 ? 0.1 : 0.9};
    const int half = target >= 0 ? target / 2 : -((1 - target) / 2);
    const int repeats = shape.levelCode <= 3 ? 2 : (shape.levelCode == 5 ? 3 : 4);
    std::vector<std::vector<bool>> used(layout.size());
    for (std::size_t c = 0; c < layout.size(); ++c) used[c].assign(layout[c].size(), false);

    auto place = [&](int value) {
        for (std::size_t c = 0; c < layout.size(); ++c) {
            for (std::size_t r = 0; r < layout[c].size(); ++r) {
                if (used[c][r] || layout[c][r] != value) continue;
                used[c][r] = true;
                draws.push_back((static_cast<double>(c) + 0.5) / shape.colCount);
                draws.push_back((static_cast<double>(r) + 0.5) / shape.rowCount);
                return true;
            }
        }
        return false;
    };
    for (int value = -shape.levelCode - half; value <= shape.levelCode - half; ++value) {
        for (int n = 0; n < repeats; ++n) {
            if (!place(value) || !place(target - value)) return std::nullopt;
        }
    }
    return draws;
}

}  // namespace pelizo::ui::testing
