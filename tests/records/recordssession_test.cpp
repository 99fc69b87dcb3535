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

#include "heldlock.h"
#include "permissionbits.h"
#include "rankclear.h"
#include "recordbytes.h"
#include "tempdirectory.h"

namespace pelizo {
namespace {

using testing::contentsOf;
using testing::HeldLock;
using testing::record;
using testing::TempDirectory;
using testing::writeBytes;
using Outcome = RecordsSession::Outcome;
using namespace std::chrono_literals;

// Short enough to keep the tests quick, long enough for a write of the other copy.
constexpr RankingFileOptions briefWait{.lockWait = 50ms};

// One place of a list, time first so that tables can write {100, "KEN"}. The defaulted comparison
// covers both members, so comparing two vectors of entries checks order, times and names together.
struct Entry {
    std::int16_t time;
    std::string name;
    bool operator==(const Entry&) const = default;
};

// Lets a failed comparison print readable places; the quotes make an empty name or trailing blanks
// visible.
std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.time << " \"" << entry.name << '"';
}

// A whole file: the given slots, every other one empty (time 0).
std::string fileWith(const std::map<int, Entry>& slots) {
    std::string bytes;
    // Slots run through the categories one after another, five places each: key 0 is the first
    // place of category 0 and key 5 the first of category 1. Going through every slot gives a file
    // of full length even for an empty map.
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
    // Category 0 becomes one digit and category 1 two. With the operation and level fixed above,
    // other arguments would not give the category asked for.
    settings.digits = static_cast<std::int16_t>(category + 1);
    return settings;
}

// The five places of a category as the file holds them, loaded as a window would.
std::vector<Entry> placesInFile(const std::string& directory, std::int16_t category) {
    // A file object and list of its own, so the result comes from the disk and not from what a
    // session under test still holds in memory.
    RankingFile file;
    RankingList list;
    file.loadRanking(directory, list);
    std::vector<Entry> places;
    for (int place = 0; place < placesPerCategory; ++place) {
        // Place 2 of category 1, for example, is slot 1 * 5 + 2 = 7.
        const auto slot = static_cast<std::size_t>(category * placesPerCategory + place);
        places.push_back({list.rankTimes[slot], list.rankNames[slot]});
    }
    return places;
}

// An empty place as loadRanking reports it. fileWith writes such a slot as ten NUL bytes and time
// 0, so expected lists must be filled up with this value to five places.
const Entry none{emptyTime, ""};

// Turns an outcome into text, because the tests that run a session in a child process or as
// another user compare one string. The words are part of those expected strings, so changing one
// here means changing them there.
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
        case Outcome::unusable:
            return "unusable";
        case Outcome::failed:
            return "failed";
    }
    // Reached only by a value outside the enumeration; with no default label above, a compiler can
    // warn when a new outcome is not handled.
    return "?";
}

// --- what a window asks for ---

struct RequestCase {
    const char* label;
    RecordsRequest request;
    int storedFaster;  // records faster than the cleared time in the file
    std::int16_t clearTime;
    bool entryOpen;
    std::int16_t searchUsed;  // as the game keeps it: 1 marks a game not to be ranked
    bool missedRanking;       // what the window tells the game: only a time no place took
};

std::ostream& operator<<(std::ostream& out, const RequestCase& c) { return out << c.label; }

class WhatTheWindowAsks : public ::testing::TestWithParam<RequestCase> {};

