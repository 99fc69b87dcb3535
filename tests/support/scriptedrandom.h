// A random source for tests: hands out scripted draws in order, then a fallback value or, when
// asked for, a fixed-seed sequence, so that a known board can be followed by any number of games.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

#include "randomsource.h"
#include "seededrandom.h"

namespace pelizo::testing {

class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}

    // After the script, the draws of SeededRandom(seed) instead of the fallback value.
    static ScriptedRandom seededAfterScript(std::uint64_t seed) {
        ScriptedRandom random;
        random.afterScript_.emplace(seed);
        return random;
    }

    // Replaces what is left of the script.
    void script(const std::vector<double>& draws) { draws_.assign(draws.begin(), draws.end()); }
    void push(double draw) { draws_.push_back(draw); }

    double next() override {
        ++taken_;
        if (draws_.empty()) {
            ++overdrawn_;
            return afterScript_ ? afterScript_->next() : fallback;
        }
        const double draw = draws_.front();
        draws_.pop_front();
        return draw;
    }
    std::size_t remaining() const { return draws_.size(); }
    std::size_t taken() const { return taken_; }
    // Draws asked for after the script ran out.
    std::size_t overdrawn() const { return overdrawn_; }

    double fallback = 0.0;

  private:
    std::deque<double> draws_;
    // Not std::generate_canonical: it can round up to 1.0, a column or row beyond the board.
    std::optional<SeededRandom> afterScript_;
    std::size_t taken_ = 0;
    std::size_t overdrawn_ = 0;
};

}  // namespace pelizo::testing
