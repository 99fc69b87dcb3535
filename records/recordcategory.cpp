// The 16 record categories of operation, digits and level.
#include "recordcategory.h"

namespace pelizo {
namespace {

// Only the three ranked levels have lists of their own; 練習 and any other code have none.
bool isRankedLevel(std::int16_t levelCode) {
    return levelCode == 3 || levelCode == 5 || levelCode == 7;
}

bool isDigitCount(std::int16_t digits) { return digits == 1 || digits == 2; }

}  // namespace

std::int16_t categoryOf(const GameSettings& settings) {
    const std::int16_t level = settings.levelCode;
    switch (settings.operation) {
        case opSum:
        case opDifference:
            // 和 and 差 at 練習 would land on a negative number or on another category's list.
            if (!isRankedLevel(level) || !isDigitCount(settings.digits)) return noCategory;
            return static_cast<std::int16_t>((settings.digits - 1) + (level - 3) +
                                             6 * settings.operation);
        case opProduct:
            return 12;  // one list for every level and digit count, 練習 included
        case opQuotient:
            // (level - 3) / 2 is exact for the ranked levels; 練習 would round onto 積's list.
            if (!isRankedLevel(level)) return noCategory;
            return static_cast<std::int16_t>(13 + (level - 3) / 2);
        default:
            return noCategory;
    }
}

}  // namespace pelizo
