// Where random numbers come from, so that tests can script every draw.
#include "randomsource.h"

#include <chrono>

namespace pelizo {

ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

double ClockSeededRandom::next() {
    // The top 53 bits scaled by 2^-53: every double in [0, 1) on a uniform grid, never 1.0
    // (std::generate_canonical may round up to 1.0 on some standard libraries).
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace pelizo
