// The search for an erasable pair, a stuck board, and the end of a cleared game.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "casename.h"
#include "gamefixture.h"

namespace pelizo::testing {
namespace {

// Checks what follows an erasure, from the single cell up to the end of the game. searchFrom()
// looks for a partner of one cell, and checkBoard() keeps the first pair of the whole board or
// reports that none is left. Erasing the last pair skips the search and finishes the game, with a
// clear time cut to its range. The tests put values on a board, call the step and compare the
// state and the view's requests; callbacks run during a message catch what holds at that moment.
struct Placed {
    int column;
    int row;
    int value;
};

struct SearchCase {
    const char* name;
    std::vector<Placed> candidates;
    int found;  // block index, or -1
};

std::ostream& operator<<(std::ostream& out, const SearchCase& c) { return out << c.name; }

class SearchOrderTest : public GameFixture, public ::testing::WithParamInterface<SearchCase> {};

// The cell (1, 1) holds 2 and the target is 和 5: every 3 is a partner, every 50 a block that
// pairs with nothing; the search must not care that the board is not packed.
TEST_P(SearchOrderTest, AboveThenRightThenUpperRightThenLowerRightNearestFirst) {
    load(intermediate, opSum, 5, {});
    // Written straight into the board, so blocks can hang above gaps that normal play would close.
    game.state.board.at(1, 1) = 2;
    for (const Placed& p : GetParam().candidates) {
        game.state.board.at(p.column, p.row) = static_cast<std::int16_t>(p.value);
    }
    EXPECT_EQ(game.searchFrom(1, 1), GetParam().found);
}

// Direction counts before distance: a partner nine rows above wins over one touching on the right,
// and one four columns to the right wins over a touching diagonal. Along a column or row the
// search passes over blocks that do not pair, so with 50 at row 2 it still finds the 3 at row 3.
// On the diagonals only the touching cell counts. Left and below need no try, because such a pair
// is found from its other member.
INSTANTIATE_TEST_SUITE_P(
    Order, SearchOrderTest,
    ::testing::Values(
        SearchCase{"NearestAbove", {{1, 6, 3}, {1, 3, 3}, {1, 2, 50}}, blockIndex(1, 3)},
        SearchCase{"AboveBeatsRight", {{1, 10, 3}, {2, 1, 3}}, blockIndex(1, 10)},
        SearchCase{"NearestRight", {{5, 1, 3}, {3, 1, 3}, {2, 1, 50}}, blockIndex(3, 1)},
        SearchCase{"RightBeatsUpperRight", {{5, 1, 3}, {2, 2, 3}}, blockIndex(5, 1)},
        SearchCase{"UpperRightBeatsLowerRight", {{2, 0, 3}, {2, 2, 3}}, blockIndex(2, 2)},
        SearchCase{"LowerRight", {{2, 0, 3}}, blockIndex(2, 0)},
        SearchCase{"LeftAndBelowAreNeverTried", {{0, 1, 3}, {1, 0, 3}, {0, 0, 3}, {0, 2, 3}}, -1},
        SearchCase{"DiagonalPartnersMustTouch", {{3, 3, 3}, {3, 0, 3}}, -1},
        SearchCase{"NoPartner", {{1, 2, 50}, {2, 1, 50}, {2, 2, 2}}, -1}),
    CaseName{});

// Two blocks in one column, lower in row 0 and upper in row 1, with the answer expected when the
// search starts from the lower one.
struct RelationCase {
    const char* name;
    Operation operation;
    int target;
    int lower;
    int upper;
    bool pairs;
};

std::ostream& operator<<(std::ostream& out, const RelationCase& c) { return out << c.name; }

class SearchRelationTest : public GameFixture,
                           public ::testing::WithParamInterface<RelationCase> {};

TEST_P(SearchRelationTest, DifferenceAndQuotientPairInEitherDirection) {
    const RelationCase& c = GetParam();
    load(beginner, c.operation, c.target, {{c.lower, c.upper}});
    // The upper block is block 1, the only possible partner on this board.
    EXPECT_EQ(game.searchFrom(0, 0), c.pairs ? 1 : -1);
}

// For 差 and 商 either block may be the larger or the dividend: 5 - 2 = 3 both ways up, and 12 / -3
// = -4 both ways up. The sign counts, so 12 / 3 = 4 misses the target -4, and 2 * 3 = 6 misses -6.
INSTANTIATE_TEST_SUITE_P(
    Relations, SearchRelationTest,
    ::testing::Values(RelationCase{"Sum", opSum, 5, 2, 3, true},
                      RelationCase{"SumWrong", opSum, 5, 2, 2, false},
                      RelationCase{"DifferenceLargerBelow", opDifference, 3, 5, 2, true},
                      RelationCase{"DifferenceLargerAbove", opDifference, 3, 2, 5, true},
                      RelationCase{"DifferenceWrong", opDifference, 3, 2, 1, false},
                      RelationCase{"Product", opProduct, -6, 2, -3, true},
                      RelationCase{"ProductWrong", opProduct, -6, 2, 3, false},
                      RelationCase{"QuotientDividendBelow", opQuotient, -4, 12, -3, true},
                      RelationCase{"QuotientDividendAbove", opQuotient, -4, -3, 12, true},
                      RelationCase{"QuotientWrong", opQuotient, -4, 3, 12, false}),
    CaseName{});

using SearchTest = GameFixture;

TEST_F(SearchTest, EmptyCellsTheGuardRowAndTheSpareLinesNeverPair) {
    // -4 + emptyCell would make 96.
    load(beginner, opSum, 96, {{-4}});
    EXPECT_EQ(game.searchFrom(0, 0), -1);
    // Starting from an empty cell finds nothing either.
    EXPECT_EQ(game.searchFrom(0, 1), -1);

    // 5 + the 0 of row -1 would make 5: the lower right neighbour of a bottom block is no cell.
    load(beginner, opSum, 5, {{5}, {20}});
    EXPECT_EQ(game.searchFrom(0, 0), -1);

    // Before the first game every cell holds 0 and 0 + 0 is the target 0; beyond the top right
    // active cell lie only spare cells.
    Game fresh(view, random, time);
    EXPECT_EQ(fresh.searchFrom(3, 6), -1);
    // The zeros do pair where the partner is an active cell, so the -1 above comes from the edge
    // of the board and not from the values.
    EXPECT_EQ(fresh.searchFrom(3, 5), blockIndex(3, 6));
}

using CheckBoardTest = GameFixture;

TEST_F(CheckBoardTest, TheFirstCellInColumnOrderWithAPartnerNamesTheHint) {
    // (0, 2) comes before (1, 0) and (1, 1), which pair too.
    load(beginner, opSum, 5, {{20, 21, 2, 3}, {1, 4}});
    game.checkBoard();
    EXPECT_EQ(game.state.hintFirst, blockIndex(0, 2));
    EXPECT_EQ(game.state.hintSecond, blockIndex(0, 3));
    // A pair that is found is only stored; the view hears nothing of it.
    EXPECT_TRUE(view.take().empty());

    // 2 and 5 stand side by side in row 1, and 5 - 2 = 3. The search does not look left, so the
    // pair is found from the 2.
    load(beginner, opDifference, 3, {{20, 2}, {21, 5}});  // named from the left member
    game.checkBoard();
    EXPECT_EQ(game.state.hintFirst, blockIndex(0, 1));
    EXPECT_EQ(game.state.hintSecond, blockIndex(1, 1));
}

// The box is the window's: the rules report the stuck board and stop the clock only when told
// that the player closed it, so that the time counts on while it is open.
TEST_F(CheckBoardTest, AStuckBoardIsReportedAndTheClockStopsOnlyOnceThePlayerWasTold) {
    load(beginner, opSum, 5, {{20, 21}, {22}});
    game.state.hintFirst = 7;
    game.state.hintSecond = 8;
    game.checkBoard();
    EXPECT_EQ(game.lastPress.ending, GameEnd::stuck);
    EXPECT_TRUE(view.take().empty());
    EXPECT_TRUE(view.clockRunning);
    EXPECT_EQ(game.state.hintSecond, -1);
    EXPECT_EQ(game.state.hintFirst, 7);
    EXPECT_EQ(game.state.board, game.state.startBoard);

    game.endStuckGame();
    EXPECT_EQ(view.take(), (std::vector<std::string>{"stopClock"}));
    EXPECT_EQ(game.state.board, game.state.startBoard);
}

TEST_F(CheckBoardTest, ABoardWithAPairLeftGoesOn) {
    load(beginner, opSum, 5, {{2, 3, 2}, {3}});
    press(0, 0);
    press(0, 1);
    EXPECT_EQ(game.lastPress.outcome, PressOutcome::erased);
    EXPECT_EQ(game.lastPress.ending, GameEnd::goesOn);
    const std::vector<std::string> requests = view.take();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "stopClock"), 0);
}

