// How numbers and times read on screen.
#include "texts.h"

#include <cmath>
#include <cstdio>

namespace pelizo {

std::string numberText(int value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string timeText(std::int32_t seconds) {
    const std::int32_t minutesTotal = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(minutesTotal / 60),
                  static_cast<int>(minutesTotal % 60), static_cast<int>(seconds % 60));
    return text;
}

std::int64_t roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace pelizo
