// Benchmarks of the rules with the do-nothing window side: dealing an 上級 board, and one whole
// 上級 game played through pressBlock (which runs checkBoard after every pair).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>

#include "game.h"
#include "manualtimeofday.h"
#include "seededrandom.h"

namespace {

using pelizo::Game;
using pelizo::NullGameView;
using pelizo::testing::ManualTimeOfDay;
using pelizo::testing::SeededRandom;

constexpr int expertLevel = 3;

void setExpertSum(Game& game) {
    game.settings.applyLevel(expertLevel);
    game.settings.operation = pelizo::opSum;
    game.settings.digits = 1;
}

// Follows the hint of the last search until the board is cleared or stuck; 和 takes either
// order. The first search runs by hand, since dealing a board runs none.
bool playByHints(Game& game) {
    game.checkBoard();
    while (game.state.hintSecond != -1) {
        game.pressBlock(game.state.hintFirst);
        game.pressBlock(game.state.hintSecond);
        if (game.state.moveNo == 1) {
            return true;  // cleared; the hint keeps its last pair then
        }
    }
    return false;
}

void BM_StartGameExpert(benchmark::State& state) {
    NullGameView view;
    SeededRandom random(7);
    ManualTimeOfDay time;
    Game game(view, random, time);
    setExpertSum(game);
    for (auto _ : state) {
        game.startGame();
        benchmark::DoNotOptimize(game.state.board);
    }
}
BENCHMARK(BM_StartGameExpert);

// A dealt board that the hints play to the end, so that every iteration is a full game of 60
// moves; each iteration plays it on a fresh copy.
void BM_WholeExpertGame(benchmark::State& state) {
    NullGameView view;
    SeededRandom random;
    ManualTimeOfDay time;
    Game dealt(view, random, time);
    setExpertSum(dealt);
    std::uint64_t seed = 1;
    for (;; ++seed) {
        random.reseed(seed);
        dealt.startGame();
        Game trial = dealt;
        if (playByHints(trial)) {
            break;
        }
    }
    state.counters["seed"] = static_cast<double>(seed);
    for (auto _ : state) {
        Game game = dealt;
        if (!playByHints(game)) {
            throw std::logic_error("the chosen board did not clear");
        }
        benchmark::DoNotOptimize(game.state.moveLog);
    }
}
BENCHMARK(BM_WholeExpertGame);

}  // namespace

BENCHMARK_MAIN();
