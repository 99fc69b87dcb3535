// The 16 record categories of operation, digits and level.
#pragma once

#include <cstdint>

#include "gamesettings.h"

namespace pelizo {

inline constexpr int categoryCount = 16;
// 練習 with 和, 差 or 商 has no list of its own.
inline constexpr std::int16_t noCategory = -1;

// The category of the settings, 0..15, or noCategory.
std::int16_t categoryOf(const GameSettings& settings);

}  // namespace pelizo
