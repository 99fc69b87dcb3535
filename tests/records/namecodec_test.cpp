// Names in the 10-byte CP932 field: odd input on either side reads safely and predictably.
#include "namecodec.h"

#include <gtest/gtest.h>

#include <optional>

namespace pelizo {
namespace {

// Zero-initialising the array supplies the NUL padding, so a case lists just the bytes that
// matter: "AB\x82" gives those three bytes followed by seven NULs.
NameField fieldOf(std::string_view bytes) {
    NameField field{};
    // The substr clips input longer than the field before copying. No terminator is written, so a
    // field filled with ten bytes has no NUL at its end and can't be read as a C string.
    bytes.substr(0, field.size()).copy(field.data(), field.size());
    return field;
}

// Passing the size keeps embedded and trailing NULs, so comparisons cover all ten bytes, padding
// included.
std::string bytesOf(const NameField& field) { return std::string(field.data(), field.size()); }

using namespace std::string_literals;

struct DecodeCase {
    const char* label;
    // Values that contain \0 need the s suffix, because a plain literal would convert through
    // const char* and stop at the first NUL.
    std::string field;  // up to 10 bytes, NUL padded
    std::string name;   // UTF-8
};

// GoogleTest prints a parameter through this operator when a test fails. It must stay in the
// namespace of the case type to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const DecodeCase& c) { return out << c.label; }

class DecodeName : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeName, ReadsTheFieldWithinItsTenBytes) {
    EXPECT_EQ(decodeName(fieldOf(GetParam().field)), GetParam().name);
}

// A lead byte without a valid second byte costs just itself: "\x82 B" gives U+FFFD, then decoding
// resumes at the blank. The pair 85 40 likewise gives U+FFFD and then 40 as "@". In "AB\x82" with
// NUL padding, the lead byte doesn't swallow a NUL into the name; the padding is still dropped as
// trailing.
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
    // Written without its padding; the test adds the NULs up to ten bytes.
    std::string field;  // the 10 bytes saved
};

std::ostream& operator<<(std::ostream& out, const EncodeCase& c) { return out << c.label; }

class EncodeName : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeName, SavesEachCharacterAsItselfOrAsQuestionMark) {
    const EncodeCase& c = GetParam();
    // The subtraction is unsigned, so an expected field longer than ten bytes would wrap to a huge
    // count and make the string constructor throw instead of failing the comparison.
    EXPECT_EQ(bytesOf(encodeName(c.name)), c.field + std::string(10 - c.field.size(), '\0'));
}

// Some literals are split because a hex escape takes every hex digit that follows it: "\x80B"
// would be one oversized escape, not the byte 80 and a B. The number of question marks shows how
// invalid input is divided: the cut sequence E3 81 counts as one character, while C0 AF gives two
// and the surrogate ED A0 80 gives three. Twelve FF bytes fill the field with ten question marks
// and the last two are dropped.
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
                      EncodeCase{"a character CP932 maps only one way", "\u203e", "?"},
                      EncodeCase{"the yen sign as CP932's full width one",
                                 "\u00a5"
                                 "100",
                                 "\x81\x8f"
                                 "100"},
                      EncodeCase{"a tab", "A\tB", "A?B"},
                      EncodeCase{"a NUL inside the name", "A\0B"s, "A?B"},
                      EncodeCase{"a line break and DEL", "A\r\n\x7f", "A???"},
                      EncodeCase{"a control character of the second set", "A\u0085B", "A?B"},
                      EncodeCase{"a character CP932 lacks", "\u20ac\ud55c", "??"},
                      EncodeCase{"half width katakana take one byte", "\uff80\uff9b\uff73",
                                 "\xc0\xdb\xb3"}));

// Japanese input methods give these; CP932 holds each under another code point, and they
// are saved as those bytes and read back as CP932's own characters, not as "?".
struct LookAlikeCase {
    const char* label;
    std::string typed;
    std::string bytes;
    // Differs from `typed` wherever two code points share one CP932 code: U+301C and U+FF5E are
    // both saved as 81 60, and those bytes read back as U+FF5E.
    std::string readBack;
};

std::ostream& operator<<(std::ostream& out, const LookAlikeCase& c) { return out << c.label; }

class LookAlike : public ::testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlike, IsSavedAsTheCp932CharacterAndReadAsIt) {
    const LookAlikeCase& c = GetParam();
    // The letters on both sides show that the neighbours survive: a wave dash gives 41 81 60 42,
    // four bytes, then six NULs.
    const std::string name = "A" + c.typed + "B";
    const std::string field = "A" + c.bytes + "B";
    EXPECT_EQ(bytesOf(encodeName(name)), field + std::string(10 - field.size(), '\0'));
    EXPECT_EQ(decodeName(encodeName(name)), "A" + c.readBack + "B");
    // keptName just shortens and leaves the typed code point alone. Replacing it with CP932's own
    // character is what nameBoxText does.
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
                      LookAlikeCase{"yen sign", "\u00A5", "\x81\x8F", "\uFFE5"},
                      LookAlikeCase{"CP932's own wave dash", "\uFF5E", "\x81\x60", "\uFF5E"}));

