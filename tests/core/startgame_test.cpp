// Dealing a new board: the draws in order, the target, the values, captions and visibility.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "casename.h"
#include "gamefixture.h"
#include "texts.h"

namespace pelizo::testing {
namespace {

using StartGameTest = GameFixture;

// No deal has happened here, so the cells are all 0 while the blocks still show a number taken
// from their own index. The pairs pin it as the index modulo 100: block 99 shows 99, block 100
// shows 0 and block 119 shows 19. The empty log at the end proves that neither the set-up nor
// reading those numbers asks anything of the view.
TEST_F(StartGameTest, BeforeTheFirstGameCellsHoldZeroWhileBlocksShowNumbersOfTheirOwn) {
    EXPECT_EQ(game.state.board, Board{});
    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.state.target, 0);
    EXPECT_EQ(game.state.hintSecond, -1);
    EXPECT_EQ(game.state.productTable, defaultProductTable);
    EXPECT_EQ(game.settings.levelCode, 3);
    for (const auto& [block, shown] : {std::pair{0, 0}, {14, 14}, {99, 99}, {100, 0}, {119, 19}}) {
        EXPECT_EQ(game.shownNumber(block), shown) << block;
    }
    EXPECT_TRUE(view.take().empty());
}

// Draws that pick the cell (column, row) of a 4 x 7 board.
void drawCell(ScriptedRandom& random, int column, int row) {
    // The scripted draw is a fraction of the board's width. Quarters are exact in a double, so
    // column 3 gives 0.75 and 0.75 * 4 is exactly 3.
    random.push(column / 4.0);
    // Sevenths are not exact, so the draw aims at the middle of the row: row 3 gives 3.5 / 7 =
    // 0.5, and 0.5 * 7 = 3.5 still falls in row 3. Aiming at the edge could slip into the row
    // below through rounding.
    random.push((row + 0.5) / 7.0);
}

// Just under the top of the range of a draw, so it picks the last choice of a small range: times 4
// it is still below 4 (column 3), times 7 still below 7 (row 6).
constexpr double almostOne = 0.9999999999;

// A 和 board of 初級 derived by hand: target 5 (r1 0, r2 0.5 -> units 5, r3 0.7 is not below 0.7),
// values -5..1 with partners 10..4, each pair placed twice; placement i lands on column i mod 4,
// row i div 4. Placements 1, 14 and 27 first hit cells already taken and draw again.
TEST_F(StartGameTest, ScriptedDrawsDealOneExactBeginnerBoard) {
    // Only the level is set here. The three target draws and the 和 caption expected below rest on
    // the operation and digit count that the settings hold at this point.
    game.settings.applyLevel(beginner);
    random = ScriptedRandom{0.0, 0.5, 0.7};
    for (int i = 0; i < 28; ++i) {
        const int column = i % 4;
        const int row = i / 4;
        // A taken cell costs a whole new pair of draws, column and row. Placement 1 first hits (0,
        // 0), filled by placement 0; placement 14 hits (1, 1) and (0, 3), filled by placements 5
        // and 12, before it reaches (2, 3).
        if (i == 1) {
            drawCell(random, 0, 0);
        } else if (i == 14) {
            drawCell(random, 1, 1);
            drawCell(random, 0, 3);
        }
        if (i == 27) {
            random.push(0.5);  // column 2, row 6: taken
            random.push(almostOne);
            random.push(almostOne);  // column 3, row 6
            random.push(almostOne);
        } else {
            drawCell(random, column, row);
        }
    }
    // Three target draws, 28 placements of two draws each and four missed cells of two draws each:
    // 3 + 56 + 8 = 67. This checks the script itself before the deal uses it.
    ASSERT_EQ(random.remaining(), 67u);
    queueDraws(8);  // so that a deal that draws too often ends and fails instead of hanging
    // A tie on purpose: rounding halves to even gives 36000, where rounding halves up would give
    // 36001.
    time.now = 36000.5;

    game.startGame();

    // Exactly the scripted draws were used, so none of the spare ones queued behind them had a
    // part in the board below.
    EXPECT_EQ(random.taken(), 67u);
    EXPECT_EQ(game.state.target, 5);
    EXPECT_EQ(game.state.startTime, 36000);
    // Listed column by column from the bottom. As the board is filled along the rows and each pair
    // is placed twice, row 0 reads -5, 10, -5, 10, which puts the values in columns 0 and 2 and
    // their partners in columns 1 and 3.
    const std::vector<Column> expected{
        {-5, -4, -3, -2, -1, 0, 1},
        {10, 9, 8, 7, 6, 5, 4},
        {-5, -4, -3, -2, -1, 0, 1},
        {10, 9, 8, 7, 6, 5, 4},
    };
    EXPECT_EQ(game.state.board, boardOf(expected));
    // Only the 4 x 7 cells in play are compared, because a deal does not write the other cells of
    // the start board.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 7; ++r) {
            EXPECT_EQ(game.state.startBoard.at(c, r), expected[c][r]);
        }
    }

    // The requests must come in this order: clock, target, one caption for each placement, then
    // visibility. Captions follow the order of placing, not of block numbers: placement 1 lies in
    // column 1, row 0, which is block 15 * 1 + 0 = 15. A missed cell leaves no caption.
    std::vector<std::string> want{"startClock", "target [和： 5]"};
    const char* captions[28] = {
        "caption 0 [-5]", "caption 15 [ 10]", "caption 30 [-5]", "caption 45 [ 10]",
        "caption 1 [-4]", "caption 16 [ 9]",  "caption 31 [-4]", "caption 46 [ 9]",
        "caption 2 [-3]", "caption 17 [ 8]",  "caption 32 [-3]", "caption 47 [ 8]",
        "caption 3 [-2]", "caption 18 [ 7]",  "caption 33 [-2]", "caption 48 [ 7]",
        "caption 4 [-1]", "caption 19 [ 6]",  "caption 34 [-1]", "caption 49 [ 6]",
        "caption 5 [ 0]", "caption 20 [ 5]",  "caption 35 [ 0]", "caption 50 [ 5]",
        "caption 6 [ 1]", "caption 21 [ 4]",  "caption 36 [ 1]", "caption 51 [ 4]",
    };
    want.insert(want.end(), std::begin(captions), std::end(captions));
    // Visibility is requested for all 120 blocks, column by column, whether or not it changes: 28
    // are shown and 92 hidden.
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 15; ++r) {
            want.push_back((c < 4 && r < 7 ? "show " : "hide ") + std::to_string(15 * c + r));
        }
    }
    // The whole log is compared, so an additional, missing or reordered request fails the test.
    EXPECT_EQ(view.take(), want);
}

