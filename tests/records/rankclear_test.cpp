// Ranking a cleared game among the run's best times and the ranking list.
#include "rankclear.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace pelizo {
namespace {

using Places3 = std::array<std::int16_t, runBestPlaces>;
using Places5 = std::array<std::int16_t, placesPerCategory>;

// An empty place takes part in the comparison like a stored time. Its value is 3600, so a clear in
// exactly 3600 still goes above it as an equal time, while 3601 enters not even an empty list.
constexpr std::int16_t E = emptyTime;
// Slots count from 0, so -1 can stand in the tables for an outcome without an entry slot.
constexpr std::int16_t noEntry = -1;
const std::string marker(entryMarker);
const Places5 emptyPlaces{E, E, E, E, E};
const Places5 fullPlaces{100, 200, 300, 400, 500};

// The ranking list is one flat array with the categories one after the other, five places each:
// category 7, place 2 is slot 37.
int slotOf(int category, int place) { return category * placesPerCategory + place; }

// Every category holds distinct times of its own, so that a write outside the category under
// test shows as a change there.
std::int16_t otherTime(int category, int place) {
    // Place stays below 10, so no two categories share a value: category 3, place 4 gives 1034 and
    // category 4, place 0 gives 1040. The range from 1000 to 1154 also avoids the times used in
    // the case tables.
    return static_cast<std::int16_t>(1000 + 10 * category + place);
}

class RankClearFixture : public ::testing::Test {
  protected:
    // Fills every category, the one under test included. A test that needs known contents there
    // must call setCategory before it ranks anything.
    RankClearFixture() {
        for (int c = 0; c < categoryCount; ++c) {
            for (int k = 0; k < runBestPlaces; ++k) runBest.times[c][k] = otherTime(c, k);
            for (int p = 0; p < placesPerCategory; ++p) {
                ranking.rankTimes[slotOf(c, p)] = otherTime(c, p);
                ranking.rankNames[slotOf(c, p)] = "other";
            }
        }
    }

    // The category under test: stored places hold the names "n0".."n4", empty places "".
    void setCategory(int category, const Places3& run, const Places5& places) {
        runBest.times[category] = run;
        for (int p = 0; p < placesPerCategory; ++p) {
            ranking.rankTimes[slotOf(category, p)] = places[p];
            ranking.rankNames[slotOf(category, p)] = places[p] == E ? "" : "n" + std::to_string(p);
        }
    }

    // A category that matches no index, such as -1, skips nothing, so the check then covers both
    // lists completely.
    void expectOtherCategoriesUntouched(int category) const {
        for (int c = 0; c < categoryCount; ++c) {
            if (c == category) continue;
            for (int k = 0; k < runBestPlaces; ++k)
                EXPECT_EQ(runBest.times[c][k], otherTime(c, k)) << "category " << c;
            for (int p = 0; p < placesPerCategory; ++p) {
                EXPECT_EQ(ranking.rankTimes[slotOf(c, p)], otherTime(c, p)) << "category " << c;
                EXPECT_EQ(ranking.rankNames[slotOf(c, p)], "other") << "category " << c;
            }
        }
    }

    RunBest runBest;
    RankingList ranking;
};

// --- the run's best times: the ranking list of the category is empty or full of faster times,
// and the run's best take the time either way ---

struct RunBestCase {
    const char* label;
    std::int16_t categoryNo;
    Places3 before;
    std::int16_t clearTime;
    Places3 after;
    bool listFull;  // the category's ranking list holds 100 to 500
};

// GoogleTest prints a parameter through this operator when a case fails; without it the report
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RunBestCase& c) { return out << c.label; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RunBestTimes : public RankClearFixture, public ::testing::WithParamInterface<RunBestCase> {};

TEST_P(RunBestTimes, TakeTheTimeWhetherOrNotTheListDoes) {
    const RunBestCase& c = GetParam();
    setCategory(c.categoryNo, c.before, c.listFull ? fullPlaces : emptyPlaces);
    // The second argument is the searchUsed value before the clear. It has to be 0 here, because a
    // clear with 1 is not ranked at all.
    rankClear(c.clearTime, 0, c.categoryNo, runBest, ranking);
    EXPECT_EQ(runBest.times[c.categoryNo], c.after);
    expectOtherCategoriesUntouched(c.categoryNo);
}

// Readable values for listFull, the last column of the table below.
constexpr bool full = true;
constexpr bool empty = false;

// With 600 against {100, 900, E} the time takes second place, 900 moves to third and the empty
// place drops out, although the full ranking list ends at 500 and refuses 600. The case with 450
// is the reverse: the list takes it and the run's best stay unchanged.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RunBestTimes,
    ::testing::ValuesIn(std::vector<RunBestCase>{
        {"empty lists take 125 at the top", 3, {E, E, E}, 125, {125, E, E}, empty},
        {"an equal time goes above", 0, {100, 200, 300}, 200, {100, 200, 200}, full},
        {"above 3600 never enters", 7, {E, E, E}, 3601, {E, E, E}, empty},
        {"exactly 3600 enters", 7, {100, E, E}, 3600, {100, 3600, E}, empty},
        {"missing the list, not the run's best", 12, {100, 900, E}, 600, {100, 600, 900}, full},
        {"slower than everything", 12, {100, 200, 300}, 600, {100, 200, 300}, full},
        {"the last place is replaced", 15, {100, 200, 300}, 450, {100, 200, 300}, full},
        {"the fastest pushes all down", 9, {100, 200, 300}, 50, {50, 100, 200}, full},
    }));

// --- the ranking list ---

