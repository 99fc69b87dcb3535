// The ranking file: layout, round trips, names in the field, bytes kept as they are, bad files
// and refused access.
#include "rankingfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "filesizelimit.h"
#include "permissionbits.h"
#include "recordbytes.h"
#include "runbest.h"
#include "tempdirectory.h"

namespace pelizo {
namespace {

using namespace std::string_literals;
using testing::FileSizeLimit;
using testing::record;
using testing::TempDirectory;
constexpr auto written = RankingFile::WriteResult::written;
constexpr auto failed = RankingFile::WriteResult::failed;

// Records of nothing but zero bytes, the form clearRanking() leaves in the file. They load as
// empty slots because a stored time of 0 reads as emptyTime, yet their bytes differ from those of
// savedEmpty(), whose records carry emptyTime itself.
std::string emptyRecords(int count) { return std::string(count * rankRecordBytes, '\0'); }

// What a save writes for a slot that it found empty past the end of the file.
std::string savedEmpty(int count) {
    std::string bytes;
    for (int slot = 0; slot < count; ++slot) bytes += record("", emptyTime);
    return bytes;
}

// A save as the records window makes one: the entry goes into its category, and nothing else
// changes.
RankingFile::WriteResult enter(RankingFile& file, std::int16_t category, std::int16_t time,
                               const std::string& name) {
    // The callback's result tells updateRanking() whether there is a change to write; it is false
    // when insertEntry() returns no value.
    return file.updateRanking([&](StoredRanking& stored) {
        return stored.insertEntry(category, time, name).has_value();
    });
}

// A change that alters nothing and still writes: what is written is the file as it was read.
RankingFile::WriteResult writeBack(RankingFile& file) {
    return file.updateRanking([](StoredRanking&) { return true; });
}

// Counts the entries of /proc/self/fd, so it needs Linux's proc file system. The iterator's own
// descriptor is among them, which makes the number useful only as a difference between two calls.
int openDescriptors() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// The descriptor that holds the ranking file, found by the path it points to.
std::optional<int> descriptorOf(const std::string& path) {
    std::error_code error;
    // The links in /proc/self/fd hold resolved absolute paths, so the path has to be resolved the
    // same way before the two can compare equal. With a symbolic link at `path` this finds the
    // descriptor of the file it leads to; a path that does not exist gives nothing.
    const auto target = std::filesystem::canonical(path, error);
    if (error) return std::nullopt;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor whose link cannot be read gives an empty path here, which does not match
        // the target, so the search goes on.
        if (std::filesystem::read_symlink(entry.path(), error) == target)
            return std::stoi(entry.path().filename().string());
    }
    return std::nullopt;
}

// The expected or loaded content of one slot. The defaulted comparison lets a single EXPECT_EQ
// check time and name together.
struct Slot {
    std::int16_t time;
    std::string name;
    bool operator==(const Slot&) const = default;
};

// GoogleTest finds this operator through the namespace of Slot and prints a mismatch as, for
// example, 125 "ABC" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Slot& slot) {
    return out << slot.time << " \"" << slot.name << '"';
}

// `slot` counts through the whole list, not within a category: each category takes five places in
// a row, so category 1 starts at slot 5 and category 15 at slot 75.
Slot slotOf(const RankingList& list, int slot) {
    return {list.rankTimes[slot], list.rankNames[slot]};
}

// Every slot is expected empty unless `expected` names it.
void expectSlots(const RankingList& list, const std::map<int, Slot>& expected) {
    // Goes through all the slots and not just the expected ones, so an entry that turns up in the
    // wrong place fails as well.
    for (int slot = 0; slot < rankSlots; ++slot) {
        const auto it = expected.find(slot);
        const Slot want = it != expected.end() ? it->second : Slot{emptyTime, ""};
        EXPECT_EQ(slotOf(list, slot), want) << "slot " << slot;
    }
}

// A list that no load may leave behind: every slot filled.
RankingList filledList() {
    // Times run from 1 to 80 and names from stale0 to stale79, so no slot looks like an empty one
    // and a slot that a load skips shows up in expectSlots().
    RankingList list;
    for (int slot = 0; slot < rankSlots; ++slot) {
        list.rankTimes[slot] = static_cast<std::int16_t>(slot + 1);
        list.rankNames[slot] = "stale" + std::to_string(slot);
    }
    return list;
}

