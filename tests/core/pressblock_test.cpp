// Choosing two blocks, the pair rule, and erasing a pair with falling blocks and closing columns.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "casename.h"
#include "gamefixture.h"
#include "seededrandom.h"

namespace pelizo::testing {
namespace {

using PressBlockTest = GameFixture;

// Presses blocks by column and row and checks what the game makes of the pair: the selection, the
// erasure, the log entry, the undo and the exact window requests. A first press enlarges its block
// and sets pressCount to 1; a second one either erases the pair or drops the selection. Most
// boards come from load, while the later tests deal a scripted board to see how a pending first
// press survives a new game or an undo. A block index is column * 15 + row, so block 15 is the
// bottom of column 1.
struct Position {
    int column;
    int row;
};

TEST_F(PressBlockTest, IndexesThatNameNoBlockAreIgnored) {
    // The valid indexes are 0 to 119, so -1 and 120 are the nearest misses and the other two are
    // the extremes of int.
    for (const int index : {-1, 120, INT_MIN, INT_MAX}) {
        game.pressBlock(index);
        EXPECT_EQ(game.state.pressCount, 0);
        EXPECT_EQ(game.state.secondCol, 0);
        EXPECT_TRUE(view.take().empty()) << index;
    }
}

struct BoundCase {
    Position press;
    bool chosen;
};

std::ostream& operator<<(std::ostream& out, const BoundCase& c) {
    return out << "column " << c.press.column << ", row " << c.press.row;
}

class PressBoundTest : public GameFixture, public ::testing::WithParamInterface<BoundCase> {};

// Before the first game all 120 blocks are visible; 初級 has 4 columns and 7 rows.
TEST_P(PressBoundTest, BeforeTheFirstGameOnlyColumnsAndRowsBeyondTheBoardSizeAreIgnored) {
    const BoundCase& c = GetParam();
    press(c.press.column, c.press.row);
    EXPECT_EQ(game.state.pressCount, c.chosen ? 1 : 0);
    // The position is stored even when the press is then ignored, unlike an index outside 0 to
    // 119, which leaves secondCol as it was.
    EXPECT_EQ(game.state.secondCol, c.press.column);
    EXPECT_EQ(game.state.secondRow, c.press.row);
    const int block = blockIndex(c.press.column, c.press.row);
    EXPECT_EQ(view.take(), c.chosen
                               ? std::vector<std::string>{"font " + std::to_string(block) + " 17"}
                               : std::vector<std::string>{});
}

// The limits are inclusive: with 4 columns and 7 rows, column 4 and row 7 are still accepted
// although the last ones on the board are 3 and 6. Column 5 and row 8 are the first to be refused.
INSTANTIATE_TEST_SUITE_P(Bound, PressBoundTest,
                         ::testing::Values(BoundCase{{0, 0}, true}, BoundCase{{3, 6}, true},
                                           BoundCase{{4, 0}, true}, BoundCase{{0, 7}, true},
                                           BoundCase{{4, 7}, true}, BoundCase{{5, 0}, false},
                                           BoundCase{{0, 8}, false}, BoundCase{{7, 14}, false}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces or commas in a case name, so the
                             // printed form above cannot serve; {4, 7} becomes Column4Row7.
                             const Position& at = info.param.press;
                             return "Column" + std::to_string(at.column) + "Row" +
                                    std::to_string(at.row);
                         });

// The cells hold 0 while the blocks show b mod 100 and the target is 0: only blocks 0 and 100
// show numbers that add up to it, and block 100 lies in column 6.
TEST(PressBeforeFirstGameTest, NoTwoPressesEraseAnything) {
    NullGameView view;
    ScriptedRandom random;
    ManualTimeOfDay time;
    for (int first = 0; first < blockCount; ++first) {
        for (int second = 0; second < blockCount; ++second) {
            // A new game for each of the 120 * 120 pairs, so that no selection is carried over
            // from the pair before.
            Game game(view, random, time);
            game.pressBlock(first);
            game.pressBlock(second);
            ASSERT_EQ(game.state.moveNo, 1) << first << " then " << second;
            ASSERT_EQ(game.state.board, Board{}) << first << " then " << second;
        }
    }
}

TEST_F(PressBlockTest, PressingOneBlockTwiceDropsTheSelection) {
    // Block 0 holds 1 and the target is 2, so the number would add up with itself; what prevents
    // an erasure is that both presses name the same block.
    load(beginner, opSum, 2, {{1, 1}, {1}});
    // Set by hand so that the second press has two different underlines to take away, which the
    // expected requests name before the font goes back to 14.
    game.state.hintFirst = 1;
    game.state.hintSecond = 15;
    press(0, 0);
    press(0, 0);
    EXPECT_EQ(view.take(), (std::vector<std::string>{"font 0 17", "underline 1 off",
                                                     "underline 15 off", "font 0 14"}));
    EXPECT_EQ(game.state.pressCount, 0);
    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.state.board, game.state.startBoard);
    EXPECT_EQ(game.state.moveLog, MoveLog{});
}

struct GeometryCase {
    const char* name;
    Position first;
    Position second;
    bool erases;
};

std::ostream& operator<<(std::ostream& out, const GeometryCase& c) { return out << c.name; }

class PairGeometryTest : public GameFixture, public ::testing::WithParamInterface<GeometryCase> {};

// Every block holds 1 and the target is 和 2, so only the geometry decides.
TEST_P(PairGeometryTest, SameColumnSameRowOrTouchingDiagonally) {
    const GeometryCase& c = GetParam();
    // 6 columns of 11 blocks make 66, and one erased pair leaves 64.
    load(intermediate, opSum, 2, std::vector<Column>(6, Column(11, 1)));
    press(c.first.column, c.first.row);
    press(c.second.column, c.second.row);
    EXPECT_EQ(game.state.moveNo, c.erases ? 2 : 1);
    EXPECT_EQ(blocksLeft(), c.erases ? 64 : 66);
}

// In a shared column or row any distance will do, with blocks in between or not. Otherwise both
// column and row must differ by exactly 1: {1, 1} with {2, 2} passes, while {1, 1} with {2, 3} is
// two rows apart and fails.
INSTANTIATE_TEST_SUITE_P(
    Geometry, PairGeometryTest,
    ::testing::Values(GeometryCase{"ColumnNeighbours", {2, 3}, {2, 4}, true},
                      GeometryCase{"ColumnWithBlocksBetween", {2, 0}, {2, 10}, true},
                      GeometryCase{"RowWithBlocksBetween", {0, 5}, {5, 5}, true},
                      GeometryCase{"UpRight", {1, 1}, {2, 2}, true},
                      GeometryCase{"DownRight", {1, 2}, {2, 1}, true},
                      GeometryCase{"UpLeft", {3, 3}, {2, 4}, true},
                      GeometryCase{"DownLeft", {3, 3}, {2, 2}, true},
                      GeometryCase{"OneColumnTwoRows", {1, 1}, {2, 3}, false},
                      GeometryCase{"TwoColumnsOneRow", {1, 1}, {3, 2}, false},
                      GeometryCase{"TwoApartDiagonally", {1, 1}, {3, 3}, false},
                      GeometryCase{"SameBlock", {2, 2}, {2, 2}, false}),
    CaseName{});

struct OrderCase {
    const char* name;
    Operation operation;
    int target;
    int first;
    int second;
    bool erases;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c) { return out << c.name; }

class PressOrderTest : public GameFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PressOrderTest, DifferenceAndQuotientNeedTheirFirstNumberFirst) {
    const OrderCase& c = GetParam();
    // The 50 is there to be left over. Clearing the whole board would set moveNo back to 1, and an
    // erasure could no longer be told from a refused pair by that number.
    load(beginner, opSum, c.target, {{c.first}, {c.second}, {50}});
    game.settings.operation = c.operation;
    press(0, 0);
    press(1, 0);
    EXPECT_EQ(blocksLeft(), c.erases ? 1 : 3);
    EXPECT_EQ(game.state.moveNo, c.erases ? 2 : 1);
}

