// The 16 record categories of operation, digits and level.
#include "recordcategory.h"

namespace pelizo {
namespace {

bool isDigitCount(std::int16_t digits) { return digits == 1 || digits == 2; }

}  // namespace

std::int16_t categoryOf(const GameSettings& settings) {
    const std::int16_t level = settings.levelCode;
    // 0, 2, 4 for 初級, 中級, 上級: the codes grow by two from level to level. Only the ranked
    // levels have lists of their own (練習 with 積 shares 積's one list).
    const int aboveBeginner = level - levelTable[beginnerLevel].levelCode;
    switch (settings.operation) {
        case opSum:
        case opDifference:
            // 和 and 差 at 練習 would land on a negative number or on another category's list.
            if (!isRankedLevel(level) || !isDigitCount(settings.digits)) {
                return noCategory;
            }
            return static_cast<std::int16_t>((settings.digits - 1) + aboveBeginner +
                                             6 * settings.operation);
        case opProduct:
            return 12;  // one list for every level and digit count, 練習 included
        case opQuotient:
            // aboveBeginner / 2 is exact for the ranked levels; 練習 would round onto 積's list.
            if (!isRankedLevel(level)) {
                return noCategory;
            }
            return static_cast<std::int16_t>(13 + aboveBeginner / 2);
        default:
            return noCategory;
    }
}

}  // namespace pelizo