// Each field gets a value other than its initial one, so that a reset and an untouched field can
// be told apart. A deal clears the move number, the search flag and the move log; a half-made
// choice, the hint and the elapsed time pass through it, and code that needs those cleared has to
// do so itself.
TEST_F(StartGameTest, ResetsTheMovesAndLeavesSelectionHintRowMinusOneAndElapsedTime) {
    game.state.moveNo = 9;
    game.state.searchUsed = 1;
    game.state.moveLog[3] = {1, 2, 3, 4, 5, 6};
    game.state.pressCount = 1;
    game.state.firstBlock = 17;
    game.state.hintFirst = 33;
    game.state.hintSecond = 34;
    game.state.elapsedSeconds = 12;
    game.state.board.at(3, -1) = 42;  // so that a write would show
    queueDraws(3);

    game.startGame();

    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.state.searchUsed, 0);
    EXPECT_EQ(game.state.moveLog, MoveLog{});
    EXPECT_EQ(game.state.pressCount, 1);
    EXPECT_EQ(game.state.firstBlock, 17);
    EXPECT_EQ(game.state.hintFirst, 33);
    EXPECT_EQ(game.state.hintSecond, 34);
    EXPECT_EQ(game.state.elapsedSeconds, 12);
    EXPECT_EQ(game.state.board.at(3, -1), 42);
    EXPECT_EQ(game.state.board.at(0, -1), 0);
}