// Gives each test a new folder, a RankingFile with nothing loaded and a list full of stale
// entries. Members are destroyed in reverse order, so `file` goes before the folder it works in.
class RankingFileTest : public ::testing::Test {
  protected:
    std::string path() const { return dir.file(rankingFileName); }

    void writeFile(const std::string& bytes) const { testing::writeBytes(path(), bytes); }
    std::optional<std::string> readFile() const { return testing::contentsOf(path()); }

    TempDirectory dir;
    RankingFile file;
    RankingList list = filledList();
};

TEST_F(RankingFileTest, FirstLoadCreatesAnEmptyFileThatStaysEmptyWithoutSave) {
    const int before = openDescriptors();
    EXPECT_EQ(file.loadRanking(dir.path(), list), RankingFile::Access::readWrite);
    EXPECT_TRUE(descriptorOf(path()).has_value());
    // Loading creates the file but writes no records: its length stays 0 until the first save, and
    // an empty file reads as 80 empty slots.
    EXPECT_EQ(readFile(), "");
    expectSlots(list, {});
    file.closeRanking();
    // The count is back where it was before the load, so closing gave up the descriptor and
    // nothing else stayed open.
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(file.access(), RankingFile::Access::none);
    EXPECT_EQ(readFile(), "");
}

TEST_F(RankingFileTest, SavesWriteEightyRecordsByteForByte) {
    file.loadRanking(dir.path(), list);
    ASSERT_EQ(enter(file, 0, 125, "ABC"), written);
    // 0x0102 is 258, so this entry ranks behind the 125 of ABC. Its two bytes differ, which makes
    // a swapped byte order visible in the file.
    ASSERT_EQ(enter(file, 0, 0x0102, "たろう"), written);
    ASSERT_EQ(enter(file, 15, 3599, "ZZ"), written);

    std::string expected = record("ABC", 125) + record("\x82\xbd\x82\xeb\x82\xa4", 0x0102);
    // Category 15 begins at slot 15 * 5 = 75. The two entries of category 0 are therefore followed
    // by 73 empty records, then ZZ and four more: 2 + 73 + 1 + 4 = 80.
    for (int slot = 2; slot < 75; ++slot) expected += record("", emptyTime);
    expected += record("ZZ", 3599) + savedEmpty(4);
    EXPECT_EQ(readFile(), expected);
}

TEST_F(RankingFileTest, RoundTripKeepsAllEightySlots) {
    std::string stored;
    std::map<int, Slot> slots;
    for (int slot = 0; slot < rankSlots; ++slot) {
        // Runs from 1 to 79 * 40 + 1 = 3161, so each slot has its own time, above 0 and below
        // emptyTime, and none can pass for an empty slot.
        const auto time = static_cast<std::int16_t>(slot * 40 + 1);
        const std::string digits = std::to_string(slot);
        const bool kana = slot % 2 == 1;
        // The stored bytes are CP932 and the expected names UTF-8. Both kinds of name fit the ten
        // bytes of the field: two kana take four bytes and the digits at most two.
        stored += record(kana ? "\x82\xa9\x82\xc8" + digits : "Ab " + digits, time);
        slots[slot] = {time, (kana ? "かな" : "Ab ") + digits};
    }
    writeFile(stored);
    file.loadRanking(dir.path(), list);
    expectSlots(list, slots);
    ASSERT_EQ(writeBack(file), written);
    file.closeRanking();

    // A second object has nothing in memory from the first one, so what it shows must come from
    // the file.
    RankingFile again;
    EXPECT_EQ(again.loadRanking(dir.path(), list), RankingFile::Access::readWrite);
    expectSlots(list, slots);
    EXPECT_EQ(readFile(), stored);
}

TEST_F(RankingFileTest, ClearWritesEightyEmptyRecordsAndLeavesTheListsInMemory) {
    std::string stored;
    for (int slot = 0; slot < rankSlots; ++slot) stored += record("P", 100);
    writeFile(stored);
    file.loadRanking(dir.path(), list);

    ASSERT_EQ(file.clearRanking(), written);

    // Clearing writes zero bytes throughout, unlike a save, which fills missing slots with
    // emptyTime.
    EXPECT_EQ(readFile(), emptyRecords(rankSlots));
    // clearRanking() has no access to the caller's list, so the old entries stay visible until the
    // next load replaces them.
    expectSlots(list, [] {
        std::map<int, Slot> all;
        for (int slot = 0; slot < rankSlots; ++slot) all[slot] = {100, "P"};
        return all;
    }());
    file.loadRanking(dir.path(), list);
    expectSlots(list, {});
}

