// Where the time of day comes from, so that tests can script the clock.
#pragma once

namespace pelizo {

inline constexpr double secondsPerDay = 86400.0;

class TimeOfDay {
  public:
    virtual ~TimeOfDay() = default;
    // Seconds since local midnight, with a fraction.
    virtual double secondsSinceMidnight() = 0;
};

class LocalTimeOfDay final : public TimeOfDay {
  public:
    double secondsSinceMidnight() override;
};

}  // namespace pelizo
