// The player's aids: taking back a move, playing the board again, the hint, and the clock
// around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "casename.h"
#include "gamefixture.h"

namespace pelizo::testing {
namespace {

class AidsTest : public GameFixture {
  protected:
    // The window's timer calls the tick only while the clock runs.
    void tickAt(double now) {
        // The time moves on even while the clock stands, so a replay or a later tick meets the new
        // time.
        time.now = now;
        if (view.clockRunning) {
            game.clockTick();
        }
    }
    static bool contains(const std::vector<std::string>& requests, const std::string& request) {
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    }
};

TEST_F(AidsTest, RefreshTouchesTheActiveBoardOnly) {
    // Column 0 holds ten 1s as blocks 0 to 9, column 1 a 0 and a 2 as blocks 15 and 16. The next
    // column starts 15 blocks on, although only ten rows are in play here: blocks 10 to 14 and
    // those from 25 on get no request.
    load(practice, opSum, 5, {Column(10, 1), {0, 2}});
    game.refreshBlocks();
    std::vector<std::string> want;
    for (int b = 0; b < 10; ++b) {
        want.push_back("show " + std::to_string(b));
        want.push_back("caption " + std::to_string(b) + " [ 1]");
    }
    want.insert(want.end(), {"show 15", "caption 15 [ 0]", "show 16", "caption 16 [ 2]"});
    for (int b = 17; b < 25; ++b) {
        want.push_back("hide " + std::to_string(b));
    }
    EXPECT_EQ(view.take(), want);
}

TEST_F(AidsTest, UndoAtTheFirstMoveChangesNothing) {
    load(beginner, opSum, 5, {{2, 3}});
    // A pair is planted so that an undo which drops the hint, as it does after a real move, would
    // show as a hintSecond of -1.
    game.state.hintFirst = 1;
    game.state.hintSecond = 0;
    game.undoMove();
    EXPECT_TRUE(view.take().empty());
    EXPECT_EQ(game.state.hintSecond, 0);
    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.state.board, game.state.startBoard);
}

TEST_F(AidsTest, UndoRemovesTheHintMarksThenRefreshesAndRunsNoSearch) {
    load(beginner, opSum, 5, {{1, 4, 2}, {3}});
    // Values the presses would not produce, to show that the undo leaves both fields alone.
    game.state.searchUsed = 1;
    game.state.startTime = 123;
    press(0, 0);
    press(0, 1);
    // 1 + 4 is erased, 2 drops to block 0 and makes 5 with the 3 in block 15: the search has
    // stored the pair 0 and 15.
    ASSERT_EQ(game.state.hintSecond, 15);
    view.take();

    game.undoMove();
    // The marks go first, then the whole board of four columns and seven rows is drawn again:
    // blocks 0 to 6, 15 to 21, 30 to 36 and 45 to 51.
    std::vector<std::string> want{"underline 0 off", "underline 15 off", "show 0",
                                  "caption 0 [ 1]",  "show 1",           "caption 1 [ 4]",
                                  "show 2",          "caption 2 [ 2]"};
    for (int b : {3, 4, 5, 6}) {
        want.push_back("hide " + std::to_string(b));
    }
    want.push_back("show 15");
    want.push_back("caption 15 [ 3]");
    for (int b : {16, 17, 18, 19, 20, 21, 30, 31, 32, 33, 34, 35, 36, 45, 46, 47, 48, 49, 50, 51}) {
        want.push_back("hide " + std::to_string(b));
    }
    EXPECT_EQ(view.take(), want);
    // hintSecond alone tells that there is no pair; hintFirst keeps its old value.
    EXPECT_EQ(game.state.hintSecond, -1);
    EXPECT_EQ(game.state.hintFirst, 0);
    EXPECT_EQ(game.state.searchUsed, 1);
    EXPECT_EQ(game.state.startTime, 123);
    EXPECT_EQ(game.state.board, game.state.startBoard);
    // What the undo put back, as the blocks stood before the move: the upper block first.
    EXPECT_EQ(game.lastUndone, (BlockPair{1, 4, 0, 1}));

    game.showHint();  // a pair exists, but no search ran since
    EXPECT_TRUE(view.take().empty());
}

// The pair the hint marks is named as the search found it, with the numbers the blocks show.
TEST_F(AidsTest, TheHintPairNamesTheBlocksTheSearchFound) {
    load(beginner, opSum, 5, {{1, 4, 2}, {3}});
    press(0, 0);
    press(0, 1);
    ASSERT_TRUE(game.hintAvailable());
    EXPECT_EQ(game.hintPair(), (BlockPair{0, 2, 15, 3}));
}

TEST_F(AidsTest, ReplayShowsTheDealtBoardAndRunsTheClockOnFromTheFirstStart) {
    load(beginner, opSum, 5, {{1, 4, 2}, {3}});
    game.state.startTime = 1000;
    press(0, 0);
    press(0, 1);
    press(0, 0);  // a pending first click
    game.state.searchUsed = 1;
    // With the clock stopped, the startClock at the end of the requests and the running tick below
    // can only come from the replay.
    view.stopClock();
    view.take();

    game.replayBoard();
    std::vector<std::string> want;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 7; ++r) {
            const int b = blockIndex(c, r);
            const std::int16_t value = game.state.startBoard.at(c, r);
            if (value == emptyCell) {
                want.push_back("hide " + std::to_string(b));
            } else {
                want.push_back("show " + std::to_string(b));
                want.push_back("caption " + std::to_string(b) + " [" + numberText(value) + "]");
            }
        }
    }
    want.push_back("startClock");
    EXPECT_EQ(view.take(), want);
    EXPECT_EQ(game.state.board, game.state.startBoard);
    EXPECT_EQ(game.state.moveNo, 1);
    EXPECT_EQ(game.state.moveLog, MoveLog{});
    EXPECT_EQ(game.state.searchUsed, 1);
    EXPECT_EQ(game.state.hintFirst, 0);
    // The stored pair survives the replay, though showHint does not underline it then; the
    // AfterReplay case below shows that.
    EXPECT_EQ(game.state.hintSecond, 15);
    EXPECT_EQ(game.state.startTime, 1000);
    // 1042 less the first start at 1000 gives 42: the replay does not begin a new count.
    tickAt(1042.0);
    EXPECT_EQ(game.state.elapsedSeconds, 42);

    // The pending first click (0, 0) completes with the restored 1.
    press(0, 1);
    // Block 0 showed 2 when it was clicked. With that number 2 + 4 would be 6 and the move
    // refused; with the 1 put back it is 5 and counts.
    EXPECT_EQ(game.state.moveNo, 2);
    EXPECT_EQ(game.state.moveLog[1][3], 1);
}

