// The player's choices of operation, level and digits: what they do to the settings, which ones
// the operation forbids, and when a new game is due; and when the aids may be used.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "casename.h"
#include "gamefixture.h"

namespace pelizo::testing {
namespace {

// Checks the rules that tie operation, level and digits together, then the conditions for replay,
// undo and hint. A choice case sets the settings before, makes one choice through the game and
// compares the settings after it with the answers returned. The allowed cases ask the same rules
// as plain questions, without changing anything. The last tests set or play a position and ask
// which aids are open. Shown is one set of the three settings, used for both sides of a choice.
struct Shown {
    int operation;
    LevelIndex level;
    int digits;
};

// Names the method of Game that a case calls; toggle stands for the digits button, which takes no
// value.
enum class Choice { operation, level, digits, toggle };

struct ChoiceCase {
    const char* name;
    Shown before;
    Choice choice;
    int value;  // the operation, the level row or the digits; unused by toggle
    Shown after;
    // True when the choice changed a setting. A forbidden choice, an unknown value and the value
    // already set all give false.
    bool newGameDue;
    bool levelForced;  // only an operation reports it
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }

class ChooseSettingsTest : public GameFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChooseSettingsTest, KeepsTheSettingsConsistentAndSaysWhetherANewGameIsDue) {
    const ChoiceCase& c = GetParam();
    // Written directly, so the starting point does not depend on the methods under test. The
    // operation is set without its rules being applied; each case must therefore name a
    // combination that the operation allows.
    game.settings.operation = static_cast<std::int16_t>(c.before.operation);
    // A level is a code, a row count and a column count, which belong together and are set by one
    // call.
    game.settings.applyLevel(c.before.level);
    game.settings.digits = static_cast<std::int16_t>(c.before.digits);

    bool newGameDue = false;
    // Stays false for level, digits and toggle, whose methods return only whether a new game is
    // due.
    bool levelForced = false;
    switch (c.choice) {
        case Choice::operation: {
            // Choosing an operation is the only choice that can change the other two settings as
            // well, so it returns two answers instead of one.
            const OperationChoice choice = game.chooseOperation(c.value);
            newGameDue = choice.newGameDue;
            levelForced = choice.levelForced;
            break;
        }
        case Choice::level:
            newGameDue = game.chooseLevel(c.value);
            break;
        case Choice::digits:
            newGameDue = game.chooseDigits(c.value);
            break;
        case Choice::toggle:
            newGameDue = game.toggleDigits();
            break;
    }

