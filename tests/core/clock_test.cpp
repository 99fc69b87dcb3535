// The game clock: the start time taken by a new game and the figure of each tick.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "casename.h"
#include "gamefixture.h"

namespace pelizo::testing {
namespace {

// Drives startGame and clockTick with hand-set times and compares the game state and the window
// requests with tables. The start is the time of day rounded to a whole second, halves going to
// the even one, and a tick rounds the time passed since then in the same way. One suite sets the
// time of day outright, the next shifts the wall clock between ticks, and the last test puts in a
// clock that notes when it is read. Draws are queued before startGame because dealing the board
// uses them.
struct TickCase {
    const char* name;
    double startAt;
    double tickAt;
    int startTime;
    int elapsed;
    std::string caption;
};

std::ostream& operator<<(std::ostream& out, const TickCase& c) { return out << c.name; }

class ClockTickTest : public GameFixture, public ::testing::WithParamInterface<TickCase> {};

TEST_P(ClockTickTest, CountsWholeSecondsFromTheRoundedStart) {
    const TickCase& c = GetParam();
    queueDraws(1);
    time.now = c.startAt;
    game.startGame();
    EXPECT_EQ(game.state.startTime, c.startTime);

    // Drops what startGame requested, so the comparison below sees the caption of the tick alone.
    view.take();
    time.now = c.tickAt;
    game.clockTick();
    EXPECT_EQ(game.state.elapsedSeconds, c.elapsed);
    EXPECT_EQ(view.take(), std::vector<std::string>{"clock [" + c.caption + "]"});
}

// AcrossMidnight reads 5.0 after a start at 86390, and 5 + 86400 - 86390 gives 15. In StartHalfUp
// the start 36001.5 becomes 36002, so a tick at the same moment lies at -0.5 and still counts as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Ticks, ClockTickTest,
    ::testing::Values(
        TickCase{"FiveSeconds", 36000.4, 36005.3, 36000, 5, "Time: 0:00:05"},
        TickCase{"TwoAndAHalfToEven", 100.0, 102.5, 100, 2, "Time: 0:00:02"},
        TickCase{"ThreeAndAHalfToEven", 100.0, 103.5, 100, 4, "Time: 0:00:04"},
        TickCase{"StartHalfDown", 36000.5, 36000.5, 36000, 0, "Time: 0:00:00"},
        TickCase{"StartHalfUp", 36001.5, 36001.5, 36002, 0, "Time: 0:00:00"},
        TickCase{"SmallNegativeIsZero", 36000.6, 36000.7, 36001, 0, "Time: 0:00:00"},
        TickCase{"HalfSecondBeforeStartIsZero", 36001.0, 36000.5, 36001, 0, "Time: 0:00:00"},
        TickCase{"HourMinutesSeconds", 0.0, 3725.2, 0, 3725, "Time: 1:02:05"},
        TickCase{"AcrossMidnight", 86390.0, 5.0, 86390, 15, "Time: 0:00:15"},
        TickCase{"StartRoundedUpToMidnight", 86399.7, 0.2, 86400, 0, "Time: 0:00:00"},
        TickCase{"LongAcrossMidnight", 79200.0, 7200.0, 79200, 14400, "Time: 4:00:00"}),
    CaseName{});

// --- the wall clock set during a game ---

// The wall clock is set by `step` (seconds, negative: back), then `advance` seconds pass and
// the clock ticks.
struct Moment {
    double step;
    double advance;
    // Total since the start, not the length of this moment: {0, 3, 3} followed by {-5, 1, 4} adds
    // 3 and 1 and leaves the step of -5 out.
    int elapsed;
};

struct StepCase {
    const char* name;
    double startAt;
    int startTime;
    std::vector<Moment> moments;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.name; }

class WallClockSetTest : public GameFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(WallClockSetTest, TheFigureFollowsOnlyTheTimeThatPassed) {
    const StepCase& c = GetParam();
    queueDraws(1);
    time.now = c.startAt;
    game.startGame();
    EXPECT_EQ(game.state.startTime, c.startTime);
    for (std::size_t i = 0; i < c.moments.size(); ++i) {
        time.stepWallClock(c.moments[i].step);
        time.advance(c.moments[i].advance);
        game.clockTick();
        EXPECT_EQ(game.state.elapsedSeconds, c.moments[i].elapsed) << "tick " << i;
    }
}

// SetBackAcrossMidnight starts at 10, reaches 30 after 20 seconds and is then set back 60, into
// the day before; the 2 seconds that follow must give 22.
INSTANTIATE_TEST_SUITE_P(
    Steps, WallClockSetTest,
    ::testing::Values(
        StepCase{"SetBackFiveSecondsEarly", 36000.4, 36000, {{0, 3, 3}, {-5, 1, 4}, {0, 1, 5}}},
        StepCase{"SetForwardAnHour", 36000.0, 36000, {{0, 10, 10}, {3600, 5, 15}}},
        StepCase{"SetBackAcrossMidnight", 10.0, 10, {{0, 20, 20}, {-60, 2, 22}}},
        StepCase{"SetForwardAcrossMidnight", 86000.0, 86000, {{0, 100, 100}, {1000, 50, 150}}},
        StepCase{"MidnightPasses", 86390.0, 86390, {{0, 9, 9}, {0, 6, 15}, {0, 3600, 3615}}},
        StepCase{
            "SetBackAndForwardAgain", 36000.0, 36000, {{0, 30, 30}, {-300, 30, 60}, {300, 1, 61}}},
        StepCase{"SetBackRightAfterTheStart", 36000.6, 36001, {{-10, 0.1, 0}, {0, 1.0, 1}}},
        StepCase{"SetBackADay", 50000.0, 50000, {{-43000, 7, 7}, {43000, 7, 14}}}),
    CaseName{});

// Asks for the time of day and notes how many requests the window side had seen by then.
class ProbingTimeOfDay final : public TimeOfDay {
  public:
    explicit ProbingTimeOfDay(const RecordingView& view) : view_(view) {}
    double secondsSinceMidnight() override {
        // Each reading overwrites the count, so after startGame it belongs to the last reading.
        requestsBefore = view_.requests.size();
        return 500.4;
    }
    double monotonicSeconds() override { return 7.0; }
    std::size_t requestsBefore = 0;

  private:
    const RecordingView& view_;
};

using ClockTest = GameFixture;

TEST_F(ClockTest, StartGameStartsTheClockFirstAndTakesTheStartTimeAfterShowingTheBoard) {
    queueDraws(2);
    ProbingTimeOfDay probe(view);
    Game probed(view, random, probe);
    // A marker that no fresh game would hold, to show that startGame leaves the figure alone.
    probed.state.elapsedSeconds = 77;
    probed.startGame();
    ASSERT_FALSE(view.requests.empty());
    EXPECT_EQ(view.requests.front(), "startClock");
    // Equal counts mean that no request followed the last reading of the time. A clock that was
    // not read would leave 0 here and fail, since the list is known not to be empty.
    EXPECT_EQ(probe.requestsBefore, view.requests.size());
    EXPECT_EQ(probed.state.startTime, 500);
    // Only the next tick overwrites it.
    EXPECT_EQ(probed.state.elapsedSeconds, 77);
}

}  // namespace
}  // namespace pelizo::testing
