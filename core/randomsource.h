// Where random numbers come from, so that tests can script every draw.
#pragma once

#include <cstdint>
#include <random>

namespace pelizo {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniform number in [0, 1); never 1.0.
    virtual double next() = 0;
};

// The program's one generator, seeded once from the clock when it is made.
class ClockSeededRandom final : public RandomSource {
  public:
    ClockSeededRandom();
    double next() override;

  private:
    std::mt19937_64 engine_;
};

}  // namespace pelizo
