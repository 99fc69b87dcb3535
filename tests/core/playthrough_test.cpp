// Whole games with the rules alone: many seeded boards of every level and operation, played to
// the end with pairs found by trying every two blocks, checking the board and the hint after
// every move and that taking every move back gives the dealt board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game.h"
#include "manualtimeofday.h"
#include "recordingview.h"
#include "seededrandom.h"
#include "texts.h"

namespace pelizo::testing {
namespace {

constexpr int seedsPerSetting = 40;

// Operation, row of the level table and digits of one setting the menus let a player choose.
using Setting = std::tuple<Operation, int, int>;

Operation operationOf(const Setting& setting) { return std::get<0>(setting); }
int levelOf(const Setting& setting) { return std::get<1>(setting); }
int digitsOf(const Setting& setting) { return std::get<2>(setting); }

// "SumPracticeOneDigit"; 商 and 積 have one digit count each, so it is left out.
std::string nameOf(const Setting& setting) {
    static const char* const operations[] = {"Sum", "Difference", "Product", "Quotient"};
    static const char* const levels[] = {"Practice", "Beginner", "Intermediate", "Expert"};
    std::string name = std::string(operations[operationOf(setting)]) + levels[levelOf(setting)];
    if (operationOf(setting) == opSum || operationOf(setting) == opDifference) {
        name += digitsOf(setting) == 1 ? "OneDigit" : "TwoDigits";
    }
    return name;
}

struct Press {
    int first;
    int second;
};

class PlaythroughTest : public ::testing::TestWithParam<Setting> {
  protected:
    void playOne(std::uint64_t seed);

    void expectDealtBoard() const;
    void expectSoundBoard() const;
    void expectBlocksShowTheBoard() const;
    std::vector<Press> pairsFound() const;
    Press inPressOrder(int a, int b);
    int blocksLeft() const;
    void undoAll(std::vector<Board>& before);

