// Ranks a cleared game among the run's best times and the ranking list.
#include "rankclear.h"

#include <algorithm>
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

std::optional<int> entryPlace(const CategoryTimes& times, std::int16_t clearTime) {
    const auto place = std::find_if(times.begin(), times.end(),
                                    [&](std::int16_t stored) { return stored >= clearTime; });
    if (place == times.end()) return std::nullopt;
    return static_cast<int>(place - times.begin());
}

std::optional<std::int16_t> insertEntry(RankingList& ranking, std::int16_t categoryNo,
                                        std::int16_t clearTime, std::string name) {
    const auto first = static_cast<std::ptrdiff_t>(categoryNo) * placesPerCategory;
    const auto times = ranking.rankTimes.begin() + first;
    const auto names = ranking.rankNames.begin() + first;
    CategoryTimes categoryTimes{};
    std::copy_n(times, placesPerCategory, categoryTimes.begin());
    const auto place = entryPlace(categoryTimes, clearTime);
    if (!place) return std::nullopt;
    constexpr int last = placesPerCategory - 1;
    std::move_backward(times + *place, times + last, times + placesPerCategory);
    std::move_backward(names + *place, names + last, names + placesPerCategory);
    times[*place] = clearTime;
    names[*place] = std::move(name);
    return static_cast<std::int16_t>(first + *place);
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