// Only a cleared time of a game without サーチ that makes the list opens an entry; the browsing
// window ranks nothing and the game gets searchUsed back as 1 when the time missed the list.
TEST_P(WhatTheWindowAsks, AnEntryOnlyForARankedClear) {
    const RequestCase& c = GetParam();
    TempDirectory dir;
    std::map<int, Entry> stored;
    for (int place = 0; place < c.storedFaster; ++place) stored[place] = {10, "FAST"};
    const std::string before = fileWith(stored);
    writeBytes(dir.file(rankingFileName), before);
    RunBest runBest;
    RecordsSession session(dir.path(), runBest);
    session.open(c.request);
    EXPECT_EQ(session.clearTime(), c.clearTime);
    EXPECT_EQ(session.entryOpen(), c.entryOpen);
    EXPECT_EQ(session.ranked(), c.entryOpen);
    EXPECT_EQ(session.searchUsed(), c.searchUsed);
    EXPECT_EQ(session.timeMissedRanking(), c.missedRanking);
    EXPECT_EQ(session.enterName("ALICE"), c.entryOpen ? Outcome::written : Outcome::nothingToWrite);
    if (!c.entryOpen) {
        EXPECT_EQ(contentsOf(dir.file(rankingFileName)), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WhatTheWindowAsks,
    ::testing::Values(
        RequestCase{"browsing", RecordsRequest::browsing(settingsOf(0)), 0, 0, false, 0, false},
        RequestCase{"cleared", RecordsRequest::cleared(settingsOf(0), 125, false), 0, 125, true, 0,
                    false},
        RequestCase{"cleared with サーチ", RecordsRequest::cleared(settingsOf(0), 125, true), 0,
                    125, false, 1, false},
        RequestCase{"cleared, slower than five", RecordsRequest::cleared(settingsOf(0), 125, false),
                    5, 125, false, 1, true},
        RequestCase{"cleared in no time at all", RecordsRequest::cleared(settingsOf(0), 0, false),
                    0, 0, false, 0, false}));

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

// The starting file, the two windows, the steps in order and the two categories expected at the
// end. Stored keys 0 to 4 fall into category 0 and 5 to 9 into category 1, the only categories the
// check reads.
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
    RecordsSession a(dir.path(), runBestA, briefWait);
    RecordsSession b(dir.path(), runBestB, briefWait);
    // Both windows open before the first step, so each has seen the list as it was at the start.
    // The later save must therefore work from what the file holds by then, not from what its own
    // window shows. A time of 0 makes the window a browsing one.
    a.open(RecordsRequest::cleared(settingsOf(c.a.category), c.a.clearTime, false));
    b.open(RecordsRequest::cleared(settingsOf(c.b.category), c.b.clearTime, false));

    // The steps run one after another in one thread, so a lock left behind by one copy would show
    // as busy in the other, once its 50 ms are over.
    for (const Step& step : c.steps) {
        RecordsSession& copy = step.copy == 'A' ? a : b;
        const Outcome outcome = step.name ? copy.enterName(step.name) : copy.clear();
        EXPECT_EQ(outcome, step.outcome) << step.copy << (step.name ? step.name : " 初期化");
    }
    a.close();
    b.close();
    // Read with fresh file objects after both sessions have closed; checking both categories shows
    // that a save in one leaves the other alone.
    EXPECT_EQ(placesInFile(dir.path(), 0), c.category0);
    EXPECT_EQ(placesInFile(dir.path(), 1), c.category1);
}

// In the crowded case A opens with 450 in fifth place behind 100, 200, 300 and 400. B then saves
// 50, so the file holds five faster times and A's 450 would be sixth: crowdedOut, and the file
// stays as B left it. 初期化 empties every category, not just the one its window shows, which is why
// B in category 1 also removes KEN from category 0.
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

// A save encodes only the new entry: the records it moves down move as they are, every other
// record keeps its bytes, whatever a decoder would make of them (a stored 0 with its name, a
// time below 0, 纊 that encoders write as fa 5c, a stray lead byte, bytes that start no
// character, a blank padded name), and the bytes after the list stay.
TEST(OneCopy, SavesOnlyTheEntryAndKeepsEveryOtherRecordsBytes) {
    TempDirectory dir;
    // The blank after \x82 also ends the hex escape; a B directly behind it would be read as
    // another hex digit. The 125 saved below belongs between 100 and 200, so the four records
    // behind KEN each move down one place and LAST falls off the end.
    const std::string category0 = record("KEN", 100) + record("\x82 B", 200) + record("TARO", 0) +
                                  record("X", -4) + record("LAST", 900);
    const std::string category1 = record("\xed\x40", 10) + record("\x80\xa0", 20) +
                                  record("TARO      ", 30) + record("\xf0\x40", 40) +
                                  record("\x82", 50);
    std::string rest;
    // Slots 10 to 79 stay empty, which completes the 960 bytes of the list. TAIL then begins right
    // behind it, where a save that cut or rewrote the whole file would lose it.
    for (int slot = 10; slot < rankSlots; ++slot) rest += record("", 0);
    writeBytes(dir.file(rankingFileName), category0 + category1 + rest + "TAIL");
    RunBest runBest;
    RecordsSession session(dir.path(), runBest);
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    ASSERT_TRUE(session.entryOpen());
    // Slot 1 follows from KEN's 100 being faster than 125; the place is fixed at the opening and,
    // with no other copy writing, the save uses the same one.
    EXPECT_EQ(session.entrySlot(), 1);
    EXPECT_EQ(session.enterName("たろう"), Outcome::written);

    // The three characters take six bytes and NUL bytes fill the other four. The moved records are
    // compared as raw bytes, so decoding and encoding them again on the way would show here.
    const std::string expected = record("KEN", 100) + record("\x82\xbd\x82\xeb\x82\xa4", 125) +
                                 record("\x82 B", 200) + record("TARO", 0) + record("X", -4);
    EXPECT_EQ(contentsOf(dir.file(rankingFileName)), expected + category1 + rest + "TAIL");
}

// --- the lock staying taken ---

TEST(LockTaken, SaveAndClearGiveUpWithoutWritingAndTheListStillShows) {
    TempDirectory dir;
    const std::string path = dir.file(rankingFileName);
    const std::string stored = fileWith({{0, {100, "KEN"}}});
    writeBytes(path, stored);
    RunBest runBest;
    RecordsSession session(dir.path(), runBest, briefWait);
    {
        // Takes the lock through a handle of its own, as another copy of the program would. The
        // surrounding block decides when it is let go: at the closing brace, before the last
        // tries.
        const HeldLock other(path);
        ASSERT_TRUE(other.locked());
        session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
        EXPECT_EQ(session.rankName(0), "KEN");  // read all the same, after a short wait
        ASSERT_TRUE(session.entryOpen());
        // busy comes back once the 50 ms of briefWait have passed. Neither this nor the clear
        // after it may drop the entry, since the same session saves it further down.
        EXPECT_EQ(session.enterName("ALICE"), Outcome::busy);
        EXPECT_EQ(session.clear(), Outcome::busy);
        EXPECT_EQ(contentsOf(path), stored);
    }
    // Let go, the entry that stayed open saves once.
    ASSERT_TRUE(session.entryOpen());
    // The second call with the same name finds no entry any more: a successful save closes it, so
    // a repeated key press cannot put ALICE into the list twice.
    EXPECT_EQ(session.enterName("ALICE"), Outcome::written);
    EXPECT_EQ(session.enterName("ALICE"), Outcome::nothingToWrite);
    EXPECT_EQ(placesInFile(dir.path(), 0),
              (std::vector<Entry>{{100, "KEN"}, {125, "ALICE"}, none, none, none}));
}

// --- a busy file tried again from a timer, as the records window does ---

struct HoldCase {
    // A case is how long the other copy keeps the lock and how many attempts that must cost. An
    // empty time means that the lock outlasts the window's patience.
    const char* label;
    std::optional<std::chrono::milliseconds> held;  // nothing: for ever
    int attempts;                                   // until the save went through or gave up
};

std::ostream& operator<<(std::ostream& out, const HoldCase& c) { return out << c.label; }

class BusyFile : public ::testing::TestWithParam<HoldCase> {
  protected:
    // Each attempt tries the lock once; between attempts the window's timer waits
    // retryInterval, here counted instead of waited, and the other copy lets go once it has
    // held the lock for `held`. The window gives up after savePatience.
    Outcome retry(const std::function<Outcome()>& attempt, std::optional<HeldLock>& other,
                  int& attempts) const {
        // The time is only added up, so a case of several seconds runs at once. Each session call
        // must not wait by itself, or the count of attempts would no longer stand for elapsed
        // time.
        for (auto waited = std::chrono::milliseconds{0};; waited += RecordsSession::retryInterval) {
            // Letting go before the attempt means that the attempt made at exactly `held` already
            // succeeds.
            if (GetParam().held && waited >= *GetParam().held) other.reset();
            const Outcome outcome = attempt();
            ++attempts;
            // The limit is checked after the attempt, so one last try is still made when
            // savePatience is reached.
            if (outcome != Outcome::busy || waited >= RecordsSession::savePatience) return outcome;
        }
    }

    void SetUp() override {
        writeBytes(path, stored);
        // The lock is taken before the session opens, so the opening itself meets a busy file and
        // must still read the list and offer an entry. Without the check on the next line a lock
        // that failed would let every case pass its first attempt.
        other.emplace(path);
        ASSERT_TRUE(other->locked());
        session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
        ASSERT_TRUE(session.entryOpen());
    }

    bool heldForEver() const { return !GetParam().held.has_value(); }

    // Members are built in this order and destroyed in reverse. The path and the session need the
    // folder first, and the session is gone before the folder is removed.
    TempDirectory dir;
    const std::string path = dir.file(rankingFileName);
    // MIO in category 1 is there to tell the two operations apart: a save in category 0 must keep
    // it, a clear must remove it.
    const std::string stored = fileWith({{0, {100, "KEN"}}, {5, {70, "MIO"}}});
    std::optional<HeldLock> other;
    RunBest runBest;
    // With no lock wait each call tries once and returns busy immediately, which leaves all the
    // waiting to retry().
    RecordsSession session{dir.path(), runBest, {.lockWait = 0ms}};
};

TEST_P(BusyFile, ASaveKeepsTryingAndWritesOnce) {
    int attempts = 0;
    // The same name is handed in at every attempt, as a window would that keeps its text while the
    // file is busy.
    const Outcome outcome = retry([&] { return session.enterName("ALICE"); }, other, attempts);
    EXPECT_EQ(attempts, GetParam().attempts);
    const std::vector<Entry> saved{{100, "KEN"}, {125, "ALICE"}, none, none, none};
    if (heldForEver()) {
        // The window keeps the name; a try once the file is free saves it.
        EXPECT_EQ(outcome, Outcome::busy);
        EXPECT_EQ(contentsOf(path), stored);
        EXPECT_TRUE(session.entryOpen());
        other.reset();
        EXPECT_EQ(session.enterName("ALICE"), Outcome::written);
    } else {
        EXPECT_EQ(outcome, Outcome::written);
    }
    // Holds in both branches: after the one successful save the entry is closed, however many
    // attempts went before.
    EXPECT_EQ(session.enterName("ALICE"), Outcome::nothingToWrite);
    EXPECT_EQ(placesInFile(dir.path(), 0), saved);
    EXPECT_EQ(placesInFile(dir.path(), 1),
              (std::vector<Entry>{{70, "MIO"}, none, none, none, none}));
}

// The clear is retried like a save. While it is refused the entry must survive, because the player
// may still want to save; it goes only together with the list it belonged to.
TEST_P(BusyFile, AClearKeepsTryingAndTheEntryGoesOnlyOnceCleared) {
    int attempts = 0;
    const Outcome outcome = retry([&] { return session.clear(); }, other, attempts);
    EXPECT_EQ(attempts, GetParam().attempts);
    if (heldForEver()) {
        EXPECT_EQ(outcome, Outcome::busy);
        EXPECT_EQ(contentsOf(path), stored);
        EXPECT_TRUE(session.entryOpen());
        other.reset();
        EXPECT_EQ(session.clear(), Outcome::written);
    } else {
        EXPECT_EQ(outcome, Outcome::written);
    }
    EXPECT_FALSE(session.entryOpen());
    // A cleared file is not shortened or deleted: it keeps its 960 bytes, all zero, so MIO in the
    // other category is gone too.
    EXPECT_EQ(contentsOf(path), std::string(rankFileBytes, '\0'));
}

// The counts fit a retry every 100 ms and a patience of 10 s. Held for 200 ms, the tries at 0 and
// 100 fail and the one at 200 succeeds, which makes 3; for ever gives tries at 0, 100 and so on up
// to 10000, which makes 101. Changing either constant changes these numbers.
INSTANTIATE_TEST_SUITE_P(Holds, BusyFile,
                         ::testing::Values(HoldCase{"for 0.2 s", 200ms, 3},
                                           HoldCase{"for 0.6 s", 600ms, 7},
                                           HoldCase{"for 5 s", 5000ms, 51},
                                           HoldCase{"for ever", std::nullopt, 101}));

// --- symbolic links of the file's name ---

// "nobody", or root when the tests run as "nobody": a user other than the player.
uid_t otherUser() { return ::geteuid() == 65534 ? 0 : 65534; }

struct LinkCase {
    // Names the case. The two target flags say what stands at the link's far end: a file, a folder
    // or, with both false, nothing at all.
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
    // The same place the link leads to: its relative target is resolved from the folder that holds
    // the link, which is the test folder.
    const std::string target = dir.file(c.target);
    // Put behind the 960 bytes of the list in the target file. It must come through unchanged, so
    // a write that reaches past the list or truncates the file is noticed.
    const std::string secret = "user:x:1000:1000::/home/user:/bin/sh\n";
    if (c.targetIsFolder)
        std::filesystem::create_directory(target);
    else if (c.targetExists)
        writeBytes(target, fileWith({{0, {100, "KEN"}}}) + secret);
    const std::string link = dir.file(rankingFileName);
    ASSERT_EQ(::symlink(c.target, link.c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it and hand over the target
    // instead.
    if (!c.ownLink && ::lchown(link.c_str(), otherUser(), otherUser()) != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    // Taken after the target is set up and before the session touches anything; for a dangling
    // link it is empty, and must be so again at the end.
    const auto before = contentsOf(target);

    RunBest runBest;
    RecordsSession session(dir.path(), runBest);
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    EXPECT_EQ(session.access(),
              c.followed ? RankingFile::Access::readWrite : RankingFile::Access::none);
    EXPECT_EQ(session.entryOpen(), c.followed);
    EXPECT_EQ(session.cannotSave(), !c.followed);
    // A refused link reads as an empty list. The cleared time then takes the first place, so the
    // marker of the new entry stands where KEN would be.
    EXPECT_EQ(session.rankName(0), c.followed ? "KEN" : std::string(entryMarker));
    EXPECT_EQ(session.enterName("ALICE"), c.followed ? Outcome::written : Outcome::nothingToWrite);
    // A clear that cannot reach the file reports failed, whereas enterName reports nothingToWrite
    // because no entry was ever opened.
    EXPECT_EQ(session.clear(), c.followed ? Outcome::written : Outcome::failed);
    session.close();

    // Saving must write through the link. Replacing the name by a new file would also give a
    // correct list, but would cut the player's connection to the real one.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (c.followed) {
        EXPECT_EQ(contentsOf(target), std::string(rankFileBytes, '\0') + secret);
    } else {
        EXPECT_EQ(contentsOf(target), before);
        // For the dangling links this shows that opening the name did not create the missing
        // target.
        EXPECT_EQ(std::filesystem::exists(target), c.targetExists || c.targetIsFolder);
    }
}

// Owning the link is necessary but not enough: the player's own link is still refused when it
// dangles or ends at a folder.
INSTANTIATE_TEST_SUITE_P(
    Links, RankingLink,
    ::testing::Values(
        LinkCase{"the player's own link to a file", "private/mine.rnk", true, false, true, true},
        LinkCase{"another user's link to the player's file", "private/passwd", true, false, false,
                 false},
        LinkCase{"the player's own dangling link", "private/new.rnk", false, false, true, false},
        LinkCase{"another user's dangling link", "private/new.rnk", false, false, false, false},
        LinkCase{"the player's own link to a folder", "private", false, true, true, false}));

// --- links further along the way: every one must be the player's own ---

constexpr uid_t nobody = 65534;
// A second foreign owner beside nobody, to show that the ownership of the link decides and not one
// particular account.
constexpr uid_t anotherUid = 4321;

struct ChainCase {
    // Names the case. Unlike LinkCase, each case builds its own tree, because the foreign link may
    // be the file, the folder opened or a folder in the middle of the path.
    const char* label;
    // Builds the tree in the test folder, handing links to other users; returns the folder to
    // open, relative to the test folder. Nothing: the test cannot run (not root).
    std::function<std::optional<std::string>(const TempDirectory&)> build;
    const char* watched;  // the file the ranking reaches or must not reach
    bool followed;
};

std::ostream& operator<<(std::ostream& out, const ChainCase& c) { return out << c.label; }

// A link that belongs to `owner` (another user needs root to hand it over).
bool linkOf(const std::string& target, const std::string& link, std::optional<uid_t> owner) {
    // False stands for a link that could not be made as well as for one that could not be handed
    // over. The builders that pass an owner turn it into a skipped test.
    if (::symlink(target.c_str(), link.c_str()) != 0) return false;
    // Without an owner the link stays with the user running the tests, who is the player here.
    return !owner || ::lchown(link.c_str(), *owner, *owner) == 0;
}

const std::string secret = "user:x:1000:1000::/home/user:/bin/sh\n";
// KEN in slot 0 of a full list with the secret line directly behind it, so a followed file can be
// recognised by its first name and checked for damage beyond the list.
const std::string keptList = fileWith({{0, {100, "KEN"}}}) + secret;

// The player's private/ holds notes and a list, each with a secret after the list; shared/ is
// where other users leave things; install/ is the program's folder.
void commonTree(const TempDirectory& d) {
    // The folders must exist before the two files are written, since writeBytes does not create
    // them. Both files have the same contents, so the name shown cannot tell them apart; the
    // watched file of each case does.
    for (const char* folder : {"private", "shared", "install"})
        std::filesystem::create_directory(d.file(folder));
    writeBytes(d.file("private/notes.txt"), keptList);
    writeBytes(d.file("private/" + std::string(rankingFileName)), keptList);
}

// Builds install/48216.rnk to shared/class.rnk to private/notes.txt, each target written relative
// to the folder of its link. The first link is the player's and just the second is foreign, so
// looking at the owner of the first alone would wrongly reach the notes.
std::optional<std::string> viaForeignLinkInShared(const TempDirectory& d, uid_t owner) {
    commonTree(d);
    const bool made = linkOf("../private/notes.txt", d.file("shared/class.rnk"), owner) &&
                      linkOf("../shared/class.rnk",
                             d.file("install/" + std::string(rankingFileName)), std::nullopt);
    return made ? std::optional<std::string>("install") : std::nullopt;
}

class LinkChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(LinkChain, FollowsOnlyThePlayersOwnLinksAllTheWay) {
    const ChainCase& c = GetParam();
    TempDirectory dir;
    // The builder returns the folder to open; an empty result means the foreign owner could not be
    // set, and running on would test a chain that is entirely the player's.
    const auto folder = c.build(dir);
    if (!folder) GTEST_SKIP() << "only root can hand links to other users";
    const std::string watched = dir.file(c.watched);
    const auto before = contentsOf(watched);

    RunBest runBest;
    RecordsSession session(dir.file(*folder), runBest);
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    EXPECT_EQ(session.access(),
              c.followed ? RankingFile::Access::readWrite : RankingFile::Access::none);
    EXPECT_EQ(session.rankName(0), c.followed ? "KEN" : std::string(entryMarker));
    EXPECT_EQ(session.enterName("ALICE"), c.followed ? Outcome::written : Outcome::nothingToWrite);
    if (c.followed) {
        // KEN's 100 keeps the first place and 125 comes second. Reading it back through the same
        // folder proves that loading follows the same chain as saving.
        EXPECT_EQ(placesInFile(dir.file(*folder), 0)[1], (Entry{125, "ALICE"}));
    }
    EXPECT_EQ(session.clear(), c.followed ? Outcome::written : Outcome::failed);
    session.close();
    // After the clear a followed file has a zeroed list and its secret line; a refused one must
    // equal its earlier contents byte for byte.
    EXPECT_EQ(contentsOf(watched), c.followed ? std::string(rankFileBytes, '\0') + secret : before);
}

// The owner of the links counts, not the owner of the file at the end: another user's file with
// mode 0666 is used, because the only link to it is the player's. Links to folders count as much
// as links to files, whether they are the folder opened, lie deeper in its path or are met inside
// another link's target.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkChain,
    ::testing::Values(
        ChainCase{"the player's link to nobody's link to a private file",
                  [](const TempDirectory& d) { return viaForeignLinkInShared(d, nobody); },
                  "private/notes.txt", false},
        ChainCase{"the player's link to another uid's link to a private file",
                  [](const TempDirectory& d) { return viaForeignLinkInShared(d, anotherUid); },
                  "private/notes.txt", false},
        ChainCase{"the player's link to another user's shared file",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      commonTree(d);
                      writeBytes(d.file("shared/class.rnk"), keptList);
                      ::chmod(d.file("shared/class.rnk").c_str(), 0666);
                      // The mode is set before the owner, and 0666 is what still lets the player
                      // write once the file belongs to nobody.
                      if (::chown(d.file("shared/class.rnk").c_str(), nobody, nobody) != 0)
                          return std::nullopt;
                      linkOf("../shared/class.rnk", d.file("install/48216.rnk"), std::nullopt);
                      return "install";
                  },
                  "shared/class.rnk", true},
        ChainCase{"nobody's folder link as the folder",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      commonTree(d);
                      if (!linkOf("../private", d.file("shared/class"), nobody))
                          return std::nullopt;
                      return "shared/class";
                  },
                  "private/48216.rnk", false},
        ChainCase{"another uid's folder link deeper on the way",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      commonTree(d);
                      std::filesystem::create_directories(d.file("install/a"));
                      // The target is resolved from install/a, where the link stands, so it takes
                      // two steps up to reach private.
                      if (!linkOf("../../private", d.file("install/a/b"), anotherUid))
                          return std::nullopt;
                      return "install/a/b";
                  },
                  "private/48216.rnk", false},
        ChainCase{"nobody's folder link inside the player's link target",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      commonTree(d);
                      if (!linkOf("../private", d.file("shared/via"), nobody)) return std::nullopt;
                      // An absolute target, so the path inside the player's link passes through
                      // shared/via. The name opened and its own link are in order; the foreign
                      // link only appears while that target is being walked.
                      linkOf(d.file("shared/via/notes.txt"), d.file("install/48216.rnk"),
                             std::nullopt);
                      return "install";
                  },
                  "private/notes.txt", false},
        ChainCase{"the player's own folder link",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      commonTree(d);
                      linkOf("private", d.file("mine"), std::nullopt);
                      return "mine";
                  },
                  "private/48216.rnk", true},
        ChainCase{"a chain of the player's own links",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      commonTree(d);
                      // The chain is 48216.rnk to two to one to notes.txt, mixing relative and
                      // absolute targets. Every link is the player's, so its length alone must not
                      // be a reason to refuse it.
                      linkOf("../private/notes.txt", d.file("shared/one"), std::nullopt);
                      linkOf(d.file("shared/one"), d.file("install/two"), std::nullopt);
                      linkOf("two", d.file("install/48216.rnk"), std::nullopt);
                      return "install";
                  },
                  "private/notes.txt", true},
        ChainCase{"a loop of the player's own links",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      commonTree(d);
                      // The two links name each other and no file is ever reached. The session
                      // must come back with no access instead of going round for ever; the watched
                      // notes merely have to stay unchanged.
                      linkOf("loop", d.file("install/48216.rnk"), std::nullopt);
                      linkOf("48216.rnk", d.file("install/loop"), std::nullopt);
                      return "install";
                  },
                  "private/notes.txt", false},
        ChainCase{"the player's link to a FIFO",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      commonTree(d);
                      ::mkfifo(d.file("shared/fifo").c_str(), 0666);
                      // Opening a FIFO in the usual way can block until its other end is opened,
                      // and nobody opens it here. The test thus also shows that the session
                      // returns at all.
                      linkOf("../shared/fifo", d.file("install/48216.rnk"), std::nullopt);
                      return "install";
                  },
                  "private/notes.txt", false}));

