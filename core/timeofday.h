// Where the time of day and the steady time come from, so that tests can script both clocks.
#pragma once

namespace pelizo {

inline constexpr double secondsPerDay = 86400.0;

class TimeOfDay {
  public:
    virtual ~TimeOfDay() = default;
    // Seconds since local midnight, with a fraction: what the wall clock shows.
    virtual double secondsSinceMidnight() = 0;
    // Seconds from a fixed point, with a fraction, that no setting of the wall clock, no time
    // synchronisation and no midnight moves: what the game measures its time with.
    virtual double monotonicSeconds() = 0;
};

class LocalTimeOfDay final : public TimeOfDay {
  public:
    double secondsSinceMidnight() override;
    double monotonicSeconds() override;
};

}  // namespace pelizo
