// The records session: several copies on one ranking file, links, cut writes, unwritable files.
#include "recordssession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "permissionbits.h"
#include "rankclear.h"
#include "recordbytes.h"
#include "tempdirectory.h"

namespace pelizo {
namespace {

using testing::contentsOf;
using testing::record;
using testing::TempDirectory;
using testing::writeBytes;
using Outcome = RecordsSession::Outcome;
using namespace std::chrono_literals;

// Short enough to keep the tests quick, long enough for a write of the other copy.
constexpr auto patience = 50ms;

struct Entry {
    std::int16_t time;
    std::string name;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.time << " \"" << entry.name << '"';
}

// A whole file: the given slots, every other one empty (time 0).
std::string fileWith(const std::map<int, Entry>& slots) {
    std::string bytes;
    for (int slot = 0; slot < rankSlots; ++slot) {
        const auto found = slots.find(slot);
        bytes +=
            found == slots.end() ? record("", 0) : record(found->second.name, found->second.time);
    }
    return bytes;
}

// 和 １桁 初級 is category 0, 和 ２桁 初級 category 1.
GameSettings settingsOf(std::int16_t category) {
    GameSettings settings;
    settings.applyLevel(1);
    settings.operation = opSum;
    settings.digits = static_cast<std::int16_t>(category + 1);
    return settings;
}

// The five places of a category as the file holds them, loaded as a window would.
std::vector<Entry> placesInFile(const std::string& directory, std::int16_t category) {
    RankingFile file;
    RankingList list;
    file.loadRanking(directory, list);
    std::vector<Entry> places;
    for (int place = 0; place < placesPerCategory; ++place) {
        const auto slot = static_cast<std::size_t>(category * placesPerCategory + place);
        places.push_back({list.rankTimes[slot], list.rankNames[slot]});
    }
    return places;
}

const Entry none{emptyTime, ""};

// --- two copies of the program on one folder ---

// One copy's records window, opened after a cleared game (or with time 0 to browse).
struct Copy {
    std::int16_t category;
    std::int16_t clearTime;
};

// What a copy does once both windows are open: save a name, or 初期化.
struct Step {
    char copy;         // 'A' or 'B'
    const char* name;  // nullptr: 初期化
    Outcome outcome;
};

struct TwoCopiesCase {
    const char* label;
    std::map<int, Entry> stored;
    Copy a;
    Copy b;
    std::vector<Step> steps;
    std::vector<Entry> category0;  // the file afterwards
    std::vector<Entry> category1;
};

std::ostream& operator<<(std::ostream& out, const TwoCopiesCase& c) { return out << c.label; }

class TwoCopies : public ::testing::TestWithParam<TwoCopiesCase> {};

// Each session has a handle of its own, as two programs have: their locks exclude each other.
TEST_P(TwoCopies, ASaveChangesOnlyWhatItsWindowChanged) {
    const TwoCopiesCase& c = GetParam();
    TempDirectory dir;
    writeBytes(dir.file(rankingFileName), fileWith(c.stored));
    RunBest runBestA;
    RunBest runBestB;
    RecordsSession a(dir.path(), runBestA, patience);
    RecordsSession b(dir.path(), runBestB, patience);
    a.open(settingsOf(c.a.category), c.a.clearTime, 0);
    b.open(settingsOf(c.b.category), c.b.clearTime, 0);

    for (const Step& step : c.steps) {
        RecordsSession& copy = step.copy == 'A' ? a : b;
        const Outcome outcome = step.name ? copy.enterName(step.name) : copy.clear();
        EXPECT_EQ(outcome, step.outcome) << step.copy << (step.name ? step.name : " 初期化");
    }
    a.close();
    b.close();
    EXPECT_EQ(placesInFile(dir.path(), 0), c.category0);
    EXPECT_EQ(placesInFile(dir.path(), 1), c.category1);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, TwoCopies,
    ::testing::Values(
        TwoCopiesCase{"both enter the same category",
                      {{0, {100, "KEN"}}},
                      {0, 125},
                      {0, 90},
                      {{'A', "ALICE", Outcome::written}, {'B', "BOB", Outcome::written}},
                      {{90, "BOB"}, {100, "KEN"}, {125, "ALICE"}, none, none},
                      {none, none, none, none, none}},
        TwoCopiesCase{"an equal time of the later save goes above",
                      {},
                      {0, 125},
                      {0, 125},
                      {{'A', "ALICE", Outcome::written}, {'B', "BOB", Outcome::written}},
                      {{125, "BOB"}, {125, "ALICE"}, none, none, none},
                      {none, none, none, none, none}},
        TwoCopiesCase{"different categories",
                      {{5, {70, "OLD"}}},
                      {0, 125},
                      {1, 60},
                      {{'A', "ALICE", Outcome::written}, {'B', "BOB", Outcome::written}},
                      {{125, "ALICE"}, none, none, none, none},
                      {{60, "BOB"}, {70, "OLD"}, none, none, none}},
        TwoCopiesCase{"a place taken meanwhile moves the later entry down",
                      {{0, {100, "KEN"}}, {1, {300, "MIO"}}},
                      {0, 250},
                      {0, 50},
                      {{'B', "BOB", Outcome::written}, {'A', "ALICE", Outcome::written}},
                      {{50, "BOB"}, {100, "KEN"}, {250, "ALICE"}, {300, "MIO"}, none},
                      {none, none, none, none, none}},
        TwoCopiesCase{"five faster times saved meanwhile leave no place",
                      {{0, {100, "P1"}}, {1, {200, "P2"}}, {2, {300, "P3"}}, {3, {400, "P4"}}},
                      {0, 450},
                      {0, 50},
                      {{'B', "BOB", Outcome::written}, {'A', "ALICE", Outcome::crowdedOut}},
                      {{50, "BOB"}, {100, "P1"}, {200, "P2"}, {300, "P3"}, {400, "P4"}},
                      {none, none, none, none, none}},
        TwoCopiesCase{"初期化 of the other copy is not undone by a later save",
                      {{0, {100, "KEN"}}, {5, {70, "OLD"}}},
                      {0, 125},
                      {1, 0},
                      {{'B', nullptr, Outcome::written}, {'A', "ALICE", Outcome::written}},
                      {{125, "ALICE"}, none, none, none, none},
                      {none, none, none, none, none}},
        TwoCopiesCase{"初期化 after the other copy saved clears that too",
                      {{0, {100, "KEN"}}},
                      {0, 125},
                      {0, 0},
                      {{'A', "ALICE", Outcome::written}, {'B', nullptr, Outcome::written}},
                      {none, none, none, none, none},
                      {none, none, none, none, none}},
        TwoCopiesCase{"a browsing copy saves nothing and the entry is saved once",
                      {},
                      {0, 125},
                      {0, 0},
                      {{'B', "BOB", Outcome::nothingToWrite},
                       {'A', "ALICE", Outcome::written},
                       {'A', "AGAIN", Outcome::nothingToWrite}},
                      {{125, "ALICE"}, none, none, none, none},
                      {none, none, none, none, none}}));

// With one copy the bytes written are the list as loaded, with the entry named: a name that
// the file holds in a form of its own (a stored 0, an unreadable byte) is written as before.
TEST(OneCopy, SavesTheListAsLoadedWithTheEntryNamed) {
    TempDirectory dir;
    std::string stored =
        record("KEN", 100) + record("\x82 B", 200) + record("TARO", 0) + record("X", -4);
    for (int slot = 4; slot < rankSlots; ++slot) stored += record("", 0);
    stored += "TAIL";
    writeBytes(dir.file(rankingFileName), stored);
    RunBest runBest;
    RecordsSession session(dir.path(), runBest);
    session.open(settingsOf(0), 125, 0);
    ASSERT_TRUE(session.entryOpen());
    EXPECT_EQ(session.entrySlot(), 1);
    EXPECT_EQ(session.enterName("たろう"), Outcome::written);

    std::string expected = record("KEN", 100) + record("\x82\xbd\x82\xeb\x82\xa4", 125) +
                           record("? B", 200) + record("TARO", 3600) + record("", 3600);
    for (int slot = 5; slot < rankSlots; ++slot) expected += record("", 3600);
    EXPECT_EQ(contentsOf(dir.file(rankingFileName)), expected + "TAIL");
}

// --- the lock staying taken ---

// A handle of its own on the file that holds the exclusive lock, as a copy in the middle of a
// write (or one stopped there) would.
class HeldLock {
  public:
    explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool locked() const { return locked_; }