// --- a file-size limit: a refused write must neither kill the program nor tear the list ---

struct LimitResult {
    // False until the child is known to have ended by itself with status 0, so a pipe that could
    // not be made fails the test instead of passing it.
    bool exitedNormally = false;
    std::string outcomes;
};

// Saves and clears in a child process under RLIMIT_FSIZE, with SIGXFSZ at its default action,
// which ends a process that writes past the limit.
LimitResult underFileSizeLimit(const std::string& directory, rlim_t bytes) {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    // The limit and the signal setting belong to a process, and a hard limit cannot be raised
    // again by an ordinary user. The child takes both with it when it ends, and the test process
    // stays as it was.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The session is made after the limit is set, so the opening, the save and the clear all
        // run under it.
        RunBest runBest;
        RecordsSession session(directory, runBest);
        session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
        std::string seen = outcomeName(session.enterName("ALICE"));
        seen += " " + outcomeName(session.clear());
        // The limit applies to regular files, so the pipe can still carry the answer. The _exit
        // that follows leaves without unwinding, so the test folder copied into the child by fork
        // is not removed under the parent.
        static_cast<void>(::write(ends[1], seen.data(), seen.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    LimitResult result;
    char buffer[64];
    ssize_t n;
    // Reading ends when no write end is open any more. That is why the parent closes its own copy
    // first; otherwise this loop would wait for ever after the child has gone.
    while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0)
        result.outcomes.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by SIGXFSZ has no exit status, so WIFEXITED is false and the test fails even
    // if some text had already arrived.
    result.exitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

struct LimitCase {
    const char* label;
    // The file's bytes before the session opens; empty means that there is no file, which is not
    // the same as a file of length 0.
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
    // Both words are needed: the save is refused, and the clear after it is refused in the same
    // way while the process lives on.
    EXPECT_EQ(result.outcomes, "failed failed");
    // Without a file beforehand an empty one is expected, not a missing one: opening makes the
    // file, and the refused writes leave it at length 0.
    EXPECT_EQ(contentsOf(path), c.stored.value_or(""));
}

// 959 is one byte short of a whole list. In the short file ALICE's record would end at byte 24,
// far below 500, yet the save must fail: a file that cannot hold all 960 bytes is not to be left
// partly filled.
INSTANTIATE_TEST_SUITE_P(
    Limits, FileSizeLimit,
    ::testing::Values(LimitCase{"a full list under 500 bytes", fileWith({{0, {100, "KEN"}}}), 500},
                      LimitCase{"a full list under 959 bytes", fileWith({{2, {90, "MIO"}}}), 959},
                      LimitCase{"a short file under 500 bytes", record("KEN", 100), 500},
                      LimitCase{"no file under 500 bytes", std::nullopt, 500}));

// The counterpart at exactly 960 bytes. It starts from a file of one 12-byte record, so the save
// has to lengthen it to a whole list and may reach the limit without passing it.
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
    // Set where file or folder modes are what stops the write. Root is not held back by them, so
    // such a case has to run as an ordinary user.
    bool needsPermissionBits;
    bool showsList;  // the stored KEN at slot 0 is read
};

std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) { return out << c.label; }

