// A random source for tests and benchmarks: the same draws for the same seed, on every machine.
#pragma once

#include <cstdint>
#include <random>

#include "randomsource.h"

namespace pelizo::testing {

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed = 1) : engine_(seed) {}

    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_;
};

}  // namespace pelizo::testing