  private:
    int fd_;
    bool locked_ = false;
};

TEST(LockTaken, SaveAndClearGiveUpWithoutWritingAndTheListStillShows) {
    TempDirectory dir;
    const std::string path = dir.file(rankingFileName);
    const std::string stored = fileWith({{0, {100, "KEN"}}});
    writeBytes(path, stored);
    RunBest runBest;
    RecordsSession session(dir.path(), runBest, patience);
    {
        const HeldLock other(path);
        ASSERT_TRUE(other.locked());
        session.open(settingsOf(0), 125, 0);
        EXPECT_EQ(session.rankName(0), "KEN");  // read all the same, after the patience
        ASSERT_TRUE(session.entryOpen());
        EXPECT_EQ(session.enterName("ALICE"), Outcome::busy);
        EXPECT_EQ(session.clear(), Outcome::busy);
        EXPECT_EQ(contentsOf(path), stored);
    }
    // Let go, the next opening saves as usual.
    session.close();
    session.open(settingsOf(0), 125, 0);
    EXPECT_EQ(session.enterName("ALICE"), Outcome::written);
    EXPECT_EQ(placesInFile(dir.path(), 0)[1], (Entry{125, "ALICE"}));
}

// --- symbolic links of the file's name ---

// "nobody", or root when the tests run as "nobody": a user other than the player.
uid_t otherUser() { return ::geteuid() == 65534 ? 0 : 65534; }

struct LinkCase {
    const char* label;
    const char* target;  // relative to the test directory; "" for none
    bool targetExists;
    bool targetIsFolder;
    bool ownLink;  // false: the link belongs to another user
    bool followed;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.label; }

class RankingLink : public ::testing::TestWithParam<LinkCase> {};

// A link is followed only when it is the player's own; the player's other files never show as
// names or get written, and nothing is created where a link points.
TEST_P(RankingLink, IsFollowedOnlyWhenItBelongsToThePlayer) {
    const LinkCase& c = GetParam();
    TempDirectory dir;
    std::filesystem::create_directory(dir.file("private"));
    const std::string target = dir.file(c.target);
    const std::string secret = "user:x:1000:1000::/home/user:/bin/sh\n";
    if (c.targetIsFolder)
        std::filesystem::create_directory(target);
    else if (c.targetExists)
        writeBytes(target, fileWith({{0, {100, "KEN"}}}) + secret);
    const std::string link = dir.file(rankingFileName);
    ASSERT_EQ(::symlink(c.target, link.c_str()), 0);
    if (!c.ownLink && ::lchown(link.c_str(), otherUser(), otherUser()) != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const auto before = contentsOf(target);

    RunBest runBest;
    RecordsSession session(dir.path(), runBest);
    session.open(settingsOf(0), 125, 0);
    EXPECT_EQ(session.access(),
              c.followed ? RankingFile::Access::readWrite : RankingFile::Access::none);
    EXPECT_EQ(session.entryOpen(), c.followed);
    EXPECT_EQ(session.cannotSave(), !c.followed);
    EXPECT_EQ(session.rankName(0), c.followed ? "KEN" : std::string(entryMarker));
    EXPECT_EQ(session.enterName("ALICE"), c.followed ? Outcome::written : Outcome::nothingToWrite);
    EXPECT_EQ(session.clear(), c.followed ? Outcome::written : Outcome::failed);
    session.close();

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (c.followed) {
        EXPECT_EQ(contentsOf(target), std::string(rankFileBytes, '\0') + secret);
    } else {
        EXPECT_EQ(contentsOf(target), before);
        EXPECT_EQ(std::filesystem::exists(target), c.targetExists || c.targetIsFolder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, RankingLink,
    ::testing::Values(
        LinkCase{"the player's own link to a file", "private/mine.rnk", true, false, true, true},
        LinkCase{"another user's link to the player's file", "private/passwd", true, false, false,
                 false},
        LinkCase{"the player's own dangling link", "private/new.rnk", false, false, true, false},
        LinkCase{"another user's dangling link", "private/new.rnk", false, false, false, false},
        LinkCase{"the player's own link to a folder", "private", false, true, true, false}));

// --- a file-size limit: a refused write must neither kill the program nor tear the list ---

struct LimitResult {
    bool exitedNormally = false;
    std::string outcomes;
};

std::string outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::written:
            return "written";
        case Outcome::nothingToWrite:
            return "nothing";
        case Outcome::crowdedOut:
            return "crowdedOut";
        case Outcome::busy:
            return "busy";
        case Outcome::failed:
            return "failed";
    }
    return "?";
}

// Saves and clears in a child process under RLIMIT_FSIZE, with SIGXFSZ at its default action,
// which ends a process that writes past the limit.
LimitResult underFileSizeLimit(const std::string& directory, rlim_t bytes) {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        RunBest runBest;
        RecordsSession session(directory, runBest);
        session.open(settingsOf(0), 125, 0);
        std::string seen = outcomeName(session.enterName("ALICE"));
        seen += " " + outcomeName(session.clear());
        static_cast<void>(::write(ends[1], seen.data(), seen.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    LimitResult result;
    char buffer[64];
    ssize_t n;
    while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0)
        result.outcomes.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.exitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

struct LimitCase {
    const char* label;
    std::optional<std::string> stored;
    rlim_t limit;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& c) { return out << c.label; }

class FileSizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimit, RefusesTheWriteAndKeepsTheOldList) {
    const LimitCase& c = GetParam();
    TempDirectory dir;
    const std::string path = dir.file(rankingFileName);
    if (c.stored) writeBytes(path, *c.stored);
    const LimitResult result = underFileSizeLimit(dir.path(), c.limit);
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.outcomes, "failed failed");
    EXPECT_EQ(contentsOf(path), c.stored.value_or(""));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FileSizeLimit,
    ::testing::Values(LimitCase{"a full list under 500 bytes", fileWith({{0, {100, "KEN"}}}), 500},
                      LimitCase{"a full list under 959 bytes", fileWith({{2, {90, "MIO"}}}), 959},
                      LimitCase{"a short file under 500 bytes", record("KEN", 100), 500},
                      LimitCase{"no file under 500 bytes", std::nullopt, 500}));

TEST(FileSizeLimitOfAWholeList, IsEnough) {
    TempDirectory dir;
    writeBytes(dir.file(rankingFileName), record("KEN", 100));
    const LimitResult result = underFileSizeLimit(dir.path(), rankFileBytes);
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.outcomes, "written written");
    EXPECT_EQ(contentsOf(dir.file(rankingFileName)), std::string(rankFileBytes, '\0'));
}

// --- a list that can be read but not written ---

struct UnwritableCase {
    const char* label;
    // Prepares the directory; returns the directory to open.
    std::function<std::string(const TempDirectory&)> setup;
    bool needsPermissionBits;
    bool showsList;  // the stored KEN at slot 0 is read
};

std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) { return out << c.label; }

// What a window would learn from the session, as text, so that it can come from a child.
std::string useUnwritable(const std::string& directory) {
    RunBest runBest;
    RecordsSession session(directory, runBest);
    session.open(settingsOf(0), 125, 0);
    std::string seen = "ranked=" + std::to_string(session.ranked()) +
                       " entry=" + std::to_string(session.entryOpen()) +
                       " cannotSave=" + std::to_string(session.cannotSave()) +
                       " first=" + session.rankName(0) + " marker=" + session.rankName(1);
    seen += " save=" + outcomeName(session.enterName("ALICE"));
    seen += " clear=" + outcomeName(session.clear());
    seen += " best=" + std::to_string(runBest.times[0][0]);
    return seen;
}

class Unwritable : public ::testing::TestWithParam<UnwritableCase> {};

// The window then says that the record cannot be saved instead of asking for a name; the
// place and the run's best time still show.
TEST_P(Unwritable, OpensNoEntryAndWritesNothing) {
    const UnwritableCase& c = GetParam();
    TempDirectory dir;
    const std::string directory = c.setup(dir);
    const std::string path = RankingFile::rankingPath(directory);
    const auto before = contentsOf(path);
    const auto seen = c.needsPermissionBits
                          ? testing::runWithPermissionBits([&] { return useUnwritable(directory); })
                          : std::optional(useUnwritable(directory));
    if (!seen) GTEST_SKIP() << "running as root and could not give up root to check permissions";
    const std::string first = c.showsList ? "KEN" : std::string(entryMarker);
    const std::string second = c.showsList ? std::string(entryMarker) : "";
    EXPECT_EQ(*seen, "ranked=1 entry=0 cannotSave=1 first=" + first + " marker=" + second +
                         " save=nothing clear=failed best=125");
    EXPECT_EQ(contentsOf(path), before);
}

std::string storedKen(const TempDirectory& dir, mode_t fileMode, mode_t folderMode) {
    testing::openToEveryone(dir.path());
    const std::string folder = dir.file("install");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/" + rankingFileName;
    writeBytes(path, fileWith({{0, {100, "KEN"}}}));
    ::chmod(path.c_str(), fileMode);
    ::chmod(folder.c_str(), folderMode);
    return folder;
}

INSTANTIATE_TEST_SUITE_P(
    Files, Unwritable,
    ::testing::Values(
        UnwritableCase{"a read-only file",
                       [](const TempDirectory& d) { return storedKen(d, 0444, 0755); }, true, true},
        UnwritableCase{"a read-only file in a read-only folder",
                       [](const TempDirectory& d) { return storedKen(d, 0444, 0555); }, true, true},
        UnwritableCase{"a read-only folder without the file",
                       [](const TempDirectory& d) {
                           testing::openToEveryone(d.path());
                           std::filesystem::create_directory(d.file("install"));
                           ::chmod(d.file("install").c_str(), 0555);
                           return d.file("install");
                       },
                       true, false},
        UnwritableCase{"a folder of the file's name",
                       [](const TempDirectory& d) {
                           std::filesystem::create_directory(d.file(rankingFileName));
                           return d.path();
                       },
                       false, false}));

}  // namespace
}  // namespace pelizo