TEST_F(RankingFileTest, NothingIsWrittenWithoutAnOpenFile) {
    // One record of 12 bytes: a save that got through would grow the file to its full 960 bytes
    // and change the first slot, so the comparison at the end would notice it.
    writeFile(record("KEEP", 10));
    EXPECT_EQ(enter(file, 0, 5, "NEW"), failed);
    EXPECT_EQ(file.clearRanking(), failed);
    file.loadRanking(dir.path(), list);
    file.closeRanking();
    // The same two calls again after a load and a close: a file that was open once must not be
    // opened again by a save.
    EXPECT_EQ(enter(file, 0, 5, "NEW"), failed);
    EXPECT_EQ(file.clearRanking(), failed);
    EXPECT_EQ(readFile(), record("KEEP", 10));
}

TEST_F(RankingFileTest, HoldsOneHandleThatChildProgramsDoNotInherit) {
    TempDirectory other;
    // Taken after both folders exist, so the later differences come from the ranking file alone.
    const int before = openDescriptors();
    file.loadRanking(other.path(), list);
    file.loadRanking(dir.path(), list);
    file.loadRanking(dir.path(), list);
    // Three loads, one of them in another folder and one a repeat, leave one descriptor: each load
    // has to close the file held before.
    EXPECT_EQ(openDescriptors(), before + 1);

    const auto fd = descriptorOf(path());
    ASSERT_TRUE(fd.has_value());
    // With this flag the kernel closes the descriptor when a child process executes another
    // program.
    EXPECT_TRUE(::fcntl(*fd, F_GETFD) & FD_CLOEXEC);

    // The earlier file was closed, so saving goes to the one loaded last; the save opens it
    // again by its name and keeps that handle instead of the old one.
    ASSERT_EQ(enter(file, 0, 5, "NEW"), written);
    EXPECT_EQ(readFile()->size(), std::size_t{rankFileBytes});
    // The load created this file empty; had the save gone to the folder loaded first, it would be
    // 960 bytes long.
    EXPECT_EQ(std::filesystem::file_size(other.file(rankingFileName)), 0u);
    EXPECT_EQ(openDescriptors(), before + 1);
    EXPECT_TRUE(descriptorOf(path()).has_value());
    file.closeRanking();
    EXPECT_EQ(openDescriptors(), before);
}

// The player's own link is followed (links of other users are not: see the records session
// tests); the file it leads to is written in place.
TEST_F(RankingFileTest, SaveWritesThroughThePlayersOwnLinkInPlaceKeepingModeAndLinks) {
    const std::string real = dir.file("real.rnk");
    // The stream is a temporary that is destroyed at the end of the statement, so the bytes are in
    // the file before the mode changes and the load reads it.
    std::ofstream(real, std::ios::binary) << record("OLD", 5);
    ::chmod(real.c_str(), 0640);
    // A second name for the same inode. A save that put a new file in place of the old one would
    // leave this name with the old content and lower the link count.
    ASSERT_EQ(::link(real.c_str(), dir.file("hard.rnk").c_str()), 0);
    // The target is relative and is resolved from the folder that holds the link, so it leads to
    // the real file whatever the current folder is.
    ASSERT_EQ(::symlink("real.rnk", path().c_str()), 0);
    struct stat before {};
    ::stat(real.c_str(), &before);

    file.loadRanking(dir.path(), list);
    EXPECT_EQ(slotOf(list, 0), (Slot{5, "OLD"}));
    ASSERT_EQ(enter(file, 0, 4, "NEW"), written);

    struct stat after {};
    ::stat(real.c_str(), &after);
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
    // The same inode with both of its names shows that the save wrote into the existing file;
    // renaming a new file over it would change the inode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_size, rankFileBytes);
    std::ifstream hard(dir.file("hard.rnk"), std::ios::binary);
    // The first two records, 2 * 12 bytes, read through the hard link: NEW with 4 has moved OLD
    // with 5 down one place.
    std::string start(24, '\0');
    hard.read(start.data(), 24);
    EXPECT_EQ(start, record("NEW", 4) + record("OLD", 5));
}

