// A time of day for tests: both clocks stand still until the test moves them.
#pragma once

#include <cmath>

#include "timeofday.h"

namespace pelizo::testing {

// Setting `now` lets time pass until the wall clock shows that time, and the steady clock runs
// on by as much: across midnight when the new time is more than half a day earlier. A new time
// up to half a day earlier is the wall clock set back, which the steady clock does not follow
// (as it does not follow stepWallClock). The steady clock reads as the wall clock until it is
// first asked, so a test may start anywhere.
class ManualTimeOfDay final : public TimeOfDay {
  public:
    explicit ManualTimeOfDay(double seconds = 36000.0) : now(seconds) {}

    double secondsSinceMidnight() override { return now; }

    double monotonicSeconds() override {
        steady_ = asked_ ? steady_ + passed(seen_, now) : now;
        asked_ = true;
        seen_ = now;
        return steady_;
    }

    // The wall clock alone is set forward (or back, by a negative amount), as the player or a
    // time synchronisation does; no time passes.
    void stepWallClock(double seconds) {
        const double pending = asked_ ? passed(seen_, now) : 0.0;
        now = wrapped(now + seconds);
        seen_ = wrapped(now - pending);
    }

    // Time passes and the wall clock moves on with it, starting again at 0 at midnight.
    void advance(double seconds) { now = wrapped(now + seconds); }

    double now;

  private:
    static double wrapped(double seconds) {
        const double inDay = std::fmod(seconds, secondsPerDay);
        return inDay < 0 ? inDay + secondsPerDay : inDay;
    }
    static double passed(double from, double to) {
        const double difference = to - from;
        if (difference < -secondsPerDay / 2) return difference + secondsPerDay;
        return difference < 0 ? 0.0 : difference;
    }

    bool asked_ = false;
    double seen_ = 0.0;
    double steady_ = 0.0;
};

}  // namespace pelizo::testing
