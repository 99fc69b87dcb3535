// The ranking file: layout, round trips, names in the field, bad files and refused access.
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

std::string emptyRecords(int count) { return std::string(count * rankRecordBytes, '\0'); }

struct Slot {
    std::int16_t time;
    std::string name;
    bool operator==(const Slot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Slot& slot) {
    return out << slot.time << " \"" << slot.name << '"';
}

Slot slotOf(const RankingList& list, int slot) {
    return {list.rankTimes[slot], list.rankNames[slot]};
}

// Every slot is expected empty unless `expected` names it.
void expectSlots(const RankingList& list, const std::map<int, Slot>& expected) {
    for (int slot = 0; slot < rankSlots; ++slot) {
        const auto it = expected.find(slot);
        const Slot want = it != expected.end() ? it->second : Slot{emptyTime, ""};
        EXPECT_EQ(slotOf(list, slot), want) << "slot " << slot;
    }
}

// A list that no load may leave behind: every slot filled.
RankingList filledList() {
    RankingList list;
    for (int slot = 0; slot < rankSlots; ++slot) {
        list.rankTimes[slot] = static_cast<std::int16_t>(slot + 1);
        list.rankNames[slot] = "stale" + std::to_string(slot);
    }
    return list;
}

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
    EXPECT_EQ(file.loadRanking(dir.path(), list), RankingFile::Access::readWrite);
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(readFile(), "");
    expectSlots(list, {});
    file.closeRanking();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.access(), RankingFile::Access::none);
    EXPECT_EQ(readFile(), "");
}

TEST_F(RankingFileTest, SaveWritesEightyRecordsByteForByte) {
    file.loadRanking(dir.path(), list);
    list.rankTimes[0] = 125;
    list.rankNames[0] = "ABC";
    list.rankTimes[1] = 0x0102;
    list.rankNames[1] = "たろう";
    list.rankTimes[79] = 3599;
    list.rankNames[79] = "ZZ";

    ASSERT_EQ(file.saveRanking(list), written);

    std::string expected = record("ABC", 125) + record("\x82\xbd\x82\xeb\x82\xa4", 0x0102);
    for (int slot = 2; slot < 79; ++slot) expected += record("", emptyTime);
    expected += record("ZZ", 3599);
    EXPECT_EQ(readFile(), expected);
}

TEST_F(RankingFileTest, RoundTripKeepsAllEightySlots) {
    file.loadRanking(dir.path(), list);
    RankingList saved;
    for (int slot = 0; slot < rankSlots; ++slot) {
        saved.rankTimes[slot] = static_cast<std::int16_t>(slot * 40 + 1);
        saved.rankNames[slot] =
            slot % 2 ? "かな" + std::to_string(slot) : "Ab " + std::to_string(slot);
    }
    saved.rankTimes[5] = emptyTime;
    saved.rankNames[5] = "";
    ASSERT_EQ(file.saveRanking(saved), written);
    file.closeRanking();

    RankingFile again;
    EXPECT_EQ(again.loadRanking(dir.path(), list), RankingFile::Access::readWrite);
    EXPECT_EQ(list.rankTimes, saved.rankTimes);
    EXPECT_EQ(list.rankNames, saved.rankNames);
    EXPECT_EQ(readFile()->size(), std::size_t{rankFileBytes});
}

TEST_F(RankingFileTest, ClearWritesEightyEmptyRecordsAndLeavesTheListsInMemory) {
    std::string stored;
    for (int slot = 0; slot < rankSlots; ++slot) stored += record("P", 100);
    writeFile(stored);
    file.loadRanking(dir.path(), list);

    ASSERT_EQ(file.clearRanking(), written);

    EXPECT_EQ(readFile(), emptyRecords(rankSlots));
    expectSlots(list, [] {
        std::map<int, Slot> all;
        for (int slot = 0; slot < rankSlots; ++slot) all[slot] = {100, "P"};
        return all;
    }());
    file.loadRanking(dir.path(), list);
    expectSlots(list, {});
}

TEST_F(RankingFileTest, NothingIsWrittenWithoutAnOpenFile) {
    writeFile(record("KEEP", 10));
    EXPECT_EQ(file.saveRanking(list), failed);
    EXPECT_EQ(file.clearRanking(), failed);
    file.loadRanking(dir.path(), list);
    file.closeRanking();
    EXPECT_EQ(file.saveRanking(list), failed);
    EXPECT_EQ(file.clearRanking(), failed);
    EXPECT_EQ(readFile(), record("KEEP", 10));
}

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
    const auto target = std::filesystem::canonical(path);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == target)
            return std::stoi(entry.path().filename().string());
    }
    return std::nullopt;
}