    RecordingView view;
    SeededRandom random;
    ManualTimeOfDay time;
    Game game{view, random, time};
    std::mt19937_64 chooser;
    int cleared = 0;
    int stuck = 0;
};

void PlaythroughTest::expectDealtBoard() const {
    const GameSettings& s = game.settings;
    const int magnitude = std::abs(game.state.target);
    if (s.operation == opProduct) {
        bool listed = false;
        for (const auto& row : game.state.productTable) {
            listed = listed || row[0] == magnitude;
        }
        EXPECT_TRUE(listed) << game.state.target;
    } else if (s.digits == 1) {
        EXPECT_TRUE(magnitude >= 1 && magnitude <= 9) << game.state.target;
    } else {
        EXPECT_TRUE(magnitude >= 11 && magnitude <= 39 && magnitude % 10 != 0) << game.state.target;
    }
    for (int c = 0; c < s.colCount; ++c) {
        for (int r = 0; r < s.rowCount; ++r) {
            const int value = game.state.board.at(c, r);
            EXPECT_TRUE(value >= -117 && value <= 96) << value;
            if (s.operation == opProduct || s.operation == opQuotient) {
                EXPECT_NE(value, 0);
            }
            EXPECT_EQ(game.state.startBoard.at(c, r), value);
        }
    }
}

// Blocks fall and columns close: the cells of a column are rows 0..k-1, the columns that hold
// any are 0..m-1; the spare lines stay empty and row -1 stays 0.
void PlaythroughTest::expectSoundBoard() const {
    const GameSettings& s = game.settings;
    const Board& board = game.state.board;
    bool columnsEnded = false;
    for (int c = 0; c < Board::columns; ++c) {
        EXPECT_EQ(board.at(c, -1), 0);
        bool rowsEnded = c >= s.colCount;
        for (int r = 0; r <= Board::highestRow; ++r) {
            rowsEnded = rowsEnded || r >= s.rowCount || board.at(c, r) == emptyCell;
            if (rowsEnded) {
                ASSERT_EQ(board.at(c, r), emptyCell) << "column " << c << ", row " << r;
            }
        }
        if (columnsEnded) {
            ASSERT_EQ(board.at(c, 0), emptyCell) << "column " << c;
        }
        columnsEnded = board.at(c, 0) == emptyCell;
    }
}

void PlaythroughTest::expectBlocksShowTheBoard() const {
    for (int c = 0; c < game.settings.colCount; ++c) {
        for (int r = 0; r < game.settings.rowCount; ++r) {
            const int b = blockIndex(c, r);
            const std::int16_t value = game.state.board.at(c, r);
            ASSERT_EQ(view.block(b).visible, value != emptyCell) << b;
            if (value != emptyCell) {
                ASSERT_EQ(game.shownNumber(b), value) << b;
                ASSERT_EQ(view.block(b).caption, numberText(value)) << b;
            }
        }
    }
}

// Whether two numbers erase with the target, in one order or the other.
bool erases(Operation operation, int target, int a, int b) {
    switch (operation) {
        case opSum:
            return a + b == target;
        case opDifference:
            return a - b == target || b - a == target;
        case opProduct:
            return a * b == target;
        default:
            return a * target == b || b * target == a;
    }
}

// Every erasable pair of the board, by trying every block against every other: in one column,
// in one row or touching diagonally, with numbers that erase. A pair is named from its lower
// block in a column and its left block otherwise, and the pairs come in the order in which the
// hint is to find them: by that block, column by column from the left and each column from the
// bottom; for one block a partner above it first, then one to its right, each nearest first,
// then the upper right and the lower right neighbour.
std::vector<Press> PlaythroughTest::pairsFound() const {
    struct Block {
        int column, row, value;
    };
    std::vector<Block> blocks;
    for (int c = 0; c < game.settings.colCount; ++c) {
        for (int r = 0; r < game.settings.rowCount; ++r) {
            if (game.state.board.at(c, r) != emptyCell) {
                blocks.push_back({c, r, game.state.board.at(c, r)});
            }
        }
    }
    const auto operation = static_cast<Operation>(game.settings.operation);
    std::vector<std::tuple<int, int, int, int>> found;  // first, direction, distance, second
    for (const Block& a : blocks) {
        for (const Block& b : blocks) {
            const int across = b.column - a.column;
            const int up = b.row - a.row;
            int direction = -1;
            if (across == 0 && up > 0) direction = 0;
            if (up == 0 && across > 0) direction = 1;
            if (across == 1 && up == 1) direction = 2;
            if (across == 1 && up == -1) direction = 3;
            if (direction >= 0 && erases(operation, game.state.target, a.value, b.value)) {
                found.emplace_back(blockIndex(a.column, a.row), direction, across + up,
                                   blockIndex(b.column, b.row));
            }
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<Press> pairs;
    for (const auto& [first, direction, distance, second] : found) {
        pairs.push_back({first, second});
    }
    return pairs;
}

// 差 wants the minuend and 商 the dividend first; 和 and 積 take either order.
Press PlaythroughTest::inPressOrder(int a, int b) {
    const int x = game.shownNumber(a);
    const int y = game.shownNumber(b);
    const int t = game.state.target;
    switch (game.settings.operation) {
        case opDifference:
            return x - y == t ? Press{a, b} : Press{b, a};
        case opQuotient:
            return t * y == x ? Press{a, b} : Press{b, a};
        default:
            return chooser() % 2 == 0 ? Press{a, b} : Press{b, a};
    }
}

int PlaythroughTest::blocksLeft() const {
    int count = 0;
    for (int c = 0; c < game.settings.colCount; ++c) {
        for (int r = 0; r < game.settings.rowCount; ++r) {
            count += game.state.board.at(c, r) != emptyCell ? 1 : 0;
        }
    }
    return count;
}

void PlaythroughTest::undoAll(std::vector<Board>& before) {
    while (!before.empty()) {
        game.undoMove();
        ASSERT_EQ(game.state.board, before.back()) << "undo to move " << game.state.moveNo;
        ASSERT_NO_FATAL_FAILURE(expectBlocksShowTheBoard());
        before.pop_back();
    }
    ASSERT_EQ(game.state.moveNo, 1);
}

void PlaythroughTest::playOne(std::uint64_t seed) {
    const Setting& setting = GetParam();
    random.reseed(seed);
    chooser.seed(seed);
    game.settings.applyLevel(levelOf(setting));
    game.settings.operation = operationOf(setting);
    game.settings.digits = static_cast<std::int16_t>(digitsOf(setting));
    game.startGame();
    const int cells = game.settings.colCount * game.settings.rowCount;
    ASSERT_EQ(blocksLeft(), cells);
    expectDealtBoard();

    std::vector<Board> before;
    std::vector<Press> moves;
    for (;;) {
        view.requests.clear();
        const std::vector<Press> pairs = pairsFound();
        if (pairs.empty() || blocksLeft() == 2) {
            break;
        }
        const Press pick = pairs[chooser() % pairs.size()];
        const Press move = inPressOrder(pick.first, pick.second);
        before.push_back(game.state.board);
        moves.push_back(move);
        game.pressBlock(move.first);
        game.pressBlock(move.second);
        // As the window does once the player has closed the box of a stuck board.
        if (game.lastPress.ending == GameEnd::stuck) game.endStuckGame();

        const int made = static_cast<int>(moves.size());
        ASSERT_EQ(game.state.moveNo, made + 1);
        ASSERT_EQ(blocksLeft(), cells - 2 * made);
        ASSERT_NO_FATAL_FAILURE(expectSoundBoard());
        ASSERT_NO_FATAL_FAILURE(expectBlocksShowTheBoard());
        const std::vector<Press> next = pairsFound();
        if (next.empty()) {
            ASSERT_EQ(game.state.hintSecond, -1);
            ASSERT_EQ(game.lastPress.ending, GameEnd::stuck);
            ASSERT_FALSE(view.clockRunning);
        } else {
            ASSERT_EQ(game.state.hintFirst, next.front().first);
            ASSERT_EQ(game.state.hintSecond, next.front().second);
        }
        // Now and then take the move back and make another one.
        if (chooser() % 10 == 0) {
            game.undoMove();
            ASSERT_EQ(game.state.board, before.back());
            ASSERT_EQ(game.state.moveNo, made);
            before.pop_back();
            moves.pop_back();
        }
    }
    const bool clears = blocksLeft() == 2 && !pairsFound().empty();

    std::vector<Board> kept = before;
    ASSERT_NO_FATAL_FAILURE(undoAll(before));
    for (int c = 0; c < game.settings.colCount; ++c) {
        for (int r = 0; r < game.settings.rowCount; ++r) {
            ASSERT_EQ(game.state.board.at(c, r), game.state.startBoard.at(c, r));
        }
    }
    ASSERT_NO_FATAL_FAILURE(expectSoundBoard());
    if (!clears) {
        ++stuck;
        return;
    }

    // The same moves again, then the last pair clears the board.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ASSERT_EQ(game.state.board, kept[i]);
        game.pressBlock(moves[i].first);
        game.pressBlock(moves[i].second);
    }
    const std::vector<Press> last = pairsFound();
    ASSERT_EQ(last.size(), 1u);
    view.requests.clear();
    const Press move = inPressOrder(last.front().first, last.front().second);
    game.pressBlock(move.first);
    game.pressBlock(move.second);
    ASSERT_EQ(blocksLeft(), 0);
    ASSERT_EQ(game.state.moveNo, 1);
    const bool ranked = levelOf(GetParam()) != 0;  // 練習, the first level, is practice only
    ASSERT_EQ(view.requests.back(), "focus Command1");
    ASSERT_EQ(view.requests[view.requests.size() - 2], "stopClock");
    ASSERT_EQ(game.lastPress.ending, ranked ? GameEnd::clearedToRank : GameEnd::cleared);
    ++cleared;
}

TEST_P(PlaythroughTest, EveryMoveKeepsTheBoardSoundAndUndoGivesTheDealtBoardBack) {
    const std::uint64_t firstSeed = 1000 + 100 * static_cast<std::uint64_t>(levelOf(GetParam()));
    for (int i = 0; i < seedsPerSetting; ++i) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
        SCOPED_TRACE("seed " + std::to_string(seed));
        playOne(seed);
        if (HasFatalFailure()) {
            return;
        }
    }
    std::printf("%s: seeds %llu..%llu, %d cleared, %d stuck\n", nameOf(GetParam()).c_str(),
                static_cast<unsigned long long>(firstSeed),
                static_cast<unsigned long long>(firstSeed + seedsPerSetting - 1), cleared, stuck);
}

// 和 and 差 at every level with either digit count, 商 only with １桁 and 積 only with ２桁 at
// 練習 and 初級: the settings the menus allow.
const auto settingName = [](const auto& info) { return nameOf(info.param); };
INSTANTIATE_TEST_SUITE_P(SumAndDifference, PlaythroughTest,
                         ::testing::Combine(::testing::Values(opSum, opDifference),
                                            ::testing::Range(0, 4), ::testing::Values(1, 2)),
                         settingName);
INSTANTIATE_TEST_SUITE_P(Quotient, PlaythroughTest,
                         ::testing::Combine(::testing::Values(opQuotient), ::testing::Range(0, 4),
                                            ::testing::Values(1)),
                         settingName);
INSTANTIATE_TEST_SUITE_P(Product, PlaythroughTest,
                         ::testing::Combine(::testing::Values(opProduct), ::testing::Range(0, 2),
                                            ::testing::Values(2)),
                         settingName);

}  // namespace
}  // namespace pelizo::testing