// The large level is dealt first so that the small one finds something to clean up. Dealt on a
// fresh board, the second half could not tell cells that were emptied from cells that were never
// filled.
TEST_F(StartGameTest, SpareLinesAreEmptyAndBlocksOutsideTheBoardHidden) {
    queueDraws(4);
    game.settings.applyLevel(expert);
    game.startGame();
    for (int b = 0; b < blockCount; ++b) {
        EXPECT_TRUE(view.block(b).visible) << b;
    }

    // Copied before the second deal, which overwrites the start board in the cells of the smaller
    // level.
    const Board expertStart = game.state.startBoard;
    game.settings.applyLevel(practice);
    game.startGame();
    int visible = 0;
    // The loops run over the full storage of the board, including the lines outside the visible
    // grid.
    for (int c = 0; c < Board::columns; ++c) {
        for (int r = Board::lowestRow; r <= Board::highestRow; ++r) {
            const bool active = c < 2 && r >= 0 && r < 10;
            // Row -1 is tested before the active cells because it differs from the other spare
            // lines: it holds 0 instead of the empty mark, under active and inactive columns
            // alike.
            if (r == -1) {
                EXPECT_EQ(cell(c, r), 0);
            } else if (!active) {
                EXPECT_EQ(cell(c, r), emptyCell) << c << "," << r;
                // Left over from the larger level and never read.
                EXPECT_EQ(game.state.startBoard.at(c, r), expertStart.at(c, r));
            } else {
                EXPECT_NE(cell(c, r), emptyCell);
            }
            // The spare lines have no block, so the view is asked only about cells inside the
            // grid.
            if (c < gridColumns && r >= 0 && r < gridRows) {
                EXPECT_EQ(view.block(blockIndex(c, r)).visible, active) << c << "," << r;
                visible += view.block(blockIndex(c, r)).visible ? 1 : 0;
            }
        }
    }
    // 2 columns of 10 rows. The count also fails if the loops above ever stop reaching the grid,
    // where the checks inside them would pass without having looked.
    EXPECT_EQ(visible, 20);
}

// The draws are listed in the order the deal takes them: tens, units and sign for 和, 差 and 商, but
// only table row and sign for 積.
struct TargetCase {
    const char* name;
    Operation operation;
    int digits;
    std::vector<double> draws;
    int target;
    std::string caption;
};

// GoogleTest prints the parameter of a failing case with this operator; without one it would dump
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TargetCase& c) { return out << c.name; }

// The fixture already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class TargetTest : public GameFixture, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTest, DrawsTheTargetAndShowsIt) {
    const TargetCase& c = GetParam();
    game.settings.applyLevel(beginner);
    // Set after the level, so that nothing the level writes can replace the choices of the case.
    game.settings.operation = c.operation;
    game.settings.digits = static_cast<std::int16_t>(c.digits);
    // Starts from an empty script, so the draws of the case are the first ones taken; those queued
    // after them serve the placements.
    random = ScriptedRandom{};
    for (const double draw : c.draws) {
        random.push(draw);
    }
    queueDraws(5);
    game.startGame();
    EXPECT_EQ(game.state.target, c.target);
    EXPECT_EQ(view.targetCaption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, TargetTest,
    ::testing::Values(
        TargetCase{"OneDigitSmallest", opSum, 1, {0.0, 0.0, 0.7}, 1, "和： 1"},
        TargetCase{"OneDigitLargestNegative",
                   opDifference,
                   1,
                   {almostOne, almostOne, 0.69999},
                   -9,
                   "差：-9"},
        TargetCase{"OneDigitIgnoresTens", opQuotient, 1, {almostOne, 0.5, 0.9}, 5, "商： 5"},
        TargetCase{"TwoDigitsSmallest", opSum, 2, {0.0, 0.0, 0.9}, 11, "和： 11"},
        TargetCase{"TwoDigitsTwenties", opSum, 2, {0.34, 0.0, 0.9}, 21, "和： 21"},
        TargetCase{"TwoDigitsLargestNegative",
                   opDifference,
                   2,
                   {almostOne, almostOne, 0.0},
                   -39,
                   "差：-39"},
        TargetCase{"ProductFirstRow", opProduct, 2, {0.0, 0.7}, 24, "積： 24"},
        TargetCase{"ProductMiddleRowNegative", opProduct, 2, {0.5, 0.1}, -66, "積：-66"},
        TargetCase{"ProductLastRow", opProduct, 2, {almostOne, 0.9}, 96, "積： 96"}),
    CaseName{});

// Values and partners match by position. Their joint length times repeats must fill the board
// exactly: 14 numbers twice make the 28 cells of 初級, 30 numbers four times the 120 of the expert
// level.
struct DealCase {
    const char* name;
    LevelIndex level;
    Operation operation;
    int digits;
    std::vector<double> targetDraws;
    int target;
    std::vector<int> values;
    std::vector<int> partners;
    int repeats;
};

std::ostream& operator<<(std::ostream& out, const DealCase& c) { return out << c.name; }

class WorkedExampleTest : public GameFixture, public ::testing::WithParamInterface<DealCase> {};

