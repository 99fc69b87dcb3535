// The three best times of each category in this run of the program (kept in memory only).
#pragma once

#include <array>
#include <cstdint>

#include "recordcategory.h"

namespace pelizo {

// A place without a time holds one hour; it reads 1:00:00.
inline constexpr std::int16_t emptyTime = 3600;
inline constexpr int runBestPlaces = 3;

struct RunBest {
    // times[category][place], place 0 the best; every place empty at program start.
    std::array<std::array<std::int16_t, runBestPlaces>, categoryCount> times;

    RunBest();
};

}  // namespace pelizo