TEST_F(RankingFileTest, SaveThatCannotGrowTheFileLeavesItAsItWas) {
    std::string stored;
    // 41 records of 12 bytes and the 8 bytes added below make 500 bytes, so the file ends inside
    // its 42nd record.
    for (int slot = 0; slot < 41; ++slot) stored += record("OLD", 100);
    stored += "PARTIAL!";
    writeFile(stored);
    file.loadRanking(dir.path(), list);
    {
        // The limit lies between the 500 bytes present and the 960 of a full list, so part of a
        // growing write would still fit. A failed save must not leave such a part behind, nor
        // change the records already there. The limit ends with the block.
        const FileSizeLimit limit(600);
        EXPECT_EQ(enter(file, 0, 50, "NEW"), failed);
        EXPECT_EQ(file.clearRanking(), failed);
    }
    EXPECT_EQ(readFile(), stored);
    EXPECT_EQ(enter(file, 0, 50, "NEW"), written);  // with room again, the same file saves
    EXPECT_EQ(readFile()->substr(0, 24), record("NEW", 50) + record("OLD", 100));
}

// --- the folder's path as the program hands it over ---

struct DirectoryCase {
    const char* label;
    // Builds the path to hand to loadRanking(). It may also create folders or change the current
    // folder, which the test puts back.
    std::function<std::string(const TempDirectory&)> directory;
};

std::ostream& operator<<(std::ostream& out, const DirectoryCase& c) { return out << c.label; }

class DirectoryForm : public ::testing::TestWithParam<DirectoryCase> {};

// However the path is written, the file is the one in that folder.
TEST_P(DirectoryForm, LeadsToTheFileInTheFolder) {
    TempDirectory dir;
    std::filesystem::create_directory(dir.file("sub"));
    const std::string path = dir.file("sub/") + rankingFileName;
    testing::writeBytes(path, record("KEN", 100));
    // The current folder belongs to the whole process, so it is remembered here and restored
    // before the checks and before the temporary folder goes away.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    RankingFile file;
    RankingList list;
    // The argument is evaluated before the call, so a current folder changed by the case is
    // already in force when the file is opened.
    const auto access = file.loadRanking(GetParam().directory(dir), list);
    // Saving opens the file again by its name, so a relative or empty path needs the current
    // folder to stay as it is until this is done.
    const auto saved = enter(file, 0, 50, "NEW");
    std::filesystem::current_path(cwd);

    EXPECT_EQ(access, RankingFile::Access::readWrite);
    EXPECT_EQ(slotOf(list, 0), (Slot{100, "KEN"}));
    EXPECT_EQ(saved, written);
    // 50 is better than the stored 100, so NEW takes slot 0 and KEN moves to slot 1, the second 12
    // bytes.
    EXPECT_EQ(testing::contentsOf(path)->substr(0, 24), record("NEW", 50) + record("KEN", 100));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DirectoryForm,
    ::testing::Values(
        DirectoryCase{"absolute", [](const TempDirectory& d) { return d.file("sub"); }},
        DirectoryCase{"with a trailing slash",
                      [](const TempDirectory& d) { return d.file("sub/"); }},
        DirectoryCase{"with doubled slashes and dots",
                      [](const TempDirectory& d) { return d.path() + "//./sub/."; }},
        DirectoryCase{"through a folder and back",
                      [](const TempDirectory& d) {
                          // The kernel walks through this folder before it follows "..", so the
                          // path resolves only if the folder exists.
                          std::filesystem::create_directory(d.file("other"));
                          return d.file("other/../sub");
                      }},
        DirectoryCase{"relative", [](const TempDirectory&) { return std::string("sub"); }},
        DirectoryCase{"the current folder, empty", [](const TempDirectory& d) {
                          // An empty path stands for the current folder, which therefore has to be
                          // the one with the file.
                          std::filesystem::current_path(d.file("sub"));
                          return std::string();
                      }}));

// --- what a file holds, and what loading and saving make of it ---

struct ContentCase {
    const char* label;
    std::optional<std::string> content;  // nothing: no file
    std::map<int, Slot> slots;           // the others read as empty
};

std::ostream& operator<<(std::ostream& out, const ContentCase& c) { return out << c.label; }