// What a window would learn from the session, as text, so that it can come from a child.
std::string useUnwritable(const std::string& directory) {
    RunBest runBest;
    RecordsSession session(directory, runBest);
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    // The flags print as 0 or 1. They are read before the save and the clear below, so they
    // describe the window as it has just opened.
    std::string seen = "ranked=" + std::to_string(session.ranked()) +
                       " entry=" + std::to_string(session.entryOpen()) +
                       " cannotSave=" + std::to_string(session.cannotSave()) +
                       " first=" + session.rankName(0) + " marker=" + session.rankName(1);
    seen += " save=" + outcomeName(session.enterName("ALICE"));
    seen += " clear=" + outcomeName(session.clear());
    // The run's best lives in the RunBest given to the session, not in the file, so 125 must be
    // there although nothing could be saved.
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
    const std::string path = directory + "/" + rankingFileName;
    const auto before = contentsOf(path);
    // An empty result means that the change of user failed; the cases that need no permission bits
    // run directly and always give a text.
    const auto seen = c.needsPermissionBits
                          ? testing::runWithPermissionBits([&] { return useUnwritable(directory); })
                          : std::optional(useUnwritable(directory));
    if (!seen) GTEST_SKIP() << "running as root and could not give up root to check permissions";
    // With the list readable KEN's 100 is first and the marker of the 125 second. With nothing to
    // read the marker moves up to the first place and the second has no name.
    const std::string first = c.showsList ? "KEN" : std::string(entryMarker);
    const std::string second = c.showsList ? std::string(entryMarker) : "";
    // ranked=1 beside entry=0 is the point of the test: the time earned a place, but no name is
    // asked for because it could not be kept.
    EXPECT_EQ(*seen, "ranked=1 entry=0 cannotSave=1 first=" + first + " marker=" + second +
                         " save=nothing clear=failed best=125");
    // Read again by the test's own user once the session is over; for a missing file both readings
    // are empty, so a file made on the way would be noticed.
    EXPECT_EQ(contentsOf(path), before);
}