    EXPECT_EQ(game.settings.operation, c.after.operation);
    // All three level fields are compared with the same row of the table, so a level that was
    // applied only in part shows up here.
    const Level& level = levelTable[static_cast<std::size_t>(c.after.level)];
    EXPECT_EQ(game.settings.levelCode, level.levelCode);
    EXPECT_EQ(game.settings.rowCount, level.rowCount);
    EXPECT_EQ(game.settings.colCount, level.colCount);
    // The way back from the settings to the row number must agree with the fields just compared.
    EXPECT_EQ(game.levelIndex(), c.after.level);
    EXPECT_EQ(game.settings.digits, c.after.digits);
    EXPECT_EQ(newGameDue, c.newGameDue);
    EXPECT_EQ(levelForced, c.levelForced);
    // Choosing never deals: the caller starts the game once the choice is shown.
    EXPECT_EQ(random.taken(), 0u);
    EXPECT_TRUE(view.take().empty());
}

// Short names for the table below, where each row names one.
constexpr Choice op = Choice::operation;
constexpr Choice lv = Choice::level;
constexpr Choice dg = Choice::digits;
constexpr Choice tg = Choice::toggle;

// Each row reads: settings before, choice, value, settings after, new game due, level forced. 和 at
// expert with one digit shows both effects of choosing 積: expert becomes beginner and 1 becomes 2,
// so both answers are true. From beginner only the digits change, and the level is not reported as
// forced. Leaving 積 for 和 gives nothing back: two digits and the small board stay. Level 4,
// operation 4 and three digits lie outside the known values and are refused without a trace in the
// settings.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChooseSettingsTest,
    ::testing::Values(
        // 積 forces ２桁 and a small board; 商 forces １桁.
        ChoiceCase{"ProductAtExpertForcesBeginnerAndTwoDigits",
                   {opSum, expert, 1},
                   op,
                   opProduct,
                   {opProduct, beginner, 2},
                   true,
                   true},
        ChoiceCase{"ProductAtIntermediateForcesBeginner",
                   {opSum, intermediate, 2},
                   op,
                   opProduct,
                   {opProduct, beginner, 2},
                   true,
                   true},
        ChoiceCase{"ProductAtPracticeKeepsTheLevel",
                   {opSum, practice, 1},
                   op,
                   opProduct,
                   {opProduct, practice, 2},
                   true,
                   false},
        ChoiceCase{"ProductAtBeginnerKeepsTheLevel",
                   {opDifference, beginner, 1},
                   op,
                   opProduct,
                   {opProduct, beginner, 2},
                   true,
                   false},
        ChoiceCase{"QuotientTakesOneDigit",
                   {opSum, expert, 2},
                   op,
                   opQuotient,
                   {opQuotient, expert, 1},
                   true,
                   false},
        ChoiceCase{"QuotientAfterProductTakesOneDigit",
                   {opProduct, beginner, 2},
                   op,
                   opQuotient,
                   {opQuotient, beginner, 1},
                   true,
                   false},
        ChoiceCase{"SumAfterProductKeepsTwoDigitsAndTheLevel",
                   {opProduct, practice, 2},
                   op,
                   opSum,
                   {opSum, practice, 2},
                   true,
                   false},
        ChoiceCase{"DifferenceFromSum",
                   {opSum, intermediate, 1},
                   op,
                   opDifference,
                   {opDifference, intermediate, 1},
                   true,
                   false},
        // The value already set: shown again, no new game.
        ChoiceCase{"TheOperationAlreadySet",
                   {opSum, beginner, 1},
                   op,
                   opSum,
                   {opSum, beginner, 1},
                   false,
                   false},
        ChoiceCase{"ProductAgain",
                   {opProduct, beginner, 2},
                   op,
                   opProduct,
                   {opProduct, beginner, 2},
                   false,
                   false},
        ChoiceCase{"TheLevelAlreadySet",
                   {opSum, beginner, 1},
                   lv,
                   beginner,
                   {opSum, beginner, 1},
                   false,
                   false},
        ChoiceCase{
            "TheDigitsAlreadySet", {opSum, beginner, 2}, dg, 2, {opSum, beginner, 2}, false, false},
        // A level or digit count sets rows and columns together, and starts a game.
        ChoiceCase{
            "Practice", {opSum, beginner, 1}, lv, practice, {opSum, practice, 1}, true, false},
        ChoiceCase{"Expert",
                   {opDifference, beginner, 2},
                   lv,
                   expert,
                   {opDifference, expert, 2},
                   true,
                   false},
        ChoiceCase{"BeginnerUnderProduct",
                   {opProduct, practice, 2},
                   lv,
                   beginner,
                   {opProduct, beginner, 2},
                   true,
                   false},
        ChoiceCase{"TwoDigits", {opSum, beginner, 1}, dg, 2, {opSum, beginner, 2}, true, false},
        ChoiceCase{"OneDigitAfterTwo",
                   {opDifference, expert, 2},
                   dg,
                   1,
                   {opDifference, expert, 1},
                   true,
                   false},
        // What the operation forbids changes nothing.
        ChoiceCase{"IntermediateUnderProduct",
                   {opProduct, beginner, 2},
                   lv,
                   intermediate,
                   {opProduct, beginner, 2},
                   false,
                   false},
        ChoiceCase{"ExpertUnderProduct",
                   {opProduct, practice, 2},
                   lv,
                   expert,
                   {opProduct, practice, 2},
                   false,
                   false},
        ChoiceCase{"OneDigitUnderProduct",
                   {opProduct, beginner, 2},
                   dg,
                   1,
                   {opProduct, beginner, 2},
                   false,
                   false},
        ChoiceCase{"TwoDigitsUnderQuotient",
                   {opQuotient, beginner, 1},
                   dg,
                   2,
                   {opQuotient, beginner, 1},
                   false,
                   false},
        ChoiceCase{"NoSuchLevel", {opSum, beginner, 1}, lv, 4, {opSum, beginner, 1}, false, false},
        ChoiceCase{
            "NoSuchOperation", {opSum, beginner, 1}, op, 4, {opSum, beginner, 1}, false, false},
        ChoiceCase{"ThreeDigits", {opSum, beginner, 1}, dg, 3, {opSum, beginner, 1}, false, false},
        // The digits button flips under 和 and 差 only.
        ChoiceCase{
            "ToggleUnderSum", {opSum, beginner, 1}, tg, 0, {opSum, beginner, 2}, true, false},
        ChoiceCase{"ToggleBackUnderDifference",
                   {opDifference, expert, 2},
                   tg,
                   0,
                   {opDifference, expert, 1},
                   true,
                   false},
        ChoiceCase{"ToggleUnderProduct",
                   {opProduct, beginner, 2},
                   tg,
                   0,
                   {opProduct, beginner, 2},
                   false,
                   false},
        ChoiceCase{"ToggleUnderQuotient",
                   {opQuotient, intermediate, 1},
                   tg,
                   0,
                   {opQuotient, intermediate, 1},
                   false,
                   false}),
    CaseName{});

// The answers expected for one operation, whatever level and digits are set.
struct AllowedCase {
    const char* name;
    int operation;
    // Indexed by level row: practice, beginner, intermediate, expert.
    std::array<bool, 4> levels;
    std::array<bool, 2> digits;  // １桁, ２桁
};

std::ostream& operator<<(std::ostream& out, const AllowedCase& c) { return out << c.name; }

