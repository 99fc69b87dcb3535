// Ranking a cleared game among the run's best times and the ranking list.
#include "rankclear.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelizo {
namespace {

using Places3 = std::array<std::int16_t, runBestPlaces>;
using Places5 = std::array<std::int16_t, placesPerCategory>;
using Names5 = std::array<std::string, placesPerCategory>;

constexpr std::int16_t E = emptyTime;
constexpr std::int16_t noEntry = -1;
const std::string marker(entryMarker);

struct RankCase {
    const char* label;
    std::int16_t categoryNo;
    Places3 runBefore;
    Places5 rankBefore;  // stored places hold the names "n0".."n4", empty places ""
    std::int16_t clearTime;
    std::int16_t searchUsed;
    Places3 runAfter;
    Places5 rankAfter;
    Names5 namesAfter;
    std::int16_t entrySlot;  // noEntry: no name entry opens
    std::int16_t searchUsedAfter;
};

std::ostream& operator<<(std::ostream& out, const RankCase& c) { return out << c.label; }

// Every other category holds its own distinct times, so that a write outside the category
// shows as a change there.
class RankClear : public ::testing::TestWithParam<RankCase> {
  protected:
    void SetUp() override {
        for (int c = 0; c < categoryCount; ++c) {
            for (int k = 0; k < runBestPlaces; ++k) runBest.times[c][k] = otherTime(c, k);
            for (int p = 0; p < placesPerCategory; ++p) {
                ranking.rankTimes[slotOf(c, p)] = otherTime(c, p);
                ranking.rankNames[slotOf(c, p)] = "other";
            }
        }
        const RankCase& c = GetParam();
        if (c.categoryNo < 0 || c.categoryNo >= categoryCount) return;
        runBest.times[c.categoryNo] = c.runBefore;
        for (int p = 0; p < placesPerCategory; ++p) {
            const int slot = slotOf(c.categoryNo, p);
            ranking.rankTimes[slot] = c.rankBefore[p];
            ranking.rankNames[slot] = c.rankBefore[p] == E ? "" : "n" + std::to_string(p);
        }
    }

    static int slotOf(int category, int place) { return category * placesPerCategory + place; }
    static std::int16_t otherTime(int category, int place) {
        return static_cast<std::int16_t>(1000 + 10 * category + place);
    }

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

TEST_P(RankClear, MovesTheTimeIntoBothLists) {
    const RankCase& c = GetParam();
    const RankOutcome outcome =
        rankClear(c.clearTime, c.searchUsed, c.categoryNo, runBest, ranking);

    EXPECT_EQ(outcome.entryOpen(), c.entrySlot != noEntry);
    EXPECT_EQ(outcome.entrySlot.value_or(noEntry), c.entrySlot);
    EXPECT_EQ(outcome.searchUsed, c.searchUsedAfter);
    expectOtherCategoriesUntouched(c.categoryNo);
    if (c.categoryNo < 0 || c.categoryNo >= categoryCount) return;
    EXPECT_EQ(runBest.times[c.categoryNo], c.runAfter);
    for (int p = 0; p < placesPerCategory; ++p) {
        const int slot = slotOf(c.categoryNo, p);
        EXPECT_EQ(ranking.rankTimes[slot], c.rankAfter[p]) << "place " << p;
        EXPECT_EQ(ranking.rankNames[slot], c.namesAfter[p]) << "place " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RankClear,
    ::testing::Values(
        RankCase{"empty lists take 125 at the top",
                 3,
                 {E, E, E},
                 {E, E, E, E, E},
                 125,
                 0,
                 {125, E, E},
                 {125, E, E, E, E},
                 {marker, "", "", "", ""},
                 15,
                 0},
        RankCase{"an equal time goes above the stored one",
                 0,
                 {100, 200, 300},
                 {100, 200, 300, 400, 500},
                 200,
                 0,
                 {100, 200, 200},
                 {100, 200, 200, 300, 400},
                 {"n0", marker, "n1", "n2", "n3"},
                 1,
                 0},
        RankCase{"above 3600 never enters an empty place",
                 7,
                 {E, E, E},
                 {E, E, E, E, E},
                 3601,
                 0,
                 {E, E, E},
                 {E, E, E, E, E},
                 {"", "", "", "", ""},
                 noEntry,
                 1},
        RankCase{"exactly 3600 enters the first empty place",
                 7,
                 {100, E, E},
                 {100, 200, E, E, E},
                 3600,
                 0,
                 {100, 3600, E},
                 {100, 200, 3600, E, E},
                 {"n0", "n1", marker, "", ""},
                 37,
                 0},
        RankCase{"slower than all five misses the list but not the run's best",
                 12,
                 {100, 900, E},
                 {100, 200, 300, 400, 500},
                 600,
                 0,
                 {100, 600, 900},
                 {100, 200, 300, 400, 500},
                 {"n0", "n1", "n2", "n3", "n4"},
                 noEntry,
                 1},
        RankCase{"slower than everything changes nothing but searchUsed",
                 12,
                 {100, 200, 300},
                 {100, 200, 300, 400, 500},
                 600,
                 0,
                 {100, 200, 300},
                 {100, 200, 300, 400, 500},
                 {"n0", "n1", "n2", "n3", "n4"},
                 noEntry,
                 1},
        RankCase{"the last ranking place is replaced without a move",
                 15,
                 {100, 200, 300},
                 {100, 200, 300, 400, 500},
                 450,
                 0,
                 {100, 200, 300},
                 {100, 200, 300, 400, 450},
                 {"n0", "n1", "n2", "n3", marker},
                 79,
                 0},
        RankCase{"a hint used changes nothing at all",
                 4,
                 {E, E, E},
                 {E, E, E, E, E},
                 125,
                 1,
                 {E, E, E},
                 {E, E, E, E, E},
                 {"", "", "", "", ""},
                 noEntry,
                 1},
        RankCase{"clear time 0 changes nothing",
                 4,
                 {E, E, E},
                 {E, E, E, E, E},
                 0,
                 0,
                 {E, E, E},
                 {E, E, E, E, E},
                 {"", "", "", "", ""},
                 noEntry,
                 0},
        RankCase{"the fastest time pushes everything down",
                 9,
                 {100, 200, 300},
                 {100, 200, 300, 400, 500},
                 50,
                 0,
                 {50, 100, 200},
                 {50, 100, 200, 300, 400},
                 {marker, "n0", "n1", "n2", "n3"},
                 45,
                 0},
        RankCase{"no category touches nothing", noCategory, {}, {}, 125, 0, {}, {}, {}, noEntry, 0},
        RankCase{"a category past the last touches nothing",
                 categoryCount,
                 {},
                 {},
                 125,
                 0,
                 {},
                 {},
                 {},
                 noEntry,
                 0}));

}  // namespace
}  // namespace pelizo