std::string storedKen(const TempDirectory& dir, mode_t fileMode, mode_t folderMode) {
    // The check may run as a different user than the one who made the test folder, and that user
    // has to get through it to reach install.
    testing::openToEveryone(dir.path());
    const std::string folder = dir.file("install");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/" + rankingFileName;
    // The file is written first and the modes are set afterwards, the folder's last; in the other
    // order an ordinary user could not create the file in a folder of mode 0555.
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
                           // A folder under the file's name cannot be written as a file by anyone,
                           // root included, so this case runs without changing the user.
                           std::filesystem::create_directory(d.file(rankingFileName));
                           return d.path();
                       },
                       false, false}));

// --- the file's name leading elsewhere between the opening and the save ---

struct ReplacedCase {
    // Names the case. An empty putRight marks the changes after which a save can simply go on; the
    // others make the name unusable first and then repair it.
    const char* label;
    // What happens to the name while the window is open; false: the test cannot run.
    std::function<bool(const TempDirectory&)> change;
    // Puts right what makes the name unusable; nothing when the save goes through at once.
    std::function<void(const TempDirectory&)> putRight;
    std::vector<Entry> saved;  // category 0 of the file the name leads to, once saved
};

std::ostream& operator<<(std::ostream& out, const ReplacedCase& c) { return out << c.label; }