struct KeptCase {
    const char* label;
    std::string name;
    // A prefix of `name` in its original code points, not in the form that reads back.
    std::string kept;
};

std::ostream& operator<<(std::ostream& out, const KeptCase& c) { return out << c.label; }

class KeptName : public ::testing::TestWithParam<KeptCase> {};

// The name box holds exactly what saving keeps: kept and encoded, the same bytes come out.
TEST_P(KeptName, IsTheStartThatSavingKeeps) {
    const KeptCase& c = GetParam();
    EXPECT_EQ(keptName(c.name), c.kept);
    // Encoding the full name and encoding its kept start must agree, or the two functions would
    // disagree about where the ten bytes end.
    EXPECT_EQ(bytesOf(encodeName(c.kept)), bytesOf(encodeName(c.name)));
}

// Lengths are counted in CP932 bytes, not in characters or UTF-8 bytes. Nine letters and あ would
// need 9 + 2 = 11, so あ is left out whole and the tenth byte stays NUL. The emoji is saved as one
// "?", which leaves room for nine letters. The seven half width kana include the voiced mark as a
// character of its own, so three letters still fit.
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

// --- what a name box may take ---

struct StorableCase {
    const char* label;
    std::string character;              // one UTF-8 character, or bytes that are none
    std::optional<std::string> stored;  // as it reads back; nothing: it cannot be stored
};

std::ostream& operator<<(std::ostream& out, const StorableCase& c) { return out << c.label; }

class StoredForm : public ::testing::TestWithParam<StorableCase> {};

TEST_P(StoredForm, IsWhatReadsBackOrNothing) {
    // Compares optionals, so a character that can't be stored must give nullopt; an empty string
    // or "?" would not match.
    EXPECT_EQ(storedForm(GetParam().character), GetParam().stored);
}

// A typed "?" is storable and must be told apart from the "?" that encodeName writes for
// characters it can't represent. The input has to be exactly one character, so "AB" gives nothing
// although both letters could be stored.
INSTANTIATE_TEST_SUITE_P(
    Characters, StoredForm,
    ::testing::Values(
        StorableCase{"a letter", "A", "A"}, StorableCase{"a question mark", "?", "?"},
        StorableCase{"a backslash", "\\", "\\"}, StorableCase{"a tilde", "~", "~"},
        StorableCase{"hiragana", "\u3042", "\u3042"}, StorableCase{"a kanji", "\u6F22", "\u6F22"},
        StorableCase{"half width katakana", "\uFF76", "\uFF76"},
        StorableCase{"a circled digit", "\u2460", "\u2460"},
        StorableCase{"wave dash as CP932's", "\u301C", "\uFF5E"},
        StorableCase{"minus sign as CP932's", "\u2212", "\uFF0D"},
        StorableCase{"yen sign as the full width one", "\u00A5", "\uFFE5"},
        StorableCase{"an emoji", "\U0001F600", std::nullopt},
        StorableCase{"a combining acute accent", "\u0301", std::nullopt},
        StorableCase{"the right-to-left mark", "\u200F", std::nullopt},
        StorableCase{"a lone surrogate as bytes", "\xED\xA0\x80", std::nullopt},
        StorableCase{"the replacement character", "\uFFFD", std::nullopt},
        StorableCase{"a hangul syllable", "\uD55C", std::nullopt},
        StorableCase{"NUL", "\0"s, std::nullopt}, StorableCase{"a tab", "\t", std::nullopt},
        StorableCase{"a line feed", "\n", std::nullopt}, StorableCase{"DEL", "\x7F", std::nullopt},
        StorableCase{"a control of the second set", "\u0085", std::nullopt},
        StorableCase{"a stray continuation byte", "\x80", std::nullopt},
        StorableCase{"two characters", "AB", std::nullopt},
        StorableCase{"nothing", "", std::nullopt}));

struct StorableTextCase {
    const char* label;
    std::string typed;
    std::string held;
};

std::ostream& operator<<(std::ostream& out, const StorableTextCase& c) { return out << c.label; }

class StorableText : public ::testing::TestWithParam<StorableTextCase> {};

TEST_P(StorableText, KeepsWhatReadsBackAsShown) {
    const StorableTextCase& c = GetParam();
    // No composing function is passed here, so a combining mark is dropped and its base letter
    // stays: "e" with U+0301 leaves "e".
    EXPECT_EQ(nameBoxText(c.typed, 0).text, c.held);
    EXPECT_EQ(decodeName(encodeName(c.held)), c.held);
}