// Slot n holds the name "P" and n with the time n + 1, so each record differs from the others and
// a shifted read shows. numberedSlots() gives the same content as a load should show it; the two
// must change together.
std::string numbered(int count) {
    std::string bytes;
    for (int slot = 0; slot < count; ++slot)
        bytes += record("P" + std::to_string(slot), static_cast<std::int16_t>(slot + 1));
    return bytes;
}

std::map<int, Slot> numberedSlots(int count) {
    std::map<int, Slot> slots;
    for (int slot = 0; slot < count; ++slot)
        slots[slot] = {static_cast<std::int16_t>(slot + 1), "P" + std::to_string(slot)};
    return slots;
}

// Takes the parameter through WithParamInterface because RankingFileTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class LoadContent : public RankingFileTest, public ::testing::WithParamInterface<ContentCase> {
  protected:
    void SetUp() override {
        if (GetParam().content) writeFile(*GetParam().content);
    }
};

TEST_P(LoadContent, ReadsTheSlotsAndLeavesTheFileAlone) {
    EXPECT_EQ(file.loadRanking(dir.path(), list), RankingFile::Access::readWrite);
    expectSlots(list, GetParam().slots);
    file.closeRanking();
    // Where the case has no file, the load has created an empty one, hence the empty string as the
    // expected content.
    EXPECT_EQ(readFile(), GetParam().content.value_or(""));
}

// A save writes back every record it does not change as the file held it, records past the
// end of the file as empty slots, and leaves the bytes after the list alone.
TEST_P(LoadContent, SaveKeepsEveryRecordByteForByteAndTheExtraBytes) {
    file.loadRanking(dir.path(), list);
    ASSERT_EQ(writeBack(file), written);
    const std::string before = GetParam().content.value_or("");
    // Records that lie completely within the file, at most 80: 500 bytes hold 500 / 12 = 41, and
    // 1000 bytes would hold 83 but count as 80.
    const std::size_t whole = std::min<std::size_t>(before.size() / rankRecordBytes, rankSlots);
    // For 500 bytes this keeps 492, adds 39 empty records and has no tail, 960 in all, so the 8
    // bytes of the partial record are replaced. For 1000 bytes it keeps 960 and the 40 behind
    // them. The minimum in the last part keeps substr() from throwing when the file is shorter
    // than a full list.
    const std::string expected = before.substr(0, whole * rankRecordBytes) +
                                 savedEmpty(rankSlots - static_cast<int>(whole)) +
                                 before.substr(std::min<std::size_t>(before.size(), rankFileBytes));
    EXPECT_EQ(readFile(), expected);
    RankingList reread;
    file.loadRanking(dir.path(), reread);
    expectSlots(reread, GetParam().slots);
}

// Loading neither sorts nor closes gaps: TARO at 3600 stays ahead of JIRO at 7, and B stays in
// slot 3 behind two records with negative times, which lose their names too. The 959 bytes are 79
// * 12 = 948 and 11 of the last 12.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadContent,
    ::testing::Values(
        ContentCase{"no file", std::nullopt, {}}, ContentCase{"an empty file", "", {}},
        ContentCase{"a stored 0 reads as 3600 with its name",
                    record("TARO", 0) + record("", 0) + record("JIRO", 7),
                    {{0, {emptyTime, "TARO"}}, {2, {7, "JIRO"}}}},
        // 41 whole records and 8 bytes of the 42nd, which does not lie within the file.
        ContentCase{"500 bytes", numbered(41) + "P41\0\0\0\0\0"s, numberedSlots(41)},
        ContentCase{"1000 bytes", numbered(80) + std::string(40, '\xab'), numberedSlots(80)},
        // The last record cut after the low byte of its time: never a record of its own.
        ContentCase{"959 bytes", numbered(79) + record("GHOST79", 44).substr(0, 11),
                    numberedSlots(79)},
        // Bytes that a decoder and encoder would not give back the same: 纊 is saved by
        // CP932 encoders as fa 5c, an unreadable byte as "?".
        ContentCase{"names that do not survive decoding",
                    record("\xed\x40", 5) + record("\x82", 6) + record("\x80\xa0", 7),
                    {{0, {5, "\u7E8A"}}, {1, {6, "\uFFFD"}}, {2, {7, "\uFFFD\uFFFD"}}}},
        ContentCase{"negative times make empty slots",
                    record("A", 1) + record("NEG", -5) + record("MIN", -32768) + record("B", 2),
                    {{0, {1, "A"}}, {3, {2, "B"}}}},
        ContentCase{"a time above an hour stays", record("SLOW", 5000), {{0, {5000, "SLOW"}}}},
        ContentCase{"invalid CP932",
                    record("\x82 AB\xff\x80\x82", 9) + record("\xfc", 8),
                    {{0, {9, "\uFFFD AB\uFFFD\uFFFD\uFFFD"}}, {1, {8, "\uFFFD"}}}},
        ContentCase{"a name padded with blanks by another program",
                    record("TARO      ", 60),
                    {{0, {60, "TARO      "}}}}));