TEST_F(RankingFileTest, HoldsOneHandleThatChildProgramsDoNotInherit) {
    TempDirectory other;
    const int before = openDescriptors();
    file.loadRanking(other.path(), list);
    file.loadRanking(dir.path(), list);
    file.loadRanking(dir.path(), list);
    EXPECT_EQ(openDescriptors(), before + 1);

    const auto fd = descriptorOf(path());
    ASSERT_TRUE(fd.has_value());
    EXPECT_TRUE(::fcntl(*fd, F_GETFD) & FD_CLOEXEC);

    // The earlier file was closed, so saving goes to the one loaded last.
    ASSERT_EQ(file.saveRanking(list), written);
    EXPECT_EQ(readFile()->size(), std::size_t{rankFileBytes});
    EXPECT_EQ(std::filesystem::file_size(other.file(rankingFileName)), 0u);
    file.closeRanking();
    EXPECT_EQ(openDescriptors(), before);
}

// The player's own link is followed (links of other users are not: see the records session
// tests); the file it leads to is written in place.
TEST_F(RankingFileTest, SaveWritesThroughThePlayersOwnLinkInPlaceKeepingModeAndLinks) {
    const std::string real = dir.file("real.rnk");
    std::ofstream(real, std::ios::binary) << record("OLD", 5);
    ::chmod(real.c_str(), 0640);
    ASSERT_EQ(::link(real.c_str(), dir.file("hard.rnk").c_str()), 0);
    ASSERT_EQ(::symlink("real.rnk", path().c_str()), 0);
    struct stat before {};
    ::stat(real.c_str(), &before);

    file.loadRanking(dir.path(), list);
    EXPECT_EQ(slotOf(list, 0), (Slot{5, "OLD"}));
    list.rankTimes[0] = 4;
    ASSERT_EQ(file.saveRanking(list), written);

    struct stat after {};
    ::stat(real.c_str(), &after);
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_size, rankFileBytes);
    std::ifstream hard(dir.file("hard.rnk"), std::ios::binary);
    std::string start(12, '\0');
    hard.read(start.data(), 12);
    EXPECT_EQ(start, record("OLD", 4));
}

TEST_F(RankingFileTest, SaveThatCannotGrowTheFileLeavesItAsItWas) {
    std::string stored;
    for (int slot = 0; slot < 41; ++slot) stored += record("OLD", 100);
    stored += "PARTIAL!";
    writeFile(stored);
    file.loadRanking(dir.path(), list);
    list.rankTimes[0] = 50;
    list.rankNames[0] = "NEW";
    {
        const FileSizeLimit limit(600);
        EXPECT_EQ(file.saveRanking(list), failed);
        EXPECT_EQ(file.clearRanking(), failed);
    }
    EXPECT_EQ(readFile(), stored);
    EXPECT_EQ(file.saveRanking(list), written);  // with room again, the same handle saves
    EXPECT_EQ(readFile()->substr(0, 12), record("NEW", 50));
}

struct PathCase {
    std::string directory;
    std::string path;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) {
    return out << "directory \"" << c.directory << '"';
}

class RankingPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(RankingPath, AddsASeparatorOnlyWhenMissing) {
    EXPECT_EQ(RankingFile::rankingPath(GetParam().directory), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Directories, RankingPath,
                         ::testing::Values(PathCase{"/opt/pelizo", "/opt/pelizo/48216.rnk"},
                                           PathCase{"/opt/pelizo/", "/opt/pelizo/48216.rnk"},
                                           PathCase{"/", "/48216.rnk"},
                                           PathCase{"games", "games/48216.rnk"},
                                           PathCase{"", "48216.rnk"}));

// --- what a file holds, and what loading and saving make of it ---

struct ContentCase {
    const char* label;
    std::optional<std::string> content;  // nothing: no file
    std::map<int, Slot> slots;           // the others read as empty
};

std::ostream& operator<<(std::ostream& out, const ContentCase& c) { return out << c.label; }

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

// A name as it reads after a save: the replacement character of an unreadable byte is
// not in CP932 and goes to the file as "?".
std::string savedForm(std::string name) {
    const std::string replacement = "\uFFFD";
    for (auto at = name.find(replacement); at != std::string::npos; at = name.find(replacement))
        name.replace(at, replacement.size(), "?");
    return name;
}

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
    EXPECT_EQ(readFile(), GetParam().content.value_or(""));
}

