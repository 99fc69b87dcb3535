// A random source for the window tests: scripted draws first (a known board), then a fixed-seed
// sequence, so that any number of further games can be dealt; counts the draws taken.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "randomsource.h"
#include "seededrandom.h"

namespace pelizo::ui::testing {

class DealingRandom final : public RandomSource {
  public:
    void script(const std::vector<double>& draws) { scripted_.assign(draws.begin(), draws.end()); }
    std::size_t taken() const { return taken_; }
    std::size_t scriptedLeft() const { return scripted_.size(); }

    double next() override {
        ++taken_;
        if (scripted_.empty()) return seeded_.next();
        const double draw = scripted_.front();
        scripted_.pop_front();
        return draw;
    }

  private:
    std::deque<double> scripted_;
    // Not std::generate_canonical: it can round up to 1.0, a column or row beyond the board.
    pelizo::testing::SeededRandom seeded_{20240601};
    std::size_t taken_ = 0;
};

}  // namespace pelizo::ui::testing
