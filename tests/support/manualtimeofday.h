// A time of day for tests: stands still until the test moves it.
#pragma once

#include "timeofday.h"

namespace pelizo::testing {

class ManualTimeOfDay final : public TimeOfDay {
  public:
    explicit ManualTimeOfDay(double seconds = 36000.0) : now(seconds) {}
    double secondsSinceMidnight() override { return now; }

    double now;
};

}  // namespace pelizo::testing