// --- names through the file ---

struct NameCase {
    const char* label;
    std::string name;   // UTF-8 as the window hands it over
    std::string field;  // the bytes saved, before the NUL padding
    std::string read;   // the name the next load shows
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.label; }

class NameInFile : public RankingFileTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameInFile, IsSavedInTenBytesAndReadBack) {
    const NameCase& c = GetParam();
    constexpr int slot = 5;  // the first place of category 1
    file.loadRanking(dir.path(), list);
    ASSERT_EQ(enter(file, 1, 321, c.name), written);

    // Slot 5 begins at byte 5 * 12 = 60. The comparison covers the whole record, so the NUL
    // padding after a short name is checked as well.
    EXPECT_EQ(readFile()->substr(slot * rankRecordBytes, rankRecordBytes), record(c.field, 321));
    file.loadRanking(dir.path(), list);
    // Read from the file again, so the name is what the saved bytes decode to, after any cut or
    // replacement, and not what was entered.
    EXPECT_EQ(list.rankNames[slot], c.read);
}

// The limit is ten bytes of CP932, not ten characters, and a character is never split. ABCDEFGHI
// takes 9 bytes and あ would need 2 more, so it is dropped and one byte stays as padding; three
// half width and three full width characters also stop at 3 + 6 = 9.
INSTANTIATE_TEST_SUITE_P(
    Names, NameInFile,
    ::testing::Values(
        NameCase{"10 ASCII characters", "ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ"},
        NameCase{"11 characters are cut to 10", "ABCDEFGHIJK", "ABCDEFGHIJ", "ABCDEFGHIJ"},
        NameCase{"5 kana", "あいうえお", "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8", "あいうえお"},
        NameCase{"6 kana are cut to 5", "あいうえおか", "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8",
                 "あいうえお"},
        NameCase{"10 full width characters keep the 5 that fit", "かきくけこさしすせそ",
                 "\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1", "かきくけこ"},
        NameCase{"half and full width cut before a character that would split", "ﾀﾛｳたろうです",
                 "\xc0\xdb\xb3\x82\xbd\x82\xeb\x82\xa4", "ﾀﾛｳたろう"},
        NameCase{"a full width 10th character that does not fit", "ABCDEFGHIあ", "ABCDEFGHI",
                 "ABCDEFGHI"},
        NameCase{"an emoji is saved as a question mark", "A\U0001F600B", "A?B", "A?B"},
        NameCase{"trailing blanks are kept", "AB  ", "AB  ", "AB  "},
        NameCase{"an empty name", "", "", ""}));

// --- any bytes at all ---

// Whatever the content, 80 slots hold names of at most 10 characters in valid UTF-8 and
// times above 0.
void expectSaneList(const RankingList& list) {
    for (int slot = 0; slot < rankSlots; ++slot) {
        EXPECT_GT(list.rankTimes[slot], 0) << "slot " << slot;
        std::size_t characters = 0;
        // Counts the bytes that do not continue a UTF-8 character, which gives one per character:
        // かな has six bytes and counts as 2.
        for (unsigned char byte : list.rankNames[slot]) characters += (byte & 0xC0) != 0x80;
        EXPECT_LE(characters, 10u) << "slot " << slot;
    }
}

