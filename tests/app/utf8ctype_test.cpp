// The character type made UTF-8 under every locale the environment may choose.
#include "utf8ctype.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <ostream>
#include <string>

namespace pelizo {
namespace {

// Starts the process in one locale after another, calls useUtf8CharacterType() and checks both the
// name it returns and the locale that is then in force. Each case pairs the starting locale with
// the expected LC_CTYPE name. Message and number categories are noted before the call and compared
// after it.
struct LocaleCase {
    const char* environment;    // the locale the environment chose
    const char* characterType;  // LC_CTYPE afterwards
};

std::ostream& operator<<(std::ostream& out, const LocaleCase& c) { return out << c.environment; }

class CharacterType : public ::testing::TestWithParam<LocaleCase> {
  protected:
    // The locale belongs to the whole process, so without this reset the next test would inherit
    // it.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(CharacterType, BecomesUtf8AndLeavesTheOtherCategories) {
    const LocaleCase& c = GetParam();
    if (!std::setlocale(LC_ALL, c.environment)) {
        GTEST_SKIP() << c.environment << " is not installed (locales-all)";
    }
    // Copied into strings because a later setlocale call may overwrite the text its earlier result
    // points to.
    const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
    const std::string numbers = std::setlocale(LC_NUMERIC, nullptr);

    EXPECT_EQ(useUtf8CharacterType(), c.characterType);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), c.characterType);
    // Asks the C library for the encoding really in use, not just the locale's name.
    EXPECT_STREQ(::nl_langinfo(CODESET), "UTF-8");
    EXPECT_EQ(std::setlocale(LC_MESSAGES, nullptr), messages);
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numbers);
}

// Language and territory stay while the encoding changes: ja_JP.eucJP becomes ja_JP.UTF-8, and
// de_DE@euro loses its modifier. C and POSIX name no language and become C.UTF-8.
INSTANTIATE_TEST_SUITE_P(Locales, CharacterType,
                         ::testing::Values(LocaleCase{"C", "C.UTF-8"},
                                           LocaleCase{"POSIX", "C.UTF-8"},
                                           LocaleCase{"C.UTF-8", "C.UTF-8"},
                                           LocaleCase{"en_US.UTF-8", "en_US.UTF-8"},
                                           LocaleCase{"ja_JP.UTF-8", "ja_JP.UTF-8"},
                                           LocaleCase{"ja_JP.eucJP", "ja_JP.UTF-8"},
                                           LocaleCase{"de_DE@euro", "de_DE.UTF-8"},
                                           LocaleCase{"en_US.ISO-8859-15", "en_US.UTF-8"}));

}  // namespace
}  // namespace pelizo
