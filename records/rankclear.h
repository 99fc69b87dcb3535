// Ranks a cleared game among the run's best times and the ranking list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rankinglist.h"
#include "runbest.h"

namespace pelizo {

// The name a new entry holds until the player's name replaces it.
inline constexpr std::string_view entryMarker = "ここです！";

struct RankOutcome {
    // The slot of the new entry when a name entry is open.
    std::optional<std::int16_t> entrySlot;
    // searchUsed after ranking: 1 when the time missed the ranking list, so that nothing is
    // saved for it; otherwise as it was.
    std::int16_t searchUsed = 0;

    // The time took a place in the ranking list.
    bool ranked() const { return entrySlot.has_value(); }
};

// Enters the time into the run's best times and, under the marker name, into the ranking list.
// Touches nothing for clearTime 0, searchUsed 1 or noCategory.
RankOutcome rankClear(std::int16_t clearTime, std::int16_t searchUsed, std::int16_t categoryNo,
                      RunBest& runBest, RankingList& ranking);

using CategoryTimes = std::array<std::int16_t, placesPerCategory>;

// The ranking rule, for the list shown and the records saved alike: a new time takes the place
// of the first of its category's five times that is as slow or slower (an equal time goes
// above), the places from there move down one and the old fifth drops out. The place, or
// nothing when all five are faster.
std::optional<int> entryPlace(const CategoryTimes& times, std::int16_t clearTime);

// Puts one entry into its category's five places by that rule; the slot it took, or nothing.
// categoryNo must be 0..15.
std::optional<std::int16_t> insertEntry(RankingList& ranking, std::int16_t categoryNo,
                                        std::int16_t clearTime, std::string name);

}  // namespace pelizo