TEST_F(RankingFileTest, RandomBytesLoadAsSaneSlots) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(4711);
    // Less than one record, exactly a full list, one byte more, and far more than a list.
    for (const std::size_t size : {7u, 960u, 961u, 2000u}) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
        writeFile(bytes);
        file.loadRanking(dir.path(), list);
        expectSaneList(list);
        EXPECT_EQ(readFile(), bytes);
        // Only records that lie completely within the file are compared: none for 7 bytes, all 80
        // for the other sizes.
        for (std::size_t slot = 0; slot < rankSlots && (slot + 1) * 12 <= size; ++slot) {
            // The time is in bytes 10 and 11 of a record, low byte first: 7d 00 is 125 and fb ff
            // is -5, which is expected to read as 3600. The casts to unsigned char keep a byte
            // above 7f from being sign-extended and setting the upper bits.
            const std::int16_t stored =
                static_cast<std::int16_t>(static_cast<unsigned char>(bytes[slot * 12 + 10]) |
                                          static_cast<unsigned char>(bytes[slot * 12 + 11]) << 8);
            const std::int16_t expected = stored > 0 ? stored : emptyTime;
            EXPECT_EQ(list.rankTimes[slot], expected) << "size " << size << " slot " << slot;
        }
    }
}

// --- files that cannot be written, read or created ---

struct AccessCase {
    const char* label;
    // Prepares the directory; returns the directory to load from.
    std::function<std::string(const TempDirectory&)> setup;
    // The outcome depends on permission bits that root would pass over, so the case has to run as
    // an ordinary user or be skipped.
    bool needsPermissionBits;
    RankingFile::Access access;
    bool showsList;  // the stored list (slot 0: 125 TARO) is read
    // Whether saving and clearing succeed; in these cases both do or neither does.
    bool writes;
};

std::ostream& operator<<(std::ostream& out, const AccessCase& c) { return out << c.label; }

const std::string storedList = record("TARO", 125) + emptyRecords(79);

// The mode is set after writing, as a file without write permission could not be filled by an
// ordinary user. chmod() also sets the bits exactly, while a mode given at creation is reduced by
// the umask.
void storeList(const std::string& path, mode_t mode) {
    std::ofstream(path, std::ios::binary) << storedList;
    ::chmod(path.c_str(), mode);
}

std::string accessName(RankingFile::Access access) {
    switch (access) {
        case RankingFile::Access::none:
            return "none";
        case RankingFile::Access::readOnly:
            return "readOnly";
        case RankingFile::Access::readWrite:
            return "readWrite";
    }
    return "?";
}

std::string slotText(const RankingList& list) {
    return std::to_string(list.rankTimes[0]) + ":" + list.rankNames[0];
}

// What the records window would do: load, save a changed list, load again, clear.
std::string useRankingFile(const std::string& directory) {
    RankingFile file;
    RankingList list;
    // The findings form one string in the layout that expectedUse() builds, so the two must change
    // together. A writable list gives "readWrite open=1 slot0=125:TARO save=1 reloaded=77:NEW
    // clear=1".
    std::string seen = accessName(file.loadRanking(directory, list));
    seen += " open=" + std::to_string(descriptorOf(directory + "/" + rankingFileName).has_value());
    seen += " slot0=" + slotText(list);
    // 77 is better than the stored 125, so a save that succeeds puts NEW into slot 0, the slot
    // that the reload shows.
    seen += " save=" + std::to_string(enter(file, 0, 77, "NEW") == written);
    // Loading again shows what is in the file, so a save that failed must bring back the old entry
    // or the empty slot.
    file.loadRanking(directory, list);
    seen += " reloaded=" + slotText(list);
    seen += " clear=" + std::to_string(file.clearRanking() == written);
    return seen;
}

std::string expectedUse(const AccessCase& c) {
    // An empty slot appears as its time 3600 with no name after the colon.
    const std::string slot0 = c.showsList ? "125:TARO" : "3600:";
    return accessName(c.access) + " open=" + std::to_string(c.access != RankingFile::Access::none) +
           " slot0=" + slot0 + " save=" + std::to_string(c.writes) +
           " reloaded=" + (c.writes ? "77:NEW" : slot0) + " clear=" + std::to_string(c.writes);
}

