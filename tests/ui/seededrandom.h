// A random source for the monkey test: the game's draws follow from the seed the run prints.
#pragma once

#include <cstdint>
#include <random>

#include "randomsource.h"

namespace pelizo::ui::testing {

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    // 53 random bits scaled into [0, 1), so that 1.0 never comes out.
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_;
};

}  // namespace pelizo::ui::testing
