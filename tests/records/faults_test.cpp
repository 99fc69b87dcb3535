// The records under planted faults: file systems whose flock fails, a copy killed at each step
// of a save, a flush that takes its time while other copies wait to save.
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "faultinjection.h"
#include "recordbytes.h"
#include "recordssession.h"
#include "tempdirectory.h"

namespace pelizo {
namespace {

using testing::contentsOf;
using testing::faults;
using testing::Faults;
using testing::record;
using testing::TempDirectory;
using testing::writeBytes;
using Outcome = RecordsSession::Outcome;
using namespace std::chrono_literals;
using namespace std::string_literals;

// 和 初級 with １桁 is category 0, with ２桁 category 1.
GameSettings settingsOf(std::int16_t category) {
    GameSettings settings;
    settings.applyLevel(1);
    settings.digits = static_cast<std::int16_t>(category + 1);
    return settings;
}

// Records "P0", "P1", ... with the times 100, 101, ...
std::string numbered(int from, int to) {
    std::string bytes;
    for (int slot = from; slot < to; ++slot)
        bytes += record("P" + std::to_string(slot), static_cast<std::int16_t>(100 + slot));
    return bytes;
}

std::string savedEmpty(int count) {
    std::string bytes;
    for (int slot = 0; slot < count; ++slot) bytes += record("", emptyTime);
    return bytes;
}

// Each test leaves the faults as it found them: none.
class FaultTest : public ::testing::Test {
  protected:
    void TearDown() override { faults() = Faults{}; }
};

// How a child process ended: its exit status, or -signal when a signal ended it.
int endOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1000;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// Runs `body` in a child process; the child's exit status is what it returns.
pid_t inChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    return child;
}

// --- file systems whose flock fails ---

struct LockErrorCase {
    const char* label;
    int error;
    Outcome outcome;
};

std::ostream& operator<<(std::ostream& out, const LockErrorCase& c) { return out << c.label; }

class LockError : public FaultTest, public ::testing::WithParamInterface<LockErrorCase> {};

// Where the file system has no locks the save goes on without one, as it did before locks
// were taken; a lock taken by another copy makes it busy; anything else is a failure.
TEST_P(LockError, DecidesWhetherTheSaveGoesOn) {
    const LockErrorCase& c = GetParam();
    TempDirectory dir;
    const std::string stored = record("KEN", 100) + savedEmpty(79);
    writeBytes(dir.file(rankingFileName), stored);
    faults().flockError = c.error;
    RunBest runBest;
    RecordsSession session(dir.path(), runBest, {.lockWait = 0ms});
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    EXPECT_EQ(session.rankName(0), "KEN");  // the list shows all the same
    ASSERT_TRUE(session.entryOpen());

    EXPECT_EQ(session.enterName("ALICE"), c.outcome);
    const bool written = c.outcome == Outcome::written;
    EXPECT_EQ(contentsOf(dir.file(rankingFileName)),
              written ? record("KEN", 100) + record("ALICE", 125) + savedEmpty(78) : stored);
    EXPECT_EQ(session.clear(), c.outcome);
    EXPECT_EQ(contentsOf(dir.file(rankingFileName)),
              written ? std::string(rankFileBytes, '\0') : stored);
}

INSTANTIATE_TEST_SUITE_P(Errors, LockError,
                         ::testing::Values(LockErrorCase{"ENOLCK", ENOLCK, Outcome::written},
                                           LockErrorCase{"EINVAL", EINVAL, Outcome::written},
                                           LockErrorCase{"EOPNOTSUPP", EOPNOTSUPP,
                                                         Outcome::written},
                                           LockErrorCase{"ENOSYS", ENOSYS, Outcome::written},
                                           LockErrorCase{"EWOULDBLOCK", EWOULDBLOCK, Outcome::busy},
                                           LockErrorCase{"EIO", EIO, Outcome::failed}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- a copy killed at each step of its save ---

struct KillCase {
    const char* label;
    std::string stored;
    std::string saved;  // the file once the whole list is written
};

std::ostream& operator<<(std::ostream& out, const KillCase& c) { return out << c.label; }

struct KillPoint {
    const char* label;
    Faults::Kill kill;
    bool written;  // the file holds the new list afterwards
};

std::ostream& operator<<(std::ostream& out, const KillPoint& p) { return out << p.label; }

class KilledSave : public FaultTest,
                   public ::testing::WithParamInterface<std::tuple<KillCase, KillPoint>> {};

// Whatever a kill leaves, the file holds the old list or the new one, byte for byte: no
// record appears that no save wrote (a cut last record is never completed with a zero).
TEST_P(KilledSave, LeavesTheOldListOrTheNewOne) {
    const auto& [file, point] = GetParam();
    TempDirectory dir;
    const std::string path = dir.file(rankingFileName);
    writeBytes(path, file.stored);
    const pid_t child = inChild([&] {
        RunBest runBest;
        RecordsSession session(dir.path(), runBest);
        session.open(RecordsRequest::cleared(settingsOf(0), 50, false));
        faults().kill = point.kill;
        return session.enterName("ALICE") == Outcome::written ? 0 : 1;
    });
    EXPECT_EQ(endOf(child), -SIGKILL);  // the kill point was reached
    EXPECT_EQ(contentsOf(path), point.written ? file.saved : file.stored);

    RankingFile reading;
    RankingList list;
    reading.loadRanking(dir.path(), list);
    EXPECT_EQ(list.rankTimes[79], file.stored.size() >= 960 ? 179 : emptyTime);
    EXPECT_EQ(list.rankNames[79], file.stored.size() >= 960 ? "P79" : "");
}

// The new entry takes the first place of category 0 and pushes P4 out.
const std::string firstFive = record("ALICE", 50) + numbered(0, 4);

INSTANTIATE_TEST_SUITE_P(
    Files, KilledSave,
    ::testing::Combine(
        ::testing::Values(KillCase{"LastRecordCutAfterTheTimesLowByte",
                                   numbered(0, 79) + record("GHOST79", 44).substr(0, 11),
                                   firstFive + numbered(5, 79) + savedEmpty(1)},
                          KillCase{"Empty", "", record("ALICE", 50) + savedEmpty(79)},
                          KillCase{"FortyOneRecordsAndABit", numbered(0, 41) + "P41\0\0\0"s,
                                   firstFive + numbered(5, 41) + savedEmpty(39)},
                          KillCase{"Whole", numbered(0, 80), firstFive + numbered(5, 80)}),
        ::testing::Values(KillPoint{"AtTheLock", Faults::Kill::atExclusiveLock, false},
                          KillPoint{"AtTheWrite", Faults::Kill::atListWrite, false},
                          KillPoint{"AtTheFlush", Faults::Kill::atFlush, true})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).label) + std::get<1>(info.param).label;
    });

// --- a flush that fails ---

// The list is taken back, so the entry stays open and a second try saves it once.
TEST_F(FaultTest, AFailedFlushLeavesTheOldListAndTheEntryToTryAgain) {
    TempDirectory dir;
    const std::string stored = record("KEN", 100) + "SHORT";
    writeBytes(dir.file(rankingFileName), stored);
    RunBest runBest;
    RecordsSession session(dir.path(), runBest);
    session.open(RecordsRequest::cleared(settingsOf(0), 125, false));
    faults().failingFsyncs = 1;
    EXPECT_EQ(session.enterName("ALICE"), Outcome::failed);
    EXPECT_EQ(contentsOf(dir.file(rankingFileName)), stored);
    EXPECT_TRUE(session.entryOpen());
    EXPECT_EQ(session.enterName("ALICE"), Outcome::written);
    EXPECT_EQ(contentsOf(dir.file(rankingFileName)),
              record("KEN", 100) + record("ALICE", 125) + savedEmpty(78));
    EXPECT_EQ(session.enterName("ALICE"), Outcome::nothingToWrite);
}

// --- slow flushes: the other copies wait and save, each once ---

// One copy's attempts as the records window makes them from its timer: one try of the lock
// each, retryInterval apart, for savePatience at most.
Outcome saveWithRetries(RecordsSession& session, const std::string& name, int& busyTries) {
    for (auto waited = 0ms;; waited += RecordsSession::retryInterval) {
        const Outcome outcome = session.enterName(name);
        if (outcome != Outcome::busy || waited >= RecordsSession::savePatience) return outcome;
        ++busyTries;
        std::this_thread::sleep_for(RecordsSession::retryInterval);
    }
}

class SlowFlush : public FaultTest {};

// A copy on a slow USB stick or network folder holds the lock through a flush of 700 ms.
TEST_F(SlowFlush, AnotherCopyWaitsAndSaves) {
    TempDirectory dir;
    writeBytes(dir.file(rankingFileName), record("KEN", 100) + savedEmpty(79));
    int notice[2];
    ASSERT_EQ(::pipe(notice), 0);
    RunBest runBest;
    RecordsSession waiting(dir.path(), runBest, {.lockWait = 0ms});
    waiting.open(RecordsRequest::cleared(settingsOf(0), 125, false));

    const pid_t slow = inChild([&] {
        faults().fsyncMilliseconds = 700;
        faults().fsyncNotice = notice[1];
        RunBest its;
        RecordsSession session(dir.path(), its);
        session.open(RecordsRequest::cleared(settingsOf(1), 90, false));
        return session.enterName("SLOW") == Outcome::written ? 0 : 1;
    });
    ::close(notice[1]);  // a copy that ends without flushing then ends the wait as well
    char byte = 0;
    const ssize_t noticed = ::read(notice[0], &byte, 1);
    ::close(notice[0]);
    if (noticed != 1) {
        ADD_FAILURE() << "the slow copy never flushed; it ended with " << endOf(slow);
        return;
    }
    // The slow copy is flushing, with the lock held.
    int busyTries = 0;
    EXPECT_EQ(saveWithRetries(waiting, "ALICE", busyTries), Outcome::written);
    EXPECT_GE(busyTries, 1);
    EXPECT_EQ(endOf(slow), 0);

    const auto saved = contentsOf(dir.file(rankingFileName)).value();
    EXPECT_EQ(saved.substr(0, 24), record("KEN", 100) + record("ALICE", 125));
    EXPECT_EQ(saved.substr(60, 12), record("SLOW", 90));
}

// Six copies whose flushes take 120 ms each save at the same moment, three in each of two
// categories: every one of them is saved.
TEST_F(SlowFlush, SixCopiesSavingTogetherAllSave) {
    TempDirectory dir;
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 6; ++copy) {
        copies.push_back(inChild([&, copy] {
            faults().fsyncMilliseconds = 120;
            RunBest runBest;
            RecordsSession session(dir.path(), runBest, {.lockWait = 0ms});
            session.open(RecordsRequest::cleared(settingsOf(static_cast<std::int16_t>(copy % 2)),
                                                 static_cast<std::int16_t>(100 + copy), false));
            char byte = 0;
            if (::write(ready[1], "r", 1) != 1 || ::read(go[0], &byte, 1) != 1) return 2;
            int busyTries = 0;
            return saveWithRetries(session, "C" + std::to_string(copy), busyTries) ==
                           Outcome::written
                       ? 0
                       : 1;
        }));
    }
    // Only the copies hold these ends now: a copy that ends early cannot leave the wait hanging.
    ::close(ready[1]);
    ::close(go[0]);
    int readyCopies = 0;
    for (char byte = 0; readyCopies < 6 && ::read(ready[0], &byte, 1) == 1;) ++readyCopies;
    EXPECT_EQ(readyCopies, 6);
    if (readyCopies == 6) {
        EXPECT_EQ(::write(go[1], "gggggg", 6), 6);
    }
    ::close(ready[0]);
    ::close(go[1]);
    for (const pid_t copy : copies) EXPECT_EQ(endOf(copy), 0);

    RankingFile file;
    RankingList list;
    file.loadRanking(dir.path(), list);
    const std::vector<std::string> category0(list.rankNames.begin(), list.rankNames.begin() + 5);
    const std::vector<std::string> category1(list.rankNames.begin() + 5,
                                             list.rankNames.begin() + 10);
    EXPECT_EQ(category0, (std::vector<std::string>{"C0", "C2", "C4", "", ""}));
    EXPECT_EQ(category1, (std::vector<std::string>{"C1", "C3", "C5", "", ""}));
}

}  // namespace
}  // namespace pelizo
