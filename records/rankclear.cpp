// Ranks a cleared game among the run's best times and the ranking list.
#include "rankclear.h"

#include <utility>

namespace pelizo {
namespace {

using RunBestRow = std::array<std::int16_t, runBestPlaces>;

// An equal time goes above the stored one, hence >=; the old last place drops out.
void enterRunBest(RunBestRow& places, std::int16_t clearTime) {
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (places[k] < clearTime) continue;
        for (std::size_t j = places.size() - 1; j > k; --j) places[j] = places[j - 1];
        places[k] = clearTime;
        return;
    }
}

}  // namespace

std::optional<std::int16_t> insertEntry(RankingList& ranking, std::int16_t categoryNo,
                                        std::int16_t clearTime, std::string name) {
    const auto first = static_cast<std::size_t>(categoryNo) * placesPerCategory;
    const std::size_t last = first + placesPerCategory - 1;
    for (std::size_t s = first; s <= last; ++s) {
        if (ranking.rankTimes[s] < clearTime) continue;
        for (std::size_t t = last; t > s; --t) {
            ranking.rankTimes[t] = ranking.rankTimes[t - 1];
            ranking.rankNames[t] = std::move(ranking.rankNames[t - 1]);
        }
        ranking.rankTimes[s] = clearTime;
        ranking.rankNames[s] = std::move(name);
        return static_cast<std::int16_t>(s);
    }
    return std::nullopt;
}

RankOutcome rankClear(std::int16_t clearTime, std::int16_t searchUsed, std::int16_t categoryNo,
                      RunBest& runBest, RankingList& ranking) {
    if (clearTime == 0 || searchUsed == 1) return {std::nullopt, searchUsed};
    // 練習 and anything else without a list of its own indexes nothing.
    if (categoryNo < 0 || categoryNo >= categoryCount) return {std::nullopt, searchUsed};

    // The run's best times take the time whether or not the ranking list does.
    enterRunBest(runBest.times[static_cast<std::size_t>(categoryNo)], clearTime);
    if (auto slot = insertEntry(ranking, categoryNo, clearTime, std::string(entryMarker))) {
        return {slot, searchUsed};
    }
    // A time that misses the list must not be saved by the records window either.
    return {std::nullopt, 1};
}

}  // namespace pelizo