struct RankingCase {
    const char* label;
    std::int16_t categoryNo;
    Places5 before;
    std::int16_t clearTime;
    // What each place holds afterwards: "nK" what place K held, "*" the new entry under the
    // marker name, "-" an empty place.
    const char* after;
    std::int16_t entrySlot;  // noEntry: no name entry opens, and searchUsed becomes 1
};

std::ostream& operator<<(std::ostream& out, const RankingCase& c) { return out << c.label; }

class RankingList5 : public RankClearFixture, public ::testing::WithParamInterface<RankingCase> {
  protected:
    // The times and names the notation of `after` stands for.
    std::pair<Places5, std::array<std::string, placesPerCategory>> expected() const {
        // Turns the notation into full contents. For "n0 * n1 n2 n3" with 200 on the full list,
        // the times are 100, 200, 200, 300, 400; the old 500 has dropped out.
        const RankingCase& c = GetParam();
        std::istringstream places(c.after);
        Places5 times{};
        std::array<std::string, placesPerCategory> names;
        for (int p = 0; p < placesPerCategory; ++p) {
            std::string held;
            places >> held;
            if (held == "*") {
                times[p] = c.clearTime;
                names[p] = marker;
            } else if (held == "-") {
                // The name needs no assignment, since the strings in the array start out empty, as
                // an empty place requires.
                times[p] = E;
            } else {
                // The digit after the "n" is the index of the place before the clear, so time and
                // name must have moved together. An "nK" may only name a place that was filled,
                // because setCategory gives empty places no name.
                times[p] = c.before[std::stoi(held.substr(1))];
                names[p] = held;
            }
        }
        return {times, names};
    }
};

TEST_P(RankingList5, TakesTheTimeAboveTheFirstAsSlowOrSlower) {
    const RankingCase& c = GetParam();
    setCategory(c.categoryNo, {E, E, E}, c.before);
    const RankOutcome outcome = rankClear(c.clearTime, 0, c.categoryNo, runBest, ranking);

    // The outcome is checked in three ways that must agree: ranked() is true exactly when there is
    // an entry slot, and searchUsed turns from 0 to 1 only when there is none.
    EXPECT_EQ(outcome.ranked(), c.entrySlot != noEntry);
    EXPECT_EQ(outcome.entrySlot.value_or(noEntry), c.entrySlot);
    EXPECT_EQ(outcome.searchUsed, c.entrySlot == noEntry ? 1 : 0);
    const auto [times, names] = expected();
    for (int p = 0; p < placesPerCategory; ++p) {
        EXPECT_EQ(ranking.rankTimes[slotOf(c.categoryNo, p)], times[p]) << "place " << p;
        EXPECT_EQ(ranking.rankNames[slotOf(c.categoryNo, p)], names[p]) << "place " << p;
    }
    expectOtherCategoriesUntouched(c.categoryNo);
}

// The expected slot is category times five plus the place of the "*": category 3 at the top gives
// 15, category 15 in the last place gives 79. The times 500 and 501 mark the border at the last
// place, where an equal time still enters.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RankingList5,
    ::testing::ValuesIn(std::vector<RankingCase>{
        {"empty lists take 125 at the top", 3, emptyPlaces, 125, "* - - - -", 15},
        {"an equal time goes above", 0, fullPlaces, 200, "n0 * n1 n2 n3", 1},
        {"above 3600 never enters", 7, emptyPlaces, 3601, "- - - - -", noEntry},
        {"exactly 3600 enters", 7, {100, 200, E, E, E}, 3600, "n0 n1 * - -", 37},
        {"missing the list", 12, fullPlaces, 600, "n0 n1 n2 n3 n4", noEntry},
        {"just missing the list", 12, fullPlaces, 501, "n0 n1 n2 n3 n4", noEntry},
        {"the last place is replaced", 15, fullPlaces, 450, "n0 n1 n2 n3 *", 79},
        {"equal to the last place", 15, fullPlaces, 500, "n0 n1 n2 n3 *", 79},
        {"the fastest pushes all down", 9, fullPlaces, 50, "* n0 n1 n2 n3", 45},
    }));

// --- what is never ranked: both lists stay as they are, even where the time would enter ---

struct UnrankedCase {
    const char* label;
    std::int16_t categoryNo;
    std::int16_t clearTime;
    std::int16_t searchUsed;
};

std::ostream& operator<<(std::ostream& out, const UnrankedCase& c) { return out << c.label; }

class Unranked : public RankClearFixture, public ::testing::WithParamInterface<UnrankedCase> {};

TEST_P(Unranked, ChangesNothingAtAll) {
    const UnrankedCase& c = GetParam();
    const RankOutcome outcome =
        rankClear(c.clearTime, c.searchUsed, c.categoryNo, runBest, ranking);
    EXPECT_FALSE(outcome.ranked());
    // searchUsed comes back as it was passed in. This differs from a valid time that merely misses
    // the list, which turns 0 into 1.
    EXPECT_EQ(outcome.searchUsed, c.searchUsed);
    // No category is under test here, so -1 makes the check compare each place with what the
    // constructor stored.
    expectOtherCategoriesUntouched(-1);
}

// A time of 125 would beat the 1040 at the top of category 4, so the first case shows that the
// hint alone keeps it out. The last two cases use category numbers just outside the valid range,
// for which neither list has a place.
INSTANTIATE_TEST_SUITE_P(EdgeCases, Unranked,
                         ::testing::ValuesIn(std::vector<UnrankedCase>{
                             {"a hint used", 4, 125, 1},
                             {"clear time 0", 4, 0, 0},
                             {"no category", noCategory, 125, 0},
                             {"a category past the last", categoryCount, 125, 0},
                         }));

}  // namespace
}  // namespace pelizo