struct ClearCase {
    const char* name;
    LevelIndex level;
    int searchUsed;
    // Whether the cleared game opens the records.
    bool ranked;
};

std::ostream& operator<<(std::ostream& out, const ClearCase& c) { return out << c.name; }

class ClearedBoardTest : public GameFixture, public ::testing::WithParamInterface<ClearCase> {};

// The move ends with the clock stopped and the time handed over; the congratulation and, outside
// 練習, the records window are the window's, for the ending the press reports.
TEST_P(ClearedBoardTest, StopsTheClockAndReportsWhetherTheRecordsRankTheTime) {
    const ClearCase& c = GetParam();
    load(c.level, opSum, 5, {{2, 3}});
    game.state.searchUsed = static_cast<std::int16_t>(c.searchUsed);
    game.state.elapsedSeconds = 83;
    game.state.hintFirst = 7;
    game.state.hintSecond = 8;
    game.clearTime = 999;  // left by an earlier game
    press(0, 1);
    press(0, 0);

    EXPECT_EQ(game.lastPress.ending, c.ranked ? GameEnd::clearedToRank : GameEnd::cleared);
    std::vector<std::string> requests = view.take();
    ASSERT_GE(requests.size(), 2u);
    // Cleared: no search, so no stuck board and the hint pair stays.
    requests.erase(requests.begin(), requests.end() - 2);
    EXPECT_EQ(requests, (std::vector<std::string>{"stopClock", "focus Command1"}));
    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.clearTime, c.ranked ? 83 : 0);
    EXPECT_EQ(game.state.searchUsed, c.searchUsed);
    EXPECT_EQ(game.state.hintFirst, 7);
    EXPECT_EQ(game.state.hintSecond, 8);
}