TEST_P(WorkedExampleTest, DealsEachValueAndPartnerAsOftenAsTheLevelSays) {
    const DealCase& c = GetParam();
    game.settings.applyLevel(c.level);
    game.settings.operation = c.operation;
    game.settings.digits = static_cast<std::int16_t>(c.digits);
    random = ScriptedRandom{};
    for (const double draw : c.targetDraws) {
        random.push(draw);
    }
    queueDraws(6);
    game.startGame();
    // Stops here on a wrong target, since the numbers compared below all depend on it.
    ASSERT_EQ(game.state.target, c.target);

    std::vector<int> expected;
    for (int n = 0; n < c.repeats; ++n) {
        expected.insert(expected.end(), c.values.begin(), c.values.end());
        expected.insert(expected.end(), c.partners.begin(), c.partners.end());
    }
    std::vector<int> dealt;
    for (int col = 0; col < game.settings.colCount; ++col) {
        for (int row = 0; row < game.settings.rowCount; ++row) {
            dealt.push_back(cell(col, row));
            // Caption, shown number and cell are checked against each other in place, because the
            // sorting below loses the positions.
            EXPECT_EQ(view.block(blockIndex(col, row)).caption, numberText(cell(col, row)));
            EXPECT_EQ(game.shownNumber(blockIndex(col, row)), cell(col, row));
        }
    }
    // The cells are not scripted here, so only how often each number occurs can be compared. The
    // order of placing is the subject of PlacementOrderTest.
    std::sort(expected.begin(), expected.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, expected);
}

// Outside 積 the values are a run starting at -floor(target / 2) - floor(pairs / 2): 39 with 11
// pairs starts at -19 - 5 = -24, and -7 with 7 pairs at 4 - 3 = 1. 商 leaves out 0 and runs one
// further to keep the count. Partners are target - v for 和, v - target for 差, target * v for 商 and
// target / v for 積. Draws such as 6.5 / 9 aim at the middle of a ninth, away from rounding.
INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExampleTest,
    ::testing::Values(DealCase{"SumFive",
                               beginner,
                               opSum,
                               1,
                               {0.0, 0.5, 0.9},
                               5,
                               {-5, -4, -3, -2, -1, 0, 1},
                               {10, 9, 8, 7, 6, 5, 4},
                               2},
                      DealCase{"SumMinusSeven",
                               beginner,
                               opSum,
                               1,
                               {0.0, 6.5 / 9, 0.0},
                               -7,
                               {1, 2, 3, 4, 5, 6, 7},
                               {-8, -9, -10, -11, -12, -13, -14},
                               2},
                      DealCase{"QuotientFour",
                               beginner,
                               opQuotient,
                               1,
                               {0.0, 3.5 / 9, 0.9},
                               4,
                               {-5, -4, -3, -2, -1, 1, 2},
                               {-20, -16, -12, -8, -4, 4, 8},
                               2},
                      DealCase{"QuotientMinusSeven",
                               beginner,
                               opQuotient,
                               1,
                               {0.0, 6.5 / 9, 0.0},
                               -7,
                               {1, 2, 3, 4, 5, 6, 7},
                               {-7, -14, -21, -28, -35, -42, -49},
                               2},
                      DealCase{"QuotientMinusOne",
                               beginner,
                               opQuotient,
                               1,
                               {0.0, 0.0, 0.0},
                               -1,
                               {-2, -1, 1, 2, 3, 4, 5},
                               {2, 1, -1, -2, -3, -4, -5},
                               2},
                      DealCase{"ProductMinusTwentyFourAtPractice",
                               practice,
                               opProduct,
                               2,
                               {0.0, 0.0},
                               -24,
                               {1, 2, -2, 3, -3},
                               {-24, -12, 12, -8, 8},
                               2},
                      DealCase{
                          "QuotientMinusNineAtExpertReachesTheLowestValue",
                          expert,
                          opQuotient,
                          1,
                          {0.0, 8.5 / 9, 0.0},
                          -9,
                          {-2, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                          {18, 9, -9, -18, -27, -36, -45, -54, -63, -72, -81, -90, -99, -108, -117},
                          4},
                      DealCase{"DifferenceThirtyNineAtIntermediate",
                               intermediate,
                               opDifference,
                               2,
                               {almostOne, almostOne, 0.9},
                               39,
                               {-24, -23, -22, -21, -20, -19, -18, -17, -16, -15, -14},
                               {-63, -62, -61, -60, -59, -58, -57, -56, -55, -54, -53},
                               3}),
    CaseName{});