// With target 3, pressing 5 then 2 gives 5 - 2 = 3, but 2 then 5 gives -3. For the quotient -4, 12
// then -3 passes because -4 * -3 = 12.
INSTANTIATE_TEST_SUITE_P(
    Order, PressOrderTest,
    ::testing::Values(OrderCase{"SumOneWay", opSum, 5, 2, 3, true},
                      OrderCase{"SumOtherWay", opSum, 5, 3, 2, true},
                      OrderCase{"SumWrong", opSum, 5, 2, 2, false},
                      OrderCase{"DifferenceMinuendFirst", opDifference, 3, 5, 2, true},
                      OrderCase{"DifferenceSubtrahendFirst", opDifference, 3, 2, 5, false},
                      OrderCase{"ProductOneWay", opProduct, -6, 2, -3, true},
                      OrderCase{"ProductOtherWay", opProduct, -6, -3, 2, true},
                      OrderCase{"QuotientDividendFirst", opQuotient, -4, 12, -3, true},
                      OrderCase{"QuotientDivisorFirst", opQuotient, -4, -3, 12, false}),
    CaseName{});

struct MoveCase {
    const char* name;
    LevelIndex level;
    int target;  // 和
    std::vector<Column> before;
    Position first;
    Position second;
    // Block and number of one cell, block and number of the other, then up to two closed columns
    // counted from 1, with 0 for none. Two blocks of one column are logged upper first, whatever
    // the press order. A column is counted where it stands when it closes: if columns 1 and 3
    // empty, the first closes as 2, the other has by then moved to index 2 and closes as 3.
    std::array<std::int16_t, moveLogColumns> logged;
    std::vector<Column> after;
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) { return out << c.name; }

