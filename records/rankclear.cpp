// Ranks a cleared game among the run's best times and the ranking list.
#include "rankclear.h"

#include <optional>

namespace pelizo {
namespace {

using RunBestRow = std::array<std::int16_t, runBestPlaces>;

// An equal time goes above the stored one, hence >=; the old last place drops out.
void enterRunBest(RunBestRow& places, std::int16_t clearTime) {
    for (int k = 0; k < runBestPlaces; ++k) {
        if (places[k] < clearTime) continue;
        for (int j = runBestPlaces - 2; j >= k; --j) places[j + 1] = places[j];
        places[k] = clearTime;
        return;
    }
}

// Returns the slot the time took, or nothing when all five places are faster.
std::optional<std::int16_t> enterRanking(RankingList& ranking, std::int16_t categoryNo,
                                         std::int16_t clearTime) {
    const int first = categoryNo * placesPerCategory;
    const int last = first + placesPerCategory - 1;
    for (int s = first; s <= last; ++s) {
        if (ranking.rankTimes[s] < clearTime) continue;
        for (int t = last - 1; t >= s; --t) {
            ranking.rankTimes[t + 1] = ranking.rankTimes[t];
            ranking.rankNames[t + 1] = std::move(ranking.rankNames[t]);
        }
        ranking.rankTimes[s] = clearTime;
        ranking.rankNames[s] = std::string(entryMarker);
        return static_cast<std::int16_t>(s);
    }
    return std::nullopt;
}

}  // namespace

bool rankClear(std::int16_t clearTime, std::int16_t& searchUsed, std::int16_t categoryNo,
               RunBest& runBest, RankingList& ranking, std::int16_t& entrySlot) {
    if (clearTime == 0 || searchUsed == 1) return false;
    // 練習 and anything else without a list of its own indexes nothing.
    if (categoryNo < 0 || categoryNo >= categoryCount) return false;

    // The run's best times take the time whether or not the ranking list does.
    enterRunBest(runBest.times[categoryNo], clearTime);
    if (const auto slot = enterRanking(ranking, categoryNo, clearTime)) {
        entrySlot = *slot;
        return true;
    }
    // A time that misses the list must not be saved by the records window either.
    searchUsed = 1;
    return false;
}

}  // namespace pelizo
