// Names in the 10-byte CP932 field: odd input on either side reads safely and predictably.
#include "namecodec.h"

#include <gtest/gtest.h>

namespace pelizo {
namespace {

NameField fieldOf(std::string_view bytes) {
    NameField field{};
    bytes.substr(0, field.size()).copy(field.data(), field.size());
    return field;
}

std::string bytesOf(const NameField& field) { return std::string(field.data(), field.size()); }

struct DecodeCase {
    const char* label;
    std::string field;  // up to 10 bytes, NUL padded
    std::string name;   // UTF-8
};

std::ostream& operator<<(std::ostream& out, const DecodeCase& c) { return out << c.label; }

class DecodeName : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeName, ReadsTheFieldWithinItsTenBytes) {
    EXPECT_EQ(decodeName(fieldOf(GetParam().field)), GetParam().name);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Fields, DecodeName,
    ::testing::Values(
        DecodeCase{"all NUL reads empty", std::string(10, '\0'), ""},
        DecodeCase{"full and half width", "\x82\xbd\x82\xeb\xb3\x41"s, "たろｳA"},
        DecodeCase{"a NUL inside the name is kept, only trailing ones go", "A\0B\0\0\0\0\0\0\0"s,
                   "A\0B"s},
        DecodeCase{"a blank padded field keeps its blanks", "TARO      ", "TARO      "},
        DecodeCase{"a lead byte at the very end of the field", "ABCDEFGHI\x82"s, "ABCDEFGHI\uFFFD"},
        DecodeCase{"a lead byte before a blank keeps the blank", "\x82 B"s, "\uFFFD B"},
        DecodeCase{"bytes that start no character", "\x80\xa0\xfd\xfe\xff"s,
                   "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"an unassigned double byte code", "\x85\x40"s, "\uFFFD@"},
        DecodeCase{"the user defined area", "\xf0\x40"s, "\uE000"},
        DecodeCase{"a lead byte before a NUL pad", "AB\x82\0\0"s, "AB\uFFFD"}));

struct EncodeCase {
    const char* label;
    std::string name;   // UTF-8, possibly not valid
    std::string field;  // the 10 bytes saved
};

std::ostream& operator<<(std::ostream& out, const EncodeCase& c) { return out << c.label; }

class EncodeName : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeName, SavesEachCharacterAsItselfOrAsQuestionMark) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(bytesOf(encodeName(c.name)), c.field + std::string(10 - c.field.size(), '\0'));
}

INSTANTIATE_TEST_SUITE_P(
    Names, EncodeName,
    ::testing::Values(EncodeCase{"a stray continuation byte is one character",
                                 "A\x80"
                                 "B",
                                 "A?B"},
                      EncodeCase{"a cut multibyte sequence is one character",
                                 "A\xe3\x81"
                                 "B",
                                 "A?B"},
                      EncodeCase{"an overlong form is not a character",
                                 "\xc0\xaf"
                                 "A",
                                 "??A"},
                      EncodeCase{"each byte of an encoded surrogate is invalid",
                                 "\xed\xa0\x80"
                                 "A",
                                 "???A"},
                      EncodeCase{"a multibyte sequence cut by the end", "AB\xe3\x81", "AB?"},
                      EncodeCase{"invalid bytes count towards ten characters",
                                 std::string(12, '\xff'), "??????????"},
                      EncodeCase{"a character CP932 maps only one way",
                                 "\u00a5"
                                 "100",
                                 "?100"},
                      EncodeCase{"a character CP932 lacks", "\u20ac\ud55c", "??"},
                      EncodeCase{"half width katakana take one byte", "\uff80\uff9b\uff73",
                                 "\xc0\xdb\xb3"}));

// Japanese input methods give these six; CP932 holds each under another code point, and they
// are saved as those bytes and read back as CP932's own characters, not as "?".
struct LookAlikeCase {
    const char* label;
    std::string typed;
    std::string bytes;
    std::string readBack;
};

std::ostream& operator<<(std::ostream& out, const LookAlikeCase& c) { return out << c.label; }

class LookAlike : public ::testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlike, IsSavedAsTheCp932CharacterAndReadAsIt) {
    const LookAlikeCase& c = GetParam();
    const std::string name = "A" + c.typed + "B";
    const std::string field = "A" + c.bytes + "B";
    EXPECT_EQ(bytesOf(encodeName(name)), field + std::string(10 - field.size(), '\0'));
    EXPECT_EQ(decodeName(encodeName(name)), "A" + c.readBack + "B");
    EXPECT_EQ(keptName(name), name);
}

INSTANTIATE_TEST_SUITE_P(
    InputMethodCharacters, LookAlike,
    ::testing::Values(LookAlikeCase{"wave dash", "\u301C", "\x81\x60", "\uFF5E"},
                      LookAlikeCase{"minus sign", "\u2212", "\x81\x7C", "\uFF0D"},
                      LookAlikeCase{"double vertical line", "\u2016", "\x81\x61", "\u2225"},
                      LookAlikeCase{"cent sign", "\u00A2", "\x81\x91", "\uFFE0"},
                      LookAlikeCase{"pound sign", "\u00A3", "\x81\x92", "\uFFE1"},
                      LookAlikeCase{"not sign", "\u00AC", "\x81\xCA", "\uFFE2"},
                      LookAlikeCase{"CP932's own wave dash", "\uFF5E", "\x81\x60", "\uFF5E"}));

struct KeptCase {
    const char* label;
    std::string name;
    std::string kept;
};

std::ostream& operator<<(std::ostream& out, const KeptCase& c) { return out << c.label; }

class KeptName : public ::testing::TestWithParam<KeptCase> {};

// The name box holds exactly what saving keeps: kept and encoded, the same bytes come out.
TEST_P(KeptName, IsTheStartThatSavingKeeps) {
    const KeptCase& c = GetParam();
    EXPECT_EQ(keptName(c.name), c.kept);
    EXPECT_EQ(bytesOf(encodeName(c.kept)), bytesOf(encodeName(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Names, KeptName,
    ::testing::Values(KeptCase{"a short name stays whole", "TARO", "TARO"},
                      KeptCase{"11 letters keep 10", "ABCDEFGHIJK", "ABCDEFGHIJ"},
                      KeptCase{"six kana keep five", "やまだたろう", "やまだたろ"},
                      KeptCase{"a two-byte character that would split stays out", "ABCDEFGHIあ",
                               "ABCDEFGHI"},
                      KeptCase{"half width kana take one byte each", "ﾔﾏﾀﾞﾀﾛｳABCD", "ﾔﾏﾀﾞﾀﾛｳABC"},
                      KeptCase{"six look-alikes keep five", "\u301C\u2212\u2016\u00A2\u00A3\u00AC",
                               "\u301C\u2212\u2016\u00A2\u00A3"},
                      KeptCase{"a character saved as ? counts one byte", "\U0001F600ABCDEFGHIJ",
                               "\U0001F600ABCDEFGHI"},
                      KeptCase{"an empty name", "", ""}));

// Whatever is saved reads back as written, with "?" for what could not be kept.
TEST(NameRoundTrip, EncodedNamesReadBackAsWritten) {
    for (const std::string name : {"TARO", "たろう", "ﾀﾛｳ", "A B  ", "漢字かなｶﾅ", "①Ⅱ㈱"}) {
        EXPECT_EQ(decodeName(encodeName(name)), name);
    }
}

}  // namespace
}  // namespace pelizo