TEST_P(LoadContent, SaveRewritesTheWholeListAndKeepsExtraBytes) {
    file.loadRanking(dir.path(), list);
    ASSERT_EQ(file.saveRanking(list), written);
    const std::string before = GetParam().content.value_or("");
    const std::string after = readFile().value();

    ASSERT_EQ(after.size(), std::max<std::size_t>(before.size(), rankFileBytes));
    EXPECT_EQ(after.substr(rankFileBytes),
              before.substr(std::min<std::size_t>(before.size(), rankFileBytes)));
    RankingList reread;
    file.loadRanking(dir.path(), reread);
    EXPECT_EQ(reread.rankTimes, list.rankTimes);
    for (int slot = 0; slot < rankSlots; ++slot)
        EXPECT_EQ(reread.rankNames[slot], savedForm(list.rankNames[slot])) << "slot " << slot;
}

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
    constexpr int slot = 7;
    file.loadRanking(dir.path(), list);
    list.rankTimes[slot] = 321;
    list.rankNames[slot] = c.name;
    ASSERT_EQ(file.saveRanking(list), written);

    EXPECT_EQ(readFile()->substr(slot * rankRecordBytes, rankRecordBytes), record(c.field, 321));
    file.loadRanking(dir.path(), list);
    EXPECT_EQ(list.rankNames[slot], c.read);
}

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
        for (unsigned char byte : list.rankNames[slot]) characters += (byte & 0xC0) != 0x80;
        EXPECT_LE(characters, 10u) << "slot " << slot;
    }
}

TEST_F(RankingFileTest, RandomBytesLoadAsSaneSlots) {
    std::mt19937 random(4711);
    for (const std::size_t size : {7u, 960u, 961u, 2000u}) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
        writeFile(bytes);
        file.loadRanking(dir.path(), list);
        expectSaneList(list);
        EXPECT_EQ(readFile(), bytes);
        for (std::size_t slot = 0; slot < rankSlots && (slot + 1) * 12 <= size; ++slot) {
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
    bool needsPermissionBits;
    RankingFile::Access access;
    bool showsList;  // the stored list (slot 0: 125 TARO) is read
    bool writes;
};

std::ostream& operator<<(std::ostream& out, const AccessCase& c) { return out << c.label; }

const std::string storedList = record("TARO", 125) + emptyRecords(79);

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
    std::string seen = accessName(file.loadRanking(directory, list));
    seen += " open=" + std::to_string(file.isOpen()) + " slot0=" + slotText(list);
    list.rankTimes[0] = 77;
    list.rankNames[0] = "NEW";
    seen += " save=" + std::to_string(file.saveRanking(list) == written);
    file.loadRanking(directory, list);
    seen += " reloaded=" + slotText(list);
    seen += " clear=" + std::to_string(file.clearRanking() == written);
    return seen;
}

std::string expectedUse(const AccessCase& c) {
    const std::string slot0 = c.showsList ? "125:TARO" : "3600:";
    return accessName(c.access) + " open=" + std::to_string(c.access != RankingFile::Access::none) +
           " slot0=" + slot0 + " save=" + std::to_string(c.writes) +
           " reloaded=" + (c.writes ? "77:NEW" : slot0) + " clear=" + std::to_string(c.writes);
}

// The file's kind and bytes, to show that a case without writes left it alone.
std::string snapshot(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return "absent";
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
    const std::string path = RankingFile::rankingPath(directory);
    const std::string before = snapshot(path);

    const auto seen =
        c.needsPermissionBits
            ? testing::runWithPermissionBits([&] { return useRankingFile(directory); })
            : std::optional(useRankingFile(directory));
    if (!seen) GTEST_SKIP() << "running as root and could not give up root to check permissions";

    EXPECT_EQ(*seen, expectedUse(c));
    EXPECT_EQ(snapshot(path), c.writes ? emptyRecords(rankSlots) : before);
}

// Root ignores permission bits; the checks then run as "nobody", who must reach the directory.
std::string readOnlyDirectory(const TempDirectory& dir, std::optional<mode_t> fileMode) {
    testing::openToEveryone(dir.path());
    const std::string sub = dir.file("install");
    std::filesystem::create_directory(sub);
    if (fileMode) storeList(sub + "/" + rankingFileName, *fileMode);
    ::chmod(sub.c_str(), 0555);
    return sub;
}

std::string fileWithMode(const TempDirectory& dir, mode_t mode) {
    testing::openToEveryone(dir.path());
    storeList(dir.file(rankingFileName), mode);
    return dir.path();
}

using Access = RankingFile::Access;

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
        AccessCase{"a file without any permission",
                   [](const TempDirectory& d) { return fileWithMode(d, 0000); }, true, Access::none,
                   false, false}));

}  // namespace
}  // namespace pelizo