struct PlacementCase {
    const char* name;
    LevelIndex level;
    Operation operation;
    std::vector<double> targetDraws;
    int target;
    std::vector<int> placed;  // every value in the order it is placed
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& c) { return out << c.name; }

class PlacementOrderTest : public GameFixture,
                           public ::testing::WithParamInterface<PlacementCase> {};

// Placement i is scripted onto cell i of the board, counted along the rows from the bottom
// left, so the board reads back the order in which the values were placed: each value with its
// partner right after it, each pair N times in a row, ascending values with 0 left out for 商;
// for 積 the factor columns in table order, each factor with its quotient, each pair twice.
TEST_P(PlacementOrderTest, PlacesEachValueThenItsPartnerInTheOrderOfTheRules) {
    const PlacementCase& c = GetParam();
    game.settings.applyLevel(c.level);
    game.settings.operation = c.operation;
    game.settings.digits = c.operation == opProduct ? 2 : 1;
    const int columns = game.settings.colCount;
    const int rows = game.settings.rowCount;
    // The list is read against the board cell by cell, so a case of the wrong length is stopped
    // before the deal.
    ASSERT_EQ(c.placed.size(), static_cast<std::size_t>(columns * rows));
    random = ScriptedRandom{};
    for (const double draw : c.targetDraws) {
        random.push(draw);
    }
    for (int i = 0; i < columns * rows; ++i) {
        // No half is added to the column, which is exact only because the levels used here have 4
        // or 2 columns. A case with a column count that is not a power of two should aim at the
        // middle, as the row does.
        random.push(static_cast<double>(i % columns) / columns);
        // The integer division comes first and yields the row; only then is the half added.
        random.push((i / columns + 0.5) / rows);
    }
    // Counted before the spare draws are queued. Each placement finds its cell free at once, so
    // the deal must use exactly this many: 3 + 56 = 59 for 商 at 初級, 2 + 40 = 42 for 積 at 練習.
    const std::size_t scripted = random.remaining();
    queueDraws(10);  // so that a deal that draws too often ends and fails instead of hanging

    game.startGame();

    EXPECT_EQ(random.taken(), scripted);
    EXPECT_EQ(game.state.target, c.target);
    std::vector<int> placed;
    for (int i = 0; i < columns * rows; ++i) {
        placed.push_back(cell(i % columns, i / columns));
    }
    EXPECT_EQ(placed, c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlacementOrderTest,
    ::testing::Values(
        // 商 4: values -5..2 without 0, partners 4 v.
        PlacementCase{"QuotientFourSkipsZero",
                      beginner,
                      opQuotient,
                      {0.0, 3.5 / 9, 0.9},
                      4,
                      {-5, -20, -5, -20, -4, -16, -4, -16, -3, -12, -3, -12, -2, -8,
                       -2, -8,  -1, -4,  -1, -4,  1,  4,   1,  4,   2,  8,   2,  8}},
        // 差 -3: half -2, values -1..5, partners v + 3.
        PlacementCase{
            "DifferenceMinusThree",
            beginner,
            opDifference,
            {0.0, 2.5 / 9, 0.5},
            -3,
            {-1, 2, -1, 2, 0, 3, 0, 3, 1, 4, 1, 4, 2, 5, 2, 5, 3, 6, 3, 6, 4, 7, 4, 7, 5, 8, 5, 8}},
        // Row k = 0, negated: 24 at 練習 takes the first five factors.
        PlacementCase{"ProductMinusTwentyFourAtPractice",
                      practice,
                      opProduct,
                      {0.0, 0.0},
                      -24,
                      {1, -24, 1, -24, 2, -12, 2, -12, -2, 12, -2, 12, 3, -8, 3, -8, -3, 8, -3, 8}},
        // Row k = 15, kept positive: 96 at 初級 takes all seven factors.
        PlacementCase{"ProductNinetySixAtBeginner",
                      beginner,
                      opProduct,
                      {15.5 / 16, 0.7},
                      96,
                      {1, 96, 1, 96, -2, -48, -2, -48, 3,  32,  3,  32,  4,  24,
                       4, 24, 6, 16, 6,  16,  -6, -16, -6, -16, -8, -12, -8, -12}}),
    CaseName{});

}  // namespace
}  // namespace pelizo::testing