class AllowedSettingsTest : public GameFixture,
                            public ::testing::WithParamInterface<AllowedCase> {};

// What the menus enable: 中級, 上級 and １桁 go under 積, ２桁 under 商.
TEST_P(AllowedSettingsTest, FollowTheOperation) {
    const AllowedCase& c = GetParam();
    // Only the operation is set. Level and digits keep their starting values, since the answers
    // are to follow from the operation alone.
    game.settings.operation = static_cast<std::int16_t>(c.operation);
    for (int level = 0; level < 4; ++level) {
        // The level is printed with a failure, because the loop checks four of them under one test
        // name.
        EXPECT_EQ(game.levelAllowed(level), c.levels[static_cast<std::size_t>(level)]) << level;
    }
    for (int digits = 1; digits <= 2; ++digits) {
        // Digits count from 1 and the array from 0, so one digit is found at index 0.
        EXPECT_EQ(game.digitsAllowed(digits), c.digits[static_cast<std::size_t>(digits - 1)])
            << digits;
    }
    // The values just outside both ranges, 0..3 for levels and 1..2 for digits, must be refused
    // under each operation.
    EXPECT_FALSE(game.levelAllowed(-1));
    EXPECT_FALSE(game.levelAllowed(4));
    EXPECT_FALSE(game.digitsAllowed(0));
    EXPECT_FALSE(game.digitsAllowed(3));
}

// 和 and 差 forbid nothing. 積 and 商 each leave a single digit count, which is why the digits button
// has nothing to flip under them.
INSTANTIATE_TEST_SUITE_P(
    Operations, AllowedSettingsTest,
    ::testing::Values(AllowedCase{"Sum", opSum, {true, true, true, true}, {true, true}},
                      AllowedCase{
                          "Difference", opDifference, {true, true, true, true}, {true, true}},
                      AllowedCase{"Product", opProduct, {true, true, false, false}, {false, true}},
                      AllowedCase{"Quotient", opQuotient, {true, true, true, true}, {true, false}}),
    CaseName{});

// A move number and a stored pair, with the answers the three aids must give for them.
struct AidsCase {
    const char* name;
    // Number of the next move: 1 before the first erasure, 2 after it.
    int moveNo;
    // Second block of the known pair, or -1 when none is known.
    int hintSecond;
    bool replay;
    bool undo;
    bool hint;
};

std::ostream& operator<<(std::ostream& out, const AidsCase& c) { return out << c.name; }

class AidsAvailableTest : public GameFixture, public ::testing::WithParamInterface<AidsCase> {};

TEST_P(AidsAvailableTest, OnceAPairHasBeenErased) {
    const AidsCase& c = GetParam();
    // No board is loaded or played; the two numbers are written directly, so the answers can be
    // tied to them alone.
    game.state.moveNo = static_cast<std::int16_t>(c.moveNo);
    game.state.hintSecond = static_cast<std::int16_t>(c.hintSecond);
    EXPECT_EQ(game.canReplay(), c.replay);
    EXPECT_EQ(game.canUndo(), c.undo);
    // The hint needs both: a move made and a pair known. Replay and undo need only the move.
    EXPECT_EQ(game.hintAvailable(), c.hint);
}

// Before the first move nothing is open, even with a pair stored as block 15. After a move, a
// missing pair closes the hint but not replay or undo. Block 0 is a real block, so a known pair
// must be told from none by -1 and not by 0.
INSTANTIATE_TEST_SUITE_P(
    States, AidsAvailableTest,
    ::testing::Values(AidsCase{"NoMoveYet", 1, 15, false, false, false},
                      AidsCase{"NoMoveAndNoPairKnown", 1, -1, false, false, false},
                      AidsCase{"AfterAMoveWithAPairKnown", 2, 15, true, true, true},
                      AidsCase{"AfterAMoveWithNoPairKnown", 2, -1, true, true, false},
                      AidsCase{"PairKnownAsBlockZero", 5, 0, true, true, true},
                      AidsCase{"LastMoveOfTheLargestBoard", 61, 3, true, true, true}),
    CaseName{});

using AidsAfterStartTest = GameFixture;

// A new game puts the aids back to their start: nothing to take back, replay or underline.
TEST_F(AidsAfterStartTest, ANewGameTakesTheAidsAway) {
    load(beginner, opSum, 5, {{1, 4, 2}, {3, 1, 4}});
    // Erases 1 + 4 and leaves 2 beside 3, so a move has been made and a pair is known.
    press(0, 0);
    press(0, 1);
    // Makes sure that there is something to take away; otherwise the checks after the new game
    // would pass without proving anything.
    ASSERT_TRUE(game.canUndo());
    queueDraws(7);
    game.startGame();
    EXPECT_FALSE(game.canReplay());
    EXPECT_FALSE(game.canUndo());
    // A new game may leave the old pair stored, as its underline still needs it; the hint is
    // closed because no move has been made yet.
    EXPECT_FALSE(game.hintAvailable());
}

}  // namespace
}  // namespace pelizo::testing