// Having used a hint does not keep a cleared game from opening the records.
INSTANTIATE_TEST_SUITE_P(Levels, ClearedBoardTest,
                         ::testing::Values(ClearCase{"Practice", practice, 0, false},
                                           ClearCase{"Beginner", beginner, 0, true},
                                           ClearCase{"ExpertWithHintUsed", expert, 1, true}),
                         CaseName{});

struct ClearTimeCase {
    int elapsed;
    int clearTime;
};

std::ostream& operator<<(std::ostream& out, const ClearTimeCase& c) {
    return out << c.elapsed << " s elapsed";
}

class ClearTimeTest : public GameFixture, public ::testing::WithParamInterface<ClearTimeCase> {};

TEST_P(ClearTimeTest, ElapsedSecondsAreNarrowedWithoutWrappingAround) {
    game.state.elapsedSeconds = GetParam().elapsed;
    game.finishGame();
    EXPECT_EQ(game.clearTime, GetParam().clearTime);
}

// 32767 is the largest 16-bit value. A plain cast would turn 65541 into 5, a splendid time, and
// 32768 into a negative one; both stop at 32767 instead. A negative time becomes 0.
INSTANTIATE_TEST_SUITE_P(Cap, ClearTimeTest,
                         ::testing::Values(ClearTimeCase{0, 0}, ClearTimeCase{125, 125},
                                           ClearTimeCase{32767, 32767}, ClearTimeCase{32768, 32767},
                                           ClearTimeCase{65536 + 5, 32767},
                                           ClearTimeCase{86399, 32767}, ClearTimeCase{-3, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so -3
                             // cannot be used as it stands.
                             return "Elapsed" + numberName(info.param.elapsed);
                         });

}  // namespace
}  // namespace pelizo::testing