class ReplacedFile : public ::testing::TestWithParam<ReplacedCase> {
  protected:
    void SetUp() override {
        writeBytes(path, original);
        // The copy held since the opening stays reachable under a second name.
        ASSERT_EQ(::link(path.c_str(), dir.file("kept").c_str()), 0);
        // The session opens the original file before the change, so it has seen OLD and may hold a
        // handle to a file the name no longer leads to.
        session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
        ASSERT_TRUE(session.entryOpen());
        // A skip in SetUp keeps the test body from running; without the foreign link there would
        // be nothing to refuse.
        if (!GetParam().change(dir)) GTEST_SKIP() << "only root can hand a link to another user";
    }

    // What must hold after each try: the old copy untouched, the private file too.
    void expectNothingElseWritten() {
        // kept is a hard link to the file that was opened. It still shows that file after its
        // first name is gone, so a save sent to the old handle would be seen here.
        EXPECT_EQ(contentsOf(dir.file("kept")), original);
        // Every change writes notes.txt, since one of them points the name at it; the others check
        // it at no extra cost.
        EXPECT_EQ(contentsOf(dir.file("notes.txt")), secret);
    }

    // The try at saving (or clearing), then, where the name was unusable, a try once it has
    // been put right; the outcomes of both.
    std::vector<Outcome> tries(const std::function<Outcome()>& attempt) {
        // The first try is made with the name as the change left it, and its result is kept before
        // anything is repaired.
        std::vector<Outcome> outcomes{attempt()};
        expectNothingElseWritten();
        if (GetParam().putRight) {
            // An unusable name must not cost the player the entry, neither on a save nor on a
            // clear, or the second try would have nothing left to save.
            EXPECT_TRUE(session.entryOpen());
            GetParam().putRight(dir);
            outcomes.push_back(attempt());
        }
        return outcomes;
    }

    // Follows from putRight alone: with it the first try is unusable and the second written,
    // without it the first is written already.
    std::vector<Outcome> expectedOutcomes() const {
        if (GetParam().putRight) return {Outcome::unusable, Outcome::written};
        return {Outcome::written};
    }

    // The folder comes first because the path and the session are built from it, and it is removed
    // last.
    TempDirectory dir;
    const std::string path = dir.file(rankingFileName);
    const std::string original = fileWith({{0, {300, "OLD"}}});
    RunBest runBest;
    RecordsSession session{dir.path(), runBest};
};

TEST_P(ReplacedFile, TheEntryGoesWhereTheNameLeadsNowOrStaysOpen) {
    // The attempt is passed as a function since tries() may need it twice, with the repair
    // between.
    EXPECT_EQ(tries([&] { return session.enterName("ALICE"); }), expectedOutcomes());
    EXPECT_FALSE(session.entryOpen());
    // Looks at the file the name leads to now, through a fresh load, while the check after it
    // makes sure that the old file and the notes were not the ones written.
    EXPECT_EQ(placesInFile(dir.path(), 0), GetParam().saved);
    expectNothingElseWritten();
}

