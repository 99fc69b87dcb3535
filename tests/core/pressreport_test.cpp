// What the last press on a block did, as the game reports it: chosen, dropped, refused and why,
// or erased with the blocks left, each pair named as it stood when it was pressed.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "casename.h"
#include "gamefixture.h"

namespace pelizo {

// Failures show the report field by field.
void PrintTo(const PressReport& r, std::ostream* out) {
    *out << "outcome " << static_cast<int>(r.outcome) << ", first " << r.firstBlock << " ("
         << r.firstNumber << "), second " << r.secondBlock << " (" << r.secondNumber << "), left "
         << r.blocksLeft;
}

namespace testing {
namespace {

struct Press {
    int column;
    int row;
};

struct ReportCase {
    const char* name;
    std::vector<Press> presses;
    PressReport expected;
};

std::ostream& operator<<(std::ostream& out, const ReportCase& c) { return out << c.name; }

class PressReportTest : public GameFixture, public ::testing::WithParamInterface<ReportCase> {};

// 初級 (4 columns, 7 rows), 和 5. Column 0 holds 2, 9, 1 from the bottom, column 1 holds 3, 4,
// column 2 holds 6: six blocks.
TEST_P(PressReportTest, TheLastPressIsReportedWithItsBlocksAsPressed) {
    const ReportCase& c = GetParam();
    load(beginner, opSum, 5, {{2, 9, 1}, {3, 4}, {6}});
    for (const Press& p : c.presses) press(p.column, p.row);
    EXPECT_EQ(game.lastPress, c.expected);
}

using O = PressOutcome;

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PressReportTest,
    ::testing::Values(
        ReportCase{"NothingPressed", {}, {}},
        ReportCase{"FirstPress", {{1, 1}}, {O::chosen, 16, 4, 0, 0, 0}},
        ReportCase{"SameBlockAgain", {{1, 1}, {1, 1}}, {O::unchosen, 16, 4, 16, 4, 0}},
        ReportCase{"RowPairErased", {{0, 0}, {1, 0}}, {O::erased, 0, 2, 15, 3, 4}},
        // The second block is named where it stood, though the column above it fell.
        ReportCase{"DiagonalPairErased", {{0, 2}, {1, 1}}, {O::erased, 2, 1, 16, 4, 4}},
        ReportCase{"InLineWithTheWrongSum", {{0, 0}, {1, 1}}, {O::wrongResult, 0, 2, 16, 4, 0}},
        ReportCase{"NotInLine", {{0, 1}, {2, 0}}, {O::notInLine, 1, 9, 30, 6, 0}},
        // Column 5 lies beyond 初級's board; the choice made before stays.
        ReportCase{"BeyondTheBoard", {{1, 1}, {5, 0}}, {O::ignored, 0, 0, 0, 0, 0}},
        // After an erasure a new pair starts with a first press of its own.
        ReportCase{
            "FirstPressAfterAnErasure", {{0, 0}, {1, 0}, {0, 0}}, {O::chosen, 0, 9, 0, 0, 0}}),
    CaseName{});

// An undo reopened a column under the chosen block: its number would pass, its cell is gone.
TEST_F(PressReportTest, AChosenBlockThatLostItsCellIsReportedAsGone) {
    load(beginner, opSum, 5, {{2, 9, 1}, {3, 4}, {6}});
    press(1, 1);
    game.state.board.at(1, 1) = emptyCell;
    press(0, 2);
    EXPECT_EQ(game.lastPress, (PressReport{O::blockGone, 16, 4, 2, 1, 0}));
    EXPECT_EQ(game.state.moveNo, 1);
}

// What the window tells of a choice that a new game, a replay or an undo left: the block, its
// number, and whether it still holds a cell.
TEST_F(PressReportTest, APendingChoiceIsReportedWithItsCell) {
    load(beginner, opSum, 5, {{2, 9, 1}, {3, 4}, {6}});
    EXPECT_FALSE(game.pendingChoice().has_value());
    press(1, 1);
    ASSERT_TRUE(game.pendingChoice().has_value());
    EXPECT_EQ(game.pendingChoice()->block, 16);
    EXPECT_EQ(game.pendingChoice()->number, 4);
    EXPECT_TRUE(game.pendingChoice()->onBoard);
    game.state.board.at(1, 1) = emptyCell;
    EXPECT_FALSE(game.pendingChoice()->onBoard);
    press(0, 2);  // the second press settles the choice, whatever comes of it
    EXPECT_FALSE(game.pendingChoice().has_value());
}

struct EndCase {
    const char* name;
    std::vector<Column> board;
    GameEnd ending;
    int blocksLeft;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) { return out << c.name; }

class PressReportAtTheEndTest : public GameFixture,
                                public ::testing::WithParamInterface<EndCase> {};

// The window tells the news of the move and then how the game ended, from the one report.
TEST_P(PressReportAtTheEndTest, TheErasureAndTheEndOfTheGameAreReportedTogether) {
    const EndCase& c = GetParam();
    load(intermediate, opSum, 5, c.board);
    press(0, 0);
    press(1, 0);
    EXPECT_EQ(game.lastPress, (PressReport{O::erased, 0, 2, 15, 3,
                                           static_cast<std::int16_t>(c.blocksLeft), c.ending}));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PressReportAtTheEndTest,
    ::testing::Values(EndCase{"Cleared", {{2}, {3}}, GameEnd::clearedToRank, 0},
                      EndCase{"Stuck", {{2, 7}, {3}}, GameEnd::stuck, 1},
                      EndCase{"GoesOn", {{2, 2}, {3, 3}}, GameEnd::goesOn, 2}),
    CaseName{});

TEST_F(PressReportTest, BlocksOnBoardCountsTheActiveBoardOnly) {
    load(beginner, opSum, 5, {{2, 9, 1}, {3, 4}, {6}});
    EXPECT_EQ(game.blocksOnBoard(), 6);
    // A cell beyond 初級's four columns is no part of the game.
    game.state.board.at(4, 0) = 7;
    EXPECT_EQ(game.blocksOnBoard(), 6);
}

TEST_F(PressReportTest, EveryNewBoardIsCountedAndNothingElse) {
    queueDraws(7);
    EXPECT_EQ(game.boardsDealt, 0u);
    game.startGame();
    game.startGame();
    EXPECT_EQ(game.boardsDealt, 2u);
    game.replayBoard();
    game.undoMove();
    EXPECT_EQ(game.boardsDealt, 2u);
}

}  // namespace
}  // namespace testing
}  // namespace pelizo
