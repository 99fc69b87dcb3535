// How numbers and times read on screen.
#pragma once

#include <cstdint>
#include <string>

namespace pelizo {

// Decimal digits after a blank for zero and positive numbers, after "-" for negative ones.
std::string numberText(int value);

// Whole seconds as hours without a leading zero, then two-digit minutes and seconds: "1:02:05".
std::string timeText(std::int32_t seconds);

// The nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int64_t roundHalfEven(double value);

}  // namespace pelizo
