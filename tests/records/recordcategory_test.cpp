// Which record category the settings of a game belong to.
#include "recordcategory.h"

#include <gtest/gtest.h>

namespace pelizo {
namespace {

struct CategoryCase {
    std::int16_t operation;
    std::int16_t digits;
    std::int16_t levelCode;
    std::int16_t expected;
};

std::ostream& operator<<(std::ostream& out, const CategoryCase& c) {
    return out << "operation " << c.operation << ", digits " << c.digits << ", level "
               << c.levelCode << " -> " << c.expected;
}

class CategoryOf : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryOf, GivesTheCategoryOfTheTable) {
    const CategoryCase& c = GetParam();
    GameSettings settings;
    settings.operation = c.operation;
    settings.digits = c.digits;
    settings.levelCode = c.levelCode;
    EXPECT_EQ(categoryOf(settings), c.expected);
}

constexpr std::int16_t beginner = 3, intermediate = 5, advanced = 7, practice = 2;

INSTANTIATE_TEST_SUITE_P(
    Categories, CategoryOf,
    ::testing::Values(
        // 和 and 差: 0..11 by operation, level and digits.
        CategoryCase{opSum, 1, beginner, 0}, CategoryCase{opSum, 2, beginner, 1},
        CategoryCase{opSum, 1, intermediate, 2}, CategoryCase{opSum, 2, intermediate, 3},
        CategoryCase{opSum, 1, advanced, 4}, CategoryCase{opSum, 2, advanced, 5},
        CategoryCase{opDifference, 1, beginner, 6}, CategoryCase{opDifference, 2, beginner, 7},
        CategoryCase{opDifference, 1, intermediate, 8},
        CategoryCase{opDifference, 2, intermediate, 9}, CategoryCase{opDifference, 1, advanced, 10},
        CategoryCase{opDifference, 2, advanced, 11},
        // 積: one list for every level and digit count.
        CategoryCase{opProduct, 2, beginner, 12}, CategoryCase{opProduct, 1, advanced, 12},
        // 商: 13..15 by level, digits do not matter.
        CategoryCase{opQuotient, 1, beginner, 13}, CategoryCase{opQuotient, 1, intermediate, 14},
        CategoryCase{opQuotient, 1, advanced, 15}, CategoryCase{opQuotient, 2, advanced, 15},
        // 練習: only 積 has a list; for the others the formulas would give -1 or the number
        // of another category's list.
        CategoryCase{opSum, 1, practice, noCategory}, CategoryCase{opSum, 2, practice, noCategory},
        CategoryCase{opDifference, 1, practice, noCategory},
        CategoryCase{opDifference, 2, practice, noCategory},
        CategoryCase{opProduct, 1, practice, 12}, CategoryCase{opProduct, 2, practice, 12},
        CategoryCase{opQuotient, 1, practice, noCategory},
        CategoryCase{opQuotient, 2, practice, noCategory},
        // Values no menu can set still index nothing.
        CategoryCase{opSum, 3, advanced, noCategory}, CategoryCase{opSum, 1, 4, noCategory},
        CategoryCase{4, 1, beginner, noCategory}, CategoryCase{-1, 1, beginner, noCategory}));

}  // namespace
}  // namespace pelizo
