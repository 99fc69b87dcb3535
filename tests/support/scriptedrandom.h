// A random source for tests: hands out scripted draws in order, then a fallback value.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>

#include "randomsource.h"

namespace pelizo::testing {

class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}

    void push(double draw) { draws_.push_back(draw); }
    double next() override {
        ++taken_;
        if (draws_.empty()) {
            ++overdrawn_;
            return fallback;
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
    std::size_t taken_ = 0;
    std::size_t overdrawn_ = 0;
};

}  // namespace pelizo::testing