// The file's kind and bytes, to show that a case without writes left it alone.
std::string snapshot(const std::string& path) {
    struct stat status {};
    // lstat() does not follow a link, so the entry itself is described and not what it may lead
    // to.
    if (::lstat(path.c_str(), &status) != 0) return "absent";
    // A folder or FIFO is told by its mode alone. Opening a FIFO for reading would block until
    // something opened it for writing.
    if (!S_ISREG(status.st_mode)) return "mode " + std::to_string(status.st_mode);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FileAccess : public ::testing::TestWithParam<AccessCase> {};

TEST_P(FileAccess, ShowsWhatCanBeReadAndWritesOnlyWhenAllowed) {
    const AccessCase& c = GetParam();
    TempDirectory dir;
    const std::string directory = c.setup(dir);
    const std::string path = directory + "/" + rankingFileName;
    // Taken after the setup and before the ranking file is used, so that a case without writes can
    // be compared with it.
    const std::string before = snapshot(path);

    const auto seen =
        c.needsPermissionBits
            ? testing::runWithPermissionBits([&] { return useRankingFile(directory); })
            : std::optional(useRankingFile(directory));
    // No result means that the task could not run as an ordinary user, so there is nothing to
    // judge.
    if (!seen) GTEST_SKIP() << "running as root and could not give up root to check permissions";

    EXPECT_EQ(*seen, expectedUse(c));
    // useRankingFile() ends with clearRanking(), so where writing is allowed the file holds 960
    // zero bytes in the end, not the entry saved before.
    EXPECT_EQ(snapshot(path), c.writes ? emptyRecords(rankSlots) : before);
}

// Root ignores permission bits; the checks then run as "nobody", who must reach the directory.
std::string readOnlyDirectory(const TempDirectory& dir, std::optional<mode_t> fileMode) {
    testing::openToEveryone(dir.path());
    const std::string sub = dir.file("install");
    std::filesystem::create_directory(sub);
    // The file has to be made before the folder loses its write permission. In a 0555 folder no
    // file can be created, but one that is there can still be written if its own mode allows it.
    if (fileMode) storeList(sub + "/" + rankingFileName, *fileMode);
    ::chmod(sub.c_str(), 0555);
    return sub;
}

// The folder stays writable here, so the mode of the file alone decides what the load and the
// saves may do.
std::string fileWithMode(const TempDirectory& dir, mode_t mode) {
    testing::openToEveryone(dir.path());
    storeList(dir.file(rankingFileName), mode);
    return dir.path();
}

using Access = RankingFile::Access;

// A missing file counts as readWrite with no list shown: the load creates it empty, and the save
// that follows is seen by the reload. In the read-only folder the 0666 file must be written in
// place, since no second file can be made beside it.
INSTANTIATE_TEST_SUITE_P(
    Files, FileAccess,
    ::testing::Values(
        AccessCase{"a missing file is created", [](const TempDirectory& d) { return d.path(); },
                   false, Access::readWrite, false, true},
        AccessCase{"a directory of that name",
                   [](const TempDirectory& d) {
                       std::filesystem::create_directory(d.file(rankingFileName));
                       return d.path();
                   },
                   false, Access::none, false, false},
        AccessCase{"a FIFO of that name",
                   [](const TempDirectory& d) {
                       ::mkfifo(d.file(rankingFileName).c_str(), 0666);
                       return d.path();
                   },
                   false, Access::none, false, false},
        AccessCase{"a directory that does not exist",
                   [](const TempDirectory& d) { return d.file("absent"); }, false, Access::none,
                   false, false},
        AccessCase{"a read-only directory without the file",
                   [](const TempDirectory& d) { return readOnlyDirectory(d, std::nullopt); }, true,
                   Access::none, false, false},
        AccessCase{"a read-only directory with a writable file",
                   [](const TempDirectory& d) { return readOnlyDirectory(d, 0666); }, true,
                   Access::readWrite, true, true},
        AccessCase{"a read-only file", [](const TempDirectory& d) { return fileWithMode(d, 0444); },
                   true, Access::readOnly, true, false},
        // Whoever plays, root too: nobody may write it, so the game does not.
        AccessCase{"a read-only file, as this user",
                   [](const TempDirectory& d) { return fileWithMode(d, 0444); }, false,
                   Access::readOnly, true, false},
        AccessCase{"a file only its owner may read, as this user",
                   [](const TempDirectory& d) { return fileWithMode(d, 0400); }, false,
                   Access::readOnly, true, false},
        AccessCase{"a file without any permission",
                   [](const TempDirectory& d) { return fileWithMode(d, 0000); }, true, Access::none,
                   false, false}));

}  // namespace
}  // namespace pelizo
