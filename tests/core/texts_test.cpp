// How numbers and times read on screen, and the rounding used everywhere but in random picks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "casename.h"
#include "texts.h"

namespace pelizo {
namespace {

// The value is also what a failure prints and what the test name is made from, so no two cases may
// share it.
struct NumberCase {
    int value;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << c.value; }

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, BlankBeforeZeroAndPositiveMinusBeforeNegative) {
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

// Only the sign place is reserved: " 3" and "-3" are equally long, but the text still grows with
// the digits, as in " 96" and "-117". The names go through numberName because GoogleTest accepts
// only letters, digits and underscores, which a minus sign would break.
INSTANTIATE_TEST_SUITE_P(Values, NumberTextTest,
                         ::testing::Values(NumberCase{0, " 0"}, NumberCase{3, " 3"},
                                           NumberCase{-3, "-3"}, NumberCase{96, " 96"},
                                           NumberCase{-117, "-117"}, NumberCase{99, " 99"}),
                         [](const auto& info) { return testing::numberName(info.param.value); });

struct TimeCase {
    int seconds;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const TimeCase& c) { return out << c.seconds << " s"; }

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, HoursThenTwoDigitMinutesAndSeconds) {
    EXPECT_EQ(timeText(GetParam().seconds), GetParam().text);
}

// The pairs 59 and 60, 3599 and 3600 sit on either side of a carry. 3725 is 3600 + 2 * 60 + 5,
// hence 1:02:05. Hours are not padded, so the text is one character longer from 36000 on.
INSTANTIATE_TEST_SUITE_P(Values, TimeTextTest,
                         ::testing::Values(TimeCase{0, "0:00:00"}, TimeCase{5, "0:00:05"},
                                           TimeCase{59, "0:00:59"}, TimeCase{60, "0:01:00"},
                                           TimeCase{3599, "0:59:59"}, TimeCase{3600, "1:00:00"},
                                           TimeCase{3725, "1:02:05"}, TimeCase{36000, "10:00:00"},
                                           TimeCase{86399, "23:59:59"}),
                         [](const auto& info) {
                             return testing::numberName(info.param.seconds) + "Seconds";
                         });

struct RoundCase {
    double value;
    long rounded;
};

std::ostream& operator<<(std::ostream& out, const RoundCase& c) { return out << c.value; }

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

// The halves among the cases are exact in a double, so they are true ties and not values slightly
// to one side.
TEST_P(RoundHalfEvenTest, NearestWithHalvesToEven) {
    EXPECT_EQ(roundHalfEven(GetParam().value), GetParam().rounded);
}

// 2.5 goes down to 2 and 3.5 up to 4, where rounding halves up would give 3 and 4. The large ties
// matter for clock times: 36000.5 stays at 36000, 36001.5 becomes 36002.
INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{0.5, 0},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2},
                                           RoundCase{-0.3, 0}, RoundCase{36000.5, 36000},
                                           RoundCase{36001.5, 36002}, RoundCase{4.9, 5},
                                           RoundCase{36000.4, 36000}),
                         [](const auto& info) { return testing::numberName(info.param.value); });

}  // namespace
}  // namespace pelizo