TEST_P(ReplacedFile, AClearEmptiesWhatTheNameLeadsToNow) {
    EXPECT_EQ(tries([&] { return session.clear(); }), expectedOutcomes());
    // Also true where the name was missing: the clear then makes a new file and fills it with 960
    // zero bytes.
    EXPECT_EQ(contentsOf(path), std::string(rankFileBytes, '\0'));
    expectNothingElseWritten();
}

// Removes the name itself, whatever stands there: of a link only the link goes, not its target,
// and an empty folder goes as well. As a repair it leaves no file, so the next try has to create
// one.
void removeName(const TempDirectory& d) { std::filesystem::remove(d.file(rankingFileName)); }

// OLD is absent on purpose: its file no longer has the name, and what the window still shows of it
// must not be carried into the new file.
const std::vector<Entry> aliceAlone{{125, "ALICE"}, none, none, none, none};

INSTANTIATE_TEST_SUITE_P(
    Names, ReplacedFile,
    ::testing::Values(
        ReplacedCase{"deleted",
                     [](const TempDirectory& d) {
                         writeBytes(d.file("notes.txt"), secret);
                         removeName(d);
                         return true;
                     },
                     nullptr, aliceAlone},
        ReplacedCase{"replaced by a rename",
                     [](const TempDirectory& d) {
                         writeBytes(d.file("notes.txt"), secret);
                         // Written under another name and moved over the old one, as a program
                         // that synchronises files does. At the opening 125 was ahead of OLD's 300
                         // and stood first; in the new file KEN's 100 is faster, so the entry has
                         // to be placed again and comes second.
                         writeBytes(d.file("sync.tmp"), fileWith({{0, {100, "KEN"}}}));
                         std::filesystem::rename(d.file("sync.tmp"), d.file(rankingFileName));
                         return true;
                     },
                     nullptr, std::vector<Entry>{{100, "KEN"}, {125, "ALICE"}, none, none, none}},
        ReplacedCase{"another user's link put in its place",
                     [](const TempDirectory& d) {
                         writeBytes(d.file("notes.txt"), secret);
                         removeName(d);
                         // The link leads to notes.txt, which the player could write. Only the
                         // owner of the link makes the name unusable, so a save that followed it
                         // would spoil the notes.
                         return linkOf("notes.txt", d.file(rankingFileName), nobody);
                     },
                     removeName, aliceAlone},
        ReplacedCase{"a FIFO put in its place",
                     [](const TempDirectory& d) {
                         writeBytes(d.file("notes.txt"), secret);
                         removeName(d);
                         return ::mkfifo(d.file(rankingFileName).c_str(), 0666) == 0;
                     },
                     removeName, aliceAlone},
        ReplacedCase{"a folder put in its place",
                     [](const TempDirectory& d) {
                         writeBytes(d.file("notes.txt"), secret);
                         removeName(d);
                         return std::filesystem::create_directory(d.file(rankingFileName));
                     },
                     removeName, aliceAlone}));

// --- a folder of the player's own data: nothing made before there is a record to keep ---

struct LaterCase {
    // Names the case. With writable false the entry never opens, the list `made` is empty and the
    // folder must stay exactly as prepared.
    const char* label;
    // Prepares the test folder; returns the ranking folder, relative to it. Nothing: the test
    // cannot run here.
    std::function<std::optional<std::string>(const TempDirectory&)> prepare;
    bool writable;
    std::vector<Entry> shown;  // category 0 at the opening, with the new entry
    // What the first save makes, relative to the test folder: folders end in "/".
    std::vector<std::string> made;
};

std::ostream& operator<<(std::ostream& out, const LaterCase& c) { return out << c.label; }

// Every file and folder below the test folder, "/" after a folder, with its mode.
std::map<std::string, std::string> treeOf(const TempDirectory& dir) {
    std::map<std::string, std::string> tree;
    // The iterator does not descend into linked folders, so what a save makes behind a link is
    // listed once, under the real folder's name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        // Cuts off the test folder and the slash behind it, which leaves names such as data/pelizo
        // that the tables can state.
        std::string name = entry.path().string().substr(dir.path().size() + 1);
        if (S_ISDIR(status.st_mode)) name += "/";
        // The mode is written as a decimal number, so 0700 reads "448". Both sides of a comparison
        // are made this way, and lstat describes a link itself rather than its target.
        tree[name] = std::to_string(status.st_mode & 07777);
    }
    return tree;
}

// With this option opening a session must leave the disk alone; folders and file are made when a
// name is saved.
constexpr RankingFileOptions firstSave{.createAt = CreateAt::firstSave};

class CreatedAtFirstSave : public ::testing::TestWithParam<LaterCase> {};

TEST_P(CreatedAtFirstSave, TheOpeningAndBrowsingMakeNothing) {
    const LaterCase& c = GetParam();
    TempDirectory dir;
    const auto folder = c.prepare(dir);
    if (!folder) GTEST_SKIP() << "needs root to hand a link to another user";
    const auto before = treeOf(dir);
    RunBest runBest;
    // Browsing comes first and is closed again, since a player may look at the lists many times
    // before there is a record; the cleared game then opens on the same untouched folder.
    RecordsSession browsing(dir.file(*folder), runBest, firstSave);
    browsing.open(RecordsRequest::browsing(settingsOf(0)));
    browsing.close();

    RecordsSession session(dir.file(*folder), runBest, firstSave);
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    EXPECT_EQ(session.entryOpen(), c.writable);
    EXPECT_EQ(session.cannotSave(), !c.writable);
    std::vector<Entry> shown;
    for (int place = 0; place < placesPerCategory; ++place)
        shown.push_back({session.rankTime(place), session.rankName(place)});
    // The marker already has its place, though in most cases there is no file yet: a missing list
    // is shown as an empty one.
    EXPECT_EQ(shown, c.shown);
    session.close();
    // Compares names and modes of everything below the test folder, so a folder made and one whose
    // mode was changed would both be noticed.
    EXPECT_EQ(treeOf(dir), before);
}

