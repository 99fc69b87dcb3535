// The records as the file holds them: a new entry is the only record encoded, the records it
// moves down move byte for byte, and the place follows the same rule as the list shown.
#include "storedranking.h"

#include <gtest/gtest.h>

#include <optional>

#include "recordbytes.h"

namespace pelizo {
namespace {

using testing::record;

// Checks, on raw bytes, where a new entry lands among the five records of category 0 and that
// everything else is left alone. Each case joins its five records to a fixed tail for the other
// categories, loads them as a stored ranking, inserts "NEW" and compares both the returned slot
// and the whole file. A separate test covers input that ends early and the cleared state.
// Comparing bytes rather than decoded names is what shows that moved records were not encoded
// again.
struct RawCase {
    const char* label;
    std::string before;  // the five records of category 0
    std::int16_t clearTime;
    std::string after;  // the five records afterwards
    // Holds no value when the entry is too slow for a place; `after` then equals `before`.
    std::optional<std::int16_t> slot;
};

// GoogleTest prints a failing parameter through this, so the label appears instead of the bytes.
std::ostream& operator<<(std::ostream& out, const RawCase& c) { return out << c.label; }

// An empty place written with time 3600, which ends the record in the bytes 0x10 0x0E; a cleared
// file has time 0 there instead.
std::string savedEmpty(int count) {
    std::string bytes;
    for (int slot = 0; slot < count; ++slot) bytes += record("", 3600);
    return bytes;
}

// Categories 1 to 15: records that must come out as they went in.
std::string otherCategories() {
    // Starts at 5 because slots 0 to 4 are category 0. Each record carries its own slot number in
    // name and time, so one that moved or was overwritten shows up in the comparison.
    std::string bytes;
    for (int slot = 5; slot < rankSlots; ++slot)
        bytes += record("\x82\xa0" + std::to_string(slot), static_cast<std::int16_t>(slot));
    return bytes;
}

std::string bytesOf(const StoredRanking& stored) {
    // Kept in a local so that both iterators come from the same object.
    const RankingBytes bytes = stored.bytes();
    return std::string(bytes.begin(), bytes.end());
}

StoredRanking storedOf(const std::string& bytes) {
    // The size is passed along because the records contain NUL bytes, which would end a C string
    // early.
    return StoredRanking::fromFile(
        {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

class RawEntry : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawEntry, IsTheOnlyRecordEncoded) {
    const RawCase& c = GetParam();
    StoredRanking stored = storedOf(c.before + otherCategories());
    // The entry takes the first slot whose time is 0 or less, or not below its own: 15 against 10,
    // 20, 30 gives slot 1. The records from there move down one and the fifth drops out.
    EXPECT_EQ(stored.insertEntry(0, c.clearTime, "NEW"), c.slot);
    EXPECT_EQ(bytesOf(stored), c.after + otherCategories());
}

INSTANTIATE_TEST_SUITE_P(
    Records, RawEntry,
    ::testing::Values(
        RawCase{"into empty slots", savedEmpty(5), 125, record("NEW", 125) + savedEmpty(4), 0},
        RawCase{"moved records keep bytes no decoder gives back",
                record("\xed\x40", 10) + record("\x82", 20) + record("\x80\xa0", 30) +
                    record("TARO      ", 40) + record("LAST", 900),
                15,
                record("\xed\x40", 10) + record("NEW", 15) + record("\x82", 20) +
                    record("\x80\xa0", 30) + record("TARO      ", 40),
                1},
        RawCase{
            "a stored 0 is an empty place and moves with its name",
            record("A", 100) + record("TARO", 0) + record("", 0) + record("", 0) + record("", 0),
            3000,
            record("A", 100) + record("NEW", 3000) + record("TARO", 0) + record("", 0) +
                record("", 0),
            1},
        RawCase{"a time below 0 is an empty place",
                record("A", 100) + record("NEG", -5) + savedEmpty(3), 3600,
                record("A", 100) + record("NEW", 3600) + record("NEG", -5) + savedEmpty(2), 1},
        RawCase{"an equal time goes above", record("A", 100) + record("B", 200) + savedEmpty(3),
                100, record("NEW", 100) + record("A", 100) + record("B", 200) + savedEmpty(2), 0},
        RawCase{"records out of order: above the first as slow or slower",
                record("C", 300) + record("A", 100) + savedEmpty(3), 150,
                record("NEW", 150) + record("C", 300) + record("A", 100) + savedEmpty(2), 0},
        RawCase{
            "the fifth place is replaced without a move",
            record("A", 1) + record("B", 2) + record("C", 3) + record("D", 4) + record("E", 900),
            800,
            record("A", 1) + record("B", 2) + record("C", 3) + record("D", 4) + record("NEW", 800),
            4},
        RawCase{"all five faster leave everything as it was",
                record("A", 1) + record("B", 2) + record("C", 3) + record("D", 4) + record("E", 5),
                6,
                record("A", 1) + record("B", 2) + record("C", 3) + record("D", 4) + record("E", 5),
                std::nullopt}));

TEST(StoredRankingFromFile, RecordsPastTheEndAreEmptySlotsAndAClearIsZeros) {
    // 12 + 11 = 23 bytes: the second record lacks only the high byte of its time, yet counts as
    // empty as a whole, so neither "GHOST" nor 44 survives.
    const std::string cut = record("A", 100) + record("GHOST", 44).substr(0, 11);
    EXPECT_EQ(bytesOf(storedOf(cut)), record("A", 100) + savedEmpty(79));
    const RankingList list = storedOf(cut).list();
    EXPECT_EQ(list.rankTimes[1], 3600);
    EXPECT_EQ(list.rankNames[1], "");
    EXPECT_EQ(bytesOf(StoredRanking::cleared()), std::string(rankFileBytes, '\0'));
}

}  // namespace
}  // namespace pelizo
