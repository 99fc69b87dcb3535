// A random source for the window tests: scripted draws first (a known board), then a fixed-seed
// sequence, so that any number of further games can be dealt; counts the draws taken.
#pragma once

#include <cstddef>
#include <deque>
#include <random>
#include <vector>

#include "randomsource.h"

namespace pelizo::ui::testing {

class DealingRandom final : public RandomSource {
  public:
    void script(const std::vector<double>& draws) { scripted_.assign(draws.begin(), draws.end()); }
    std::size_t taken() const { return taken_; }
    std::size_t scriptedLeft() const { return scripted_.size(); }

    double next() override {
        ++taken_;
        if (scripted_.empty()) return std::generate_canonical<double, 53>(engine_);
        const double draw = scripted_.front();
        scripted_.pop_front();
        return draw;
    }

  private:
    std::deque<double> scripted_;
    std::mt19937_64 engine_{20240601};
    std::size_t taken_ = 0;
};

}  // namespace pelizo::ui::testing
