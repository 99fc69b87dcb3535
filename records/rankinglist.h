// The five best times with names of every category, as the ranking file holds them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "recordcategory.h"

namespace pelizo {

inline constexpr int placesPerCategory = 5;
inline constexpr int rankSlots = categoryCount * placesPerCategory;  // slot = category * 5 + place

struct RankingList {
    std::array<std::int16_t, rankSlots> rankTimes;  // emptyTime for a slot without an entry
    std::array<std::string, rankSlots> rankNames;   // UTF-8; empty for a slot without an entry

    RankingList();  // every slot empty
};

}  // namespace pelizo
