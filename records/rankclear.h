// Ranks a cleared game among the run's best times and the ranking list.
#pragma once

#include <cstdint>
#include <string_view>

#include "rankinglist.h"
#include "runbest.h"

namespace pelizo {

// The name a new entry holds until the player's name replaces it.
inline constexpr std::string_view entryMarker = "ここです！";

// Returns whether a name entry is open; then entrySlot is its slot. May set searchUsed to 1
// when the time misses the ranking list. Touches nothing for clearTime 0, searchUsed 1 or
// noCategory.
bool rankClear(std::int16_t clearTime, std::int16_t& searchUsed, std::int16_t categoryNo,
               RunBest& runBest, RankingList& ranking, std::int16_t& entrySlot);

}  // namespace pelizo