struct HintCase {
    const char* name;
    // Brings the loaded board {{1, 4, 2}, {3, 1, 4}} (和 5) into the state under test.
    std::function<void(Game&)> setUp;
    bool shows;
};

std::ostream& operator<<(std::ostream& out, const HintCase& c) { return out << c.name; }

class ShowHintTest : public AidsTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ShowHintTest, UnderlinesTheStoredPairOnlyAfterAnErasureThatFoundIt) {
    load(beginner, opSum, 5, {{1, 4, 2}, {3, 1, 4}});
    // A stale pair that no search found. If showHint trusted the numbers alone, the fresh board
    // would underline 40 and 41.
    game.state.hintFirst = 40;
    game.state.hintSecond = 41;
    GetParam().setUp(game);
    view.take();
    // Read after setUp, so that the comparison covers showHint by itself.
    const std::int16_t searchUsed = game.state.searchUsed;

    game.showHint();
    if (GetParam().shows) {
        EXPECT_EQ(view.take(), (std::vector<std::string>{"underline 0 on", "underline 15 on"}));
        // Showing the hint is what marks the game as one in which サーチ was used; a request that
        // shows nothing leaves the flag alone.
        EXPECT_EQ(game.state.searchUsed, 1);
    } else {
        EXPECT_TRUE(view.take().empty());
        EXPECT_EQ(game.state.searchUsed, searchUsed);
    }
}

// 1 + 4 in column 0 leaves 2 beside 3; 2 + 3 then closes column 0; 1 + 4 clears the board.
void firstMove(Game& g) {
    g.pressBlock(0);
    g.pressBlock(1);
}
void secondMove(Game& g) {
    g.pressBlock(0);
    g.pressBlock(15);
}