// The first text fills the field exactly: three kana at two bytes each, a blank and three letters
// make ten. Invalid bytes disappear here, whereas encodeName turns them into question marks.
INSTANTIATE_TEST_SUITE_P(
    Texts, StorableText,
    ::testing::Values(StorableTextCase{"a plain name stays", "\u305F\u308D\u3046 Ken",
                                       "\u305F\u308D\u3046 Ken"},
                      StorableTextCase{"an emoji and a mark go", "A\U0001F600e\u0301B", "AeB"},
                      StorableTextCase{"pasted controls go", "\tKEN\0\r\n"s, "KEN"},
                      StorableTextCase{"the yen sign turns full width",
                                       "\u00A5"
                                       "100",
                                       "\uFFE5"
                                       "100"},
                      StorableTextCase{"a wave dash turns into CP932's", "A\u301CB", "A\uFF5EB"},
                      StorableTextCase{"invalid bytes go", "A\xff\xed\xa0\x80Z", "AZ"},
                      StorableTextCase{"nothing storable", "\U0001F600\u200F", ""}));

struct NameBoxCase {
    const char* label;
    std::string typed;
    // An offset in UTF-8 bytes, not characters: after "KE" and a four-byte emoji it is 6.
    std::size_t cursor;
    std::string held;
    std::size_t cursorAfter;
    // Characters dropped because they can't be stored, as they were typed. Text lost to the length
    // limit isn't listed here; `cut` reports that.
    std::string refused;
    bool cut;
};

std::ostream& operator<<(std::ostream& out, const NameBoxCase& c) { return out << c.label; }

class NameBox : public ::testing::TestWithParam<NameBoxCase> {};

// A stand-in for Unicode's composition: か and the combining voiced mark make が, e and the
// combining acute make é (which CP932 lacks).
std::optional<std::string> composeForTest(std::string_view base, std::string_view mark) {
    if (mark != "\u3099" && mark != "\u0301") return std::nullopt;
    if (base == "\u304B" && mark == "\u3099") return "\u304C";
    // Gives a composition that succeeds but can't be stored, so nameBoxText has to fall back to
    // the plain "e" and report the mark as refused.
    if (base == "e" && mark == "\u0301") return "\u00E9";
    return std::nullopt;
}

// What the box holds, where the cursor lands, and what it says it left out.
TEST_P(NameBox, HoldsWhatIsSavedAndSaysWhatItLeftOut) {
    const NameBoxCase& c = GetParam();
    const NameBoxText box = nameBoxText(c.typed, c.cursor, &composeForTest);
    EXPECT_EQ(box.text, c.held);
    EXPECT_EQ(box.cursor, c.cursorAfter);
    EXPECT_EQ(box.refused, c.refused);
    EXPECT_EQ(box.cut, c.cut);
    // The held text must already fit, so saving has nothing further to shorten.
    EXPECT_EQ(keptName(box.text), box.text);
}

// Composition comes before the length check: nine letters, か and the mark are 9 + 3 + 3 = 15 bytes
// of UTF-8, and the composed が would need CP932 bytes ten and eleven, so it is cut and the cursor
// falls back to 9. Six kanji take 18 bytes of UTF-8; the five that fit take 15, which is the new
// cursor, and fill all ten CP932 bytes. An emoji beyond the limit sets `cut` but isn't listed as
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, NameBox,
    ::testing::Values(
        NameBoxCase{"typed at the end", "KEN", 3, "KEN", 3, "", false},
        NameBoxCase{"an emoji typed in the middle", "KE\U0001F600N", 6, "KEN", 2, "\U0001F600",
                    false},
        NameBoxCase{"a decomposed が composed", "\u304B\u3099", 6, "\u304C", 3, "", false},
        NameBoxCase{"a mark that makes nothing storable", "e\u0301", 3, "e", 1, "\u0301", false},
        NameBoxCase{"a mark alone", "\u3099", 3, "", 0, "\u3099", false},
        NameBoxCase{"the eleventh character cut", "ABCDEFGHIJK", 11, "ABCDEFGHIJ", 10, "", true},
        NameBoxCase{"six kanji cut to five, the bytes full", "\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22",
                    18, "\u6F22\u6F22\u6F22\u6F22\u6F22", 15, "", true},
        NameBoxCase{"が composed at the end of a full name, then cut", "ABCDEFGHI\u304B\u3099", 15,
                    "ABCDEFGHI", 9, "", true},
        NameBoxCase{"an emoji past the end is cut, not refused", "ABCDEFGHIJKL\U0001F600", 16,
                    "ABCDEFGHIJ", 10, "", true}));

// Whatever is saved reads back as written, with "?" for what could not be kept.
TEST(NameRoundTrip, EncodedNamesReadBackAsWritten) {
    // Each name fits in ten CP932 bytes, so nothing is shortened; 漢字かなｶﾅ uses exactly 4 × 2 + 2 =
    // 10. The blanks ending "A B  " must survive, since just NULs count as padding.
    for (const std::string name : {"TARO", "たろう", "ﾀﾛｳ", "A B  ", "漢字かなｶﾅ", "①Ⅱ㈱"}) {
        EXPECT_EQ(decodeName(encodeName(name)), name);
    }
}

}  // namespace
}  // namespace pelizo