TEST_P(CreatedAtFirstSave, TheFirstSaveMakesTheFolderForThePlayerAloneAndTheFile) {
    const LaterCase& c = GetParam();
    TempDirectory dir;
    const auto folder = c.prepare(dir);
    if (!folder) GTEST_SKIP() << "needs root to hand a link to another user";
    const auto before = treeOf(dir);
    auto expected = before;
    // The mask can only be read by setting another one, so it is set to 0 and put back in the next
    // statement, before any file is made.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // New folders must have 0700 whatever the mask is, while the file takes 0666 less the mask:
    // 0644 with a mask of 022. Entries already in `before` are not listed, so their modes must
    // stay.
    for (const std::string& made : c.made)
        expected[made] = std::to_string(made.back() == '/' ? 0700 : 0666 & ~mask);

    RunBest runBest;
    RecordsSession session(dir.file(*folder), runBest, firstSave);
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    EXPECT_EQ(session.enterName("ALICE"), c.writable ? Outcome::written : Outcome::nothingToWrite);
    session.close();
    EXPECT_EQ(treeOf(dir), expected);
    if (!c.writable) return;
    // What is saved should be what was shown, with the marker replaced by the name typed; this
    // spares the table a second list for each case.
    std::vector<Entry> saved = c.shown;
    for (Entry& entry : saved)
        if (entry.name == entryMarker) entry.name = "ALICE";
    EXPECT_EQ(placesInFile(dir.file(*folder), 0), saved);
}

// What a window shows when no list can be read: the new entry in first place and four empty ones.
const std::vector<Entry> entryAlone{{125, std::string(entryMarker)}, none, none, none, none};

INSTANTIATE_TEST_SUITE_P(
    Folders, CreatedAtFirstSave,
    ::testing::Values(
        LaterCase{"a folder missing with its parent",
                  [](const TempDirectory&) { return std::optional<std::string>("data/pelizo"); },
                  true,
                  entryAlone,
                  {"data/", "data/pelizo/", "data/pelizo/48216.rnk"}},
        LaterCase{"a folder without the file",
                  [](const TempDirectory& d) {
                      std::filesystem::create_directory(d.file("pelizo"));
                      return std::optional<std::string>("pelizo");
                  },
                  true,
                  entryAlone,
                  {"pelizo/48216.rnk"}},
        LaterCase{
            "a file saved before",
            [](const TempDirectory& d) {
                std::filesystem::create_directory(d.file("pelizo"));
                writeBytes(d.file("pelizo/48216.rnk"), fileWith({{0, {100, "KEN"}}}));
                return std::optional<std::string>("pelizo");
            },
            true,
            std::vector<Entry>{{100, "KEN"}, {125, std::string(entryMarker)}, none, none, none},
            {}},
        LaterCase{"the player's own link on the way",
                  [](const TempDirectory& d) {
                      std::filesystem::create_directory(d.file("real"));
                      // The missing folder is made behind the player's own link, so the entries
                      // expected from the save begin with real/ and not with data/.
                      linkOf("real", d.file("data"), std::nullopt);
                      return std::optional<std::string>("data/pelizo");
                  },
                  true,
                  entryAlone,
                  {"real/pelizo/", "real/pelizo/48216.rnk"}},
        LaterCase{"another user's link on the way",
                  [](const TempDirectory& d) -> std::optional<std::string> {
                      std::filesystem::create_directory(d.file("real"));
                      // Here the folder behind the link exists and could be written; the foreign
                      // owner of the link alone makes the ranking folder unusable.
                      if (!linkOf("real", d.file("data"), nobody)) return std::nullopt;
                      return "data/pelizo";
                  },
                  false,
                  entryAlone,
                  {}},
        LaterCase{"the player's own dangling link as the folder",
                  [](const TempDirectory& d) {
                      // The link is the player's own but its target is missing. Making "elsewhere"
                      // would create a folder at a place only the link names, so the session
                      // offers no entry instead.
                      linkOf("elsewhere", d.file("data"), std::nullopt);
                      return std::optional<std::string>("data/pelizo");
                  },
                  false,
                  entryAlone,
                  {}},
        LaterCase{"a file where a folder belongs",
                  [](const TempDirectory& d) {
                      // A plain file stands where a folder would have to be, so neither the folder
                      // below it nor the ranking file can be made, and the file itself must keep
                      // its place.
                      writeBytes(d.file("data"), "not a folder");
                      return std::optional<std::string>("data/pelizo");
                  },
                  false,
                  entryAlone,
                  {}}));

// 初期化 of a list not yet made has nothing to clear, and makes nothing either.
TEST(CreatedAtFirstSaveClear, OfAFileNotYetMadeMakesNothing) {
    TempDirectory dir;
    RunBest runBest;
    RecordsSession session(dir.file("data/pelizo"), runBest, firstSave);
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    // nothingToWrite and not failed: the folder could be made, but there is no list in it to
    // empty. The open entry does not change that, as it is not on the disk.
    EXPECT_EQ(session.clear(), Outcome::nothingToWrite);
    EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

// Permission bits stop root from nothing: a folder that cannot be written is tried as nobody.
TEST(CreatedAtFirstSaveUnwritable, ReadsAsUnwritableAndMakesNothing) {
    TempDirectory dir;
    testing::openToEveryone(dir.path());
    // The ranking folder itself is missing and its parent has mode 0555, so whether it could be
    // made has to be found out at the opening without trying to make it.
    std::filesystem::create_directory(dir.file("share"));
    ::chmod(dir.file("share").c_str(), 0555);
    // Only the session runs with permission bits in force. Its findings come back as one text,
    // since the session may have lived in another process.
    const auto seen = testing::runWithPermissionBits([&] {
        RunBest runBest;
        RecordsSession session(dir.file("share/pelizo"), runBest, firstSave);
        session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
        return "entry=" + std::to_string(session.entryOpen()) +
               " cannotSave=" + std::to_string(session.cannotSave()) +
               " save=" + outcomeName(session.enterName("ALICE"));
    });
    if (!seen) GTEST_SKIP() << "running as root and could not give up root to check permissions";
    EXPECT_EQ(*seen, "entry=0 cannotSave=1 save=nothing");
    // Checked by the test's own user after the session is over, so a folder made and left behind
    // by the refused save would be found.
    EXPECT_FALSE(std::filesystem::exists(dir.file("share/pelizo")));
}

}  // namespace
}  // namespace pelizo