INSTANTIATE_TEST_SUITE_P(States, ShowHintTest,
                         ::testing::Values(HintCase{"FreshBoard", [](Game&) {}, false},
                                           HintCase{"AfterAnErasure", firstMove, true},
                                           HintCase{"AfterUndo",
                                                    [](Game& g) {
                                                        firstMove(g);
                                                        secondMove(g);
                                                        // The board is back at 2 beside 3, 1, 4, where 2 + 3
                                                        // is still a pair, yet the undo has dropped what the
                                                        // search found.
                                                        g.undoMove();
                                                    },
                                                    false},
                                           HintCase{"AfterReplay",
                                                    [](Game& g) {
                                                        firstMove(g);
                                                        g.replayBoard();
                                                    },
                                                    false},
                                           HintCase{"StuckBoard",
                                                    [](Game& g) {
                                                        // With 20 and 21 in place of 3 and 4 the first move
                                                        // leaves 2, 20, 1 and 21, of which no two make 5.
                                                        g.state.board.at(1, 0) = 20;
                                                        g.state.board.at(1, 2) = 21;
                                                        firstMove(g);
                                                    },
                                                    false},
                                           HintCase{"ClearedBoard",
                                                    [](Game& g) {
                                                        firstMove(g);
                                                        secondMove(g);
                                                        firstMove(g);
                                                    },
                                                    false}),
                         CaseName{});

TEST_F(AidsTest, TheUnderlineStaysThroughReplayAndANewGameUntilTheNextCompletedSelection) {
    load(beginner, opSum, 5, {{1, 4, 2}, {3}});
    press(0, 0);
    press(0, 1);
    game.showHint();
    ASSERT_TRUE(view.block(0).underlined && view.block(15).underlined);

    game.replayBoard();
    queueDraws(7);
    game.startGame();
    EXPECT_TRUE(view.block(0).underlined);
    EXPECT_TRUE(view.block(15).underlined);
    EXPECT_EQ(game.state.hintFirst, 0);
    EXPECT_EQ(game.state.hintSecond, 15);

    // The first click of a selection leaves the marks; the second one removes them.
    press(0, 0);
    EXPECT_TRUE(view.block(0).underlined);
    press(3, 6);  // rejected or not, the marks go
    EXPECT_FALSE(view.block(0).underlined);
    EXPECT_FALSE(view.block(15).underlined);
}

// 差 3 on 9, 6, 3, 0: erasing 6 and 3 first leaves 9 and 0, which do not pair.
TEST_F(AidsTest, AStuckClockStaysStoppedThroughUndoAndLaterErasures) {
    load(beginner, opDifference, 3, {{9, 6, 3, 0}});
    game.state.startTime = 1000;
    // 10.2 seconds after the start count as 10; the fraction is dropped.
    tickAt(1010.2);
    ASSERT_EQ(game.state.elapsedSeconds, 10);

    press(0, 1);
    press(0, 2);
    ASSERT_EQ(game.lastPress.ending, GameEnd::stuck);
    // The press only reports the stuck board; this call is what stops the clock.
    game.endStuckGame();
    std::vector<std::string> requests = view.take();
    // back() on an empty list would be undefined, so an empty one ends the test here.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), "stopClock");
    // The clock is stopped, so this and the later ticks do not reach the game and the 10 seconds
    // stay.
    tickAt(1030.0);

    game.undoMove();
    tickAt(1040.0);
    press(0, 0);
    press(0, 1);  // 9 - 6
    tickAt(1050.0);
    press(0, 0);
    press(0, 1);  // 3 - 0: cleared
    requests = view.take();
    EXPECT_FALSE(contains(requests, "startClock"));
    EXPECT_EQ(game.lastPress.ending, GameEnd::clearedToRank);
    // The time of the last tick that counted, not the 50 seconds that had passed since the start.
    EXPECT_EQ(game.clearTime, 10);
}

TEST_F(AidsTest, OnlyReplayStartsAStuckClockAgain) {
    load(beginner, opDifference, 3, {{9, 6, 3, 0}});
    game.state.startTime = 1000;
    press(0, 1);
    press(0, 2);
    ASSERT_EQ(game.lastPress.ending, GameEnd::stuck);
    game.endStuckGame();
    ASSERT_FALSE(view.clockRunning);

    game.replayBoard();
    EXPECT_TRUE(view.clockRunning);
    tickAt(1100.4);
    // The count runs from the first start at 1000, so the time during which the clock stood is
    // included: 100 seconds, shown as 1:40.
    EXPECT_EQ(game.state.elapsedSeconds, 100);
    EXPECT_EQ(view.clockCaption, "Time: 0:01:40");
}

}  // namespace
}  // namespace pelizo::testing