class MoveTest : public GameFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, ErasesLogsAndIsTakenBackExactly) {
    const MoveCase& c = GetParam();
    load(c.level, opSum, c.target, c.before);
    press(c.first.column, c.first.row);
    press(c.second.column, c.second.row);
    ASSERT_EQ(game.state.moveNo, 2);
    // moveNo starts at 1 and names the entry the next move will fill, so the first move is in
    // entry 1.
    EXPECT_EQ(game.state.moveLog[1], c.logged);
    EXPECT_EQ(game.state.board, boardOf(c.after));

    game.undoMove();
    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.state.board, boardOf(c.before));
    auto kept = c.logged;
    // An undo clears the two closed columns of the entry but leaves its blocks and numbers in
    // place.
    kept[4] = kept[5] = 0;
    EXPECT_EQ(game.state.moveLog[1], kept);
}

// Columns that the case leaves out stand empty beyond the others and get "closed" again by a
// move that empties a column before them: the log then names them too (see the last cases).
// clang-format off
const MoveCase moveCases[] = {
    {"LowerPressedFirstIsLoggedSecond", beginner, 5, {{1, 20, 21, 4, 22}, {23}, {24}, {25}},
     {0, 0}, {0, 3}, {3, 4, 0, 1, 0, 0}, {{20, 21, 22}, {23}, {24}, {25}}},
    {"TopCellOfTheBoard", beginner, 5, {{1, 20, 21, 22, 23, 24, 4}, {25}, {26}, {27}},
     {0, 6}, {0, 0}, {6, 4, 0, 1, 0, 0}, {{20, 21, 22, 23, 24}, {25}, {26}, {27}}},
    {"DiagonalPressedFirstFromTheRight", beginner, 5, {{20, 2}, {3, 21}, {22}, {23}},
     {1, 0}, {0, 1}, {15, 3, 1, 2, 0, 0}, {{20}, {21}, {22}, {23}}},
    {"FirstColumnCloses", beginner, 5, {{2, 3}, {11}, {12}, {13}},
     {0, 0}, {0, 1}, {1, 3, 0, 2, 1, 0}, {{11}, {12}, {13}}},
    {"TwoColumnsCloseCountedWhereTheyStood", intermediate, 5, {{10}, {2}, {11}, {3}, {12}},
     {1, 0}, {3, 0}, {15, 2, 45, 3, 2, 3}, {{10}, {11}, {12}}},
    {"TwoNeighbourColumnsClose", beginner, 5, {{2}, {3}, {10}, {11}},
     {0, 0}, {1, 0}, {0, 2, 15, 3, 1, 1}, {{10}, {11}}},
    {"LastColumnOfTheBoardEmptiesWithoutClosing", beginner, 5, {{10}, {11}, {12}, {2, 3}},
     {3, 0}, {3, 1}, {46, 3, 45, 2, 0, 0}, {{10}, {11}, {12}}},
    {"FullExpertBoardColumnFallsFromTheSpareRow", expert, 4,
     std::vector<Column>(8, Column(15, 2)), {7, 14}, {7, 13}, {119, 2, 118, 2, 0, 0},
     {Column(15, 2), Column(15, 2), Column(15, 2), Column(15, 2), Column(15, 2), Column(15, 2),
      Column(15, 2), Column(13, 2)}},
    {"RightmostBlocksWithAnEmptyColumnBeyond", beginner, 5, {{10}, {2, 3}},
     {1, 0}, {1, 1}, {16, 3, 15, 2, 2, 2}, {{10}}},
    {"EmptyColumnBehindAClosedOneIsLoggedToo", beginner, 5, {{2, 3}, {10}, {11}},
     {0, 1}, {0, 0}, {1, 3, 0, 2, 1, 3}, {{10}, {11}}},
    {"AMoveThatEmptiesNoColumnLogsTheEmptyOnesBehind", beginner, 5, {{2, 10}, {3, 11}},
     {0, 0}, {1, 0}, {0, 2, 15, 3, 3, 3}, {{10}, {11}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Moves, MoveTest, ::testing::ValuesIn(moveCases), CaseName{});

TEST_F(PressBlockTest, AnErasureRefreshesTheBoardThenSearchesThenFocusesTheStartButton) {
    // 1 and 4 go, the 2 above them falls to block 0, and with the 3 in block 15 it forms the next
    // pair, which is the hint expected at the end.
    load(beginner, opSum, 5, {{1, 4, 2}, {3}});
    press(0, 0);
    press(0, 1);
    std::vector<std::string> want{"font 0 17", "underline 0 off", "font 0 14", "show 0",
                                  "caption 0 [ 2]"};
    for (int r = 1; r < 7; ++r) {
        want.push_back("hide " + std::to_string(r));
    }
    want.push_back("show 15");
    want.push_back("caption 15 [ 3]");
    // The remaining rows of columns 1 to 3. With the requests above, each of the 28 cells of the
    // level is shown or hidden once, column by column from the bottom, even if it was hidden
    // already.
    for (int b : {16, 17, 18, 19, 20, 21, 30, 31, 32, 33, 34, 35, 36, 45, 46, 47, 48, 49, 50, 51}) {
        want.push_back("hide " + std::to_string(b));
    }
    want.push_back("focus Command1");
    EXPECT_EQ(view.take(), want);
    EXPECT_EQ(game.state.hintFirst, 0);
    EXPECT_EQ(game.state.hintSecond, 15);
}

// The board of ScriptedDrawsDealOneExactBeginnerBoard: row r holds v, 5 - v, v, 5 - v.
void scriptBeginnerBoard(ScriptedRandom& random) {
    random.push(0.0);
    random.push(0.5);
    random.push(0.9);
    // One pair of draws for each of the 4 * 7 cells. Scaled by those sizes, i = 5 gives 0.25 * 4 =
    // 1 and 1.5 / 7 * 7 = 1.5, so column 1 and row 1; the added 0.5 keeps the row draw clear of
    // the border between two rows.
    for (int i = 0; i < 28; ++i) {
        random.push((i % 4) / 4.0);
        random.push((i / 4 + 0.5) / 7.0);
    }
    // A deal that draws too often must end rather than hit the taken cell (0, 0) forever.
    SeededRandom tail(9);
    for (int i = 0; i < 20000; ++i) {
        random.push(tail.next());
    }
}

TEST_F(PressBlockTest, AFirstBlockChosenBeforeANewGameCompletesAPairInIt) {
    press(0, 0);
    scriptBeginnerBoard(random);
    game.startGame();
    // startGame keeps a pending first press, and its block stays enlarged on the new board.
    EXPECT_EQ(game.state.pressCount, 1);
    EXPECT_EQ(view.block(0).fontPoints, 17.0);

    press(1, 0);  // -5 and 10
    EXPECT_EQ(game.state.moveNo, 2);
    EXPECT_EQ(game.state.moveLog[1][1], -5);
    EXPECT_EQ(game.state.moveLog[1][3], 10);
}

TEST_F(PressBlockTest, AFirstBlockLeftOutsideASmallerNewBoardNeverErases) {
    load(expert, opSum, 5, std::vector<Column>(8, Column{10}));
    press(7, 0);  // shows 10
    // The smaller level has columns 0 to 3, so the chosen block 105, in column 7, lies outside the
    // new board. It is hidden but goes on showing 10.
    game.settings.applyLevel(beginner);
    scriptBeginnerBoard(random);
    game.startGame();
    EXPECT_FALSE(view.block(105).visible);
    ASSERT_EQ(game.shownNumber(105), 10);
    const Board dealt = game.state.board;
    view.take();

    press(0, 0);  // shows -5: 10 + -5 is the target, in the same row, but block 105 has no cell
    EXPECT_EQ(view.take(), (std::vector<std::string>{"underline 0 off", "font 105 14"}));
    EXPECT_EQ(game.state.pressCount, 0);
    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.state.board, dealt);
    EXPECT_EQ(game.state.moveLog, MoveLog{});
}

TEST_F(PressBlockTest, AFirstBlockEmptiedByAnUndoNeverErases) {
    // Erasing 2 and 3 empties column 0, so the four blocks of column 1 move into it and the last 2
    // lands in block 3. The undo moves them back, which leaves the chosen block without a cell.
    load(beginner, opSum, 5, {{2, 3}, {20, 21, 22, 2}});
    press(0, 0);
    press(0, 1);  // column 0 closes; stuck afterwards
    ASSERT_EQ(cell(0, 3), 2);
    press(0, 3);
    game.undoMove();  // column 0 is back with two blocks; block 3 hides but still shows 2
    ASSERT_EQ(cell(0, 3), emptyCell);
    ASSERT_FALSE(view.block(3).visible);
    ASSERT_EQ(game.shownNumber(3), 2);
    ASSERT_EQ(game.state.pressCount, 1);
    // Copied after the undo, because the undo itself changes the log entry; the refused pair must
    // leave it as it is here.
    const MoveLog log = game.state.moveLog;
    view.take();

    press(0, 1);  // shows 3, same column: it would pass on the numbers alone
    EXPECT_EQ(view.take(), (std::vector<std::string>{"underline 0 off", "font 3 14"}));
    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.state.board, boardOf({{2, 3}, {20, 21, 22, 2}}));
    EXPECT_EQ(game.state.moveLog, log);
}

TEST_F(PressBlockTest, AFirstBlockPendingThroughAnUndoCompletesWithWhatItShowsThen) {
    load(beginner, opSum, 5, {{1, 4, 20}, {3, 21}});
    press(0, 0);
    press(0, 1);      // 1 and 4; column 0 holds 20 now
    // The selection remembers the block, not its number. After the undo block 0 shows 1 again, so
    // the next press adds 1 + 4 = 5; the 20 seen when choosing would give 24 and erase nothing.
    press(0, 0);      // 20 chosen
    game.undoMove();  // 1 is back at (0, 0)
    EXPECT_EQ(game.state.pressCount, 1);
    EXPECT_EQ(view.block(0).fontPoints, 17.0);

    press(0, 1);  // 1 + 4
    EXPECT_EQ(game.state.moveNo, 2);
    EXPECT_EQ(game.state.moveLog[1][1], 4);  // the upper block goes first
    EXPECT_EQ(game.state.moveLog[1][3], 1);
    EXPECT_EQ(game.state.board, boardOf({{20}, {3, 21}}));
}

}  // namespace
}  // namespace pelizo::testing
