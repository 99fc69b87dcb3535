// The ranking file "48216.rnk": 80 records of 12 bytes, a name and a little-endian time each.
#include "rankingfile.h"

#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "pathwalk.h"

namespace pelizo {
namespace {

constexpr auto fileBytes = static_cast<std::size_t>(rankFileBytes);

// The opening only shows the list: it waits this long for a copy that is writing, then reads
// all the same.
constexpr std::chrono::milliseconds readingLockWait{100};

// An advisory lock held for one read or one change of the file. It is tried without blocking,
// again for a bounded time at most, so that a copy that stopped while holding it cannot hang
// this one.
class FileLock {
  public:
    enum class State { held, noLocks, busy, failed };

    FileLock(int fd, int operation, std::chrono::milliseconds wait) : fd_(fd) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (::flock(fd_, operation | LOCK_NB) == 0) {
                state_ = State::held;
                return;
            }
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                state_ = stateOfError(errno);
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FileLock() {
        if (state_ == State::held) ::flock(fd_, LOCK_UN);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    State state() const { return state_; }

  private:
    // A file system without locks (some network and FUSE mounts) must not stop the saving
    // that worked there before; copies are then kept apart by nothing.
    static State stateOfError(int error) {
        switch (error) {
            case ENOLCK:
            case EINVAL:
            case EOPNOTSUPP:
            case ENOSYS:
                return State::noLocks;
            default:
                return State::failed;
        }
    }

    int fd_;
    State state_ = State::busy;
};

// A write that the file-size limit refuses then fails with EFBIG instead of ending the
// program with SIGXFSZ. The signal's handling is put back afterwards.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &old_);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &old_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

  private:
    struct sigaction old_ {};
};

// The file as it is now: its first 960 bytes (zeros past its end), its length, and whether
// all of them could be read.
struct Contents {
    RankingBytes bytes{};
    off_t size = 0;
    std::size_t read = 0;
    bool complete = false;

    StoredRanking ranking() const { return StoredRanking::fromFile({bytes.data(), read}); }
};

// The one reader of the file, for showing and for changing it alike. A read that fails part
// of the way leaves the records after it as empty slots.
Contents readContents(int fd) {
    Contents contents;
    struct stat status {};
    if (::fstat(fd, &status) != 0) return contents;
    contents.size = status.st_size;
    const std::size_t wanted = std::min(fileBytes, static_cast<std::size_t>(status.st_size));
    while (contents.read < wanted) {
        const ssize_t n = ::pread(fd, contents.bytes.data() + contents.read, wanted - contents.read,
                                  static_cast<off_t>(contents.read));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return contents;
        contents.read += static_cast<std::size_t>(n);
    }
    contents.complete = true;
    return contents;
}

// A file-size limit below a whole list would cut the write short: known before writing.
bool limitAllowsWholeList() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return true;
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= fileBytes;
}

// Writes from offset 0 with one call; the bytes written, or -1 when none were.
ssize_t writeOnce(int fd, const unsigned char* bytes, std::size_t count) {
    ssize_t n;
    do {
        n = ::pwrite(fd, bytes, count, 0);
    } while (n < 0 && errno == EINTR);
    return n;
}

// Puts back what a cut write overwrote and the length the file had, so that it holds its old
// list again; the part written is never completed by a second write, which would mix lists.
void restoreOld(int fd, const Contents& old, ssize_t written) {
    if (written > 0) writeOnce(fd, old.bytes.data(), static_cast<std::size_t>(written));
    struct stat status {};
    if (old.size < rankFileBytes && ::fstat(fd, &status) == 0 && status.st_size > old.size)
        static_cast<void>(::ftruncate(fd, old.size));
    ::fsync(fd);
}

// The whole list at offset 0 in one write, never truncating: extra bytes of a longer file,
// its mode, owner and links stay as they were. Nothing is written before the list itself (no
// zeros to make room, which a kill could leave behind completing a cut record): the file
// grows only as the new records land, and a full disk shows as a short or refused write.
RankingFile::WriteResult writeWholeList(int fd, const RankingBytes& bytes, const Contents& old) {
    using WriteResult = RankingFile::WriteResult;
    if (!limitAllowsWholeList()) return WriteResult::failed;
    const FileSizeSignalIgnored quiet;
    const ssize_t written = writeOnce(fd, bytes.data(), bytes.size());
    // A list that did not reach the disk whole is taken back as well: a failed change always
    // leaves the old list, so that trying again never saves an entry twice.
    if (written != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
        restoreOld(fd, old, written);
        return WriteResult::failed;
    }
    return WriteResult::written;
}

}  // namespace

RankingFile::Access RankingFile::loadRanking(const std::string& directory, RankingList& ranking) {
    closeRanking();
    directory_ = directory;
    ranking = RankingList{};
    const bool createNow = options_.createAt == CreateAt::opening;
    PathWalk::Opened opened = PathWalk::open(directory, rankingFileName, {.createFile = createNow});
    if (opened.result == PathWalk::Result::missing && !createNow && opened.creatable) {
        access_ = Access::readWrite;  // made at the first save; until then, empty lists
        return access_;
    }
    if (opened.result != PathWalk::Result::opened) return access_;
    file_ = std::move(opened.file);
    access_ = opened.writable ? Access::readWrite : Access::readOnly;
    // A shared lock keeps out a change in the middle of reading.
    const FileLock lock(file_.get(), LOCK_SH, readingLockWait);
    ranking = readContents(file_.get()).ranking().list();
    return access_;
}

RankingFile::WriteResult RankingFile::updateRanking(
    const std::function<bool(StoredRanking&)>& change) {
    return this->change(change, true);
}

RankingFile::WriteResult RankingFile::clearRanking() {
    const auto clear = [](StoredRanking& ranking) {
        ranking = StoredRanking::cleared();
        return true;
    };
    return change(clear, options_.createAt == CreateAt::opening);
}

RankingFile::WriteResult RankingFile::change(const std::function<bool(StoredRanking&)>& alter,
                                             bool createMissing) {
    if (access_ != Access::readWrite) return WriteResult::failed;
    const bool folders = createMissing && options_.createAt == CreateAt::firstSave;
    PathWalk::Opened opened = PathWalk::open(
        directory_, rankingFileName, {.createFile = createMissing, .createFolders = folders});
    if (opened.result == PathWalk::Result::missing && !createMissing) return WriteResult::unchanged;
    if (opened.result != PathWalk::Result::opened || !opened.writable) return WriteResult::unusable;
    // The file the name leads to now takes the place of the one held since the opening.
    file_ = std::move(opened.file);
    const FileLock lock(file_.get(), LOCK_EX, options_.lockWait);
    switch (lock.state()) {
        case FileLock::State::busy:
            return WriteResult::busy;
        case FileLock::State::failed:
            return WriteResult::failed;
        case FileLock::State::held:
        case FileLock::State::noLocks:
            break;
    }
    const Contents current = readContents(file_.get());
    if (!current.complete) return WriteResult::failed;
    StoredRanking ranking = current.ranking();
    if (!alter(ranking)) return WriteResult::unchanged;
    return writeWholeList(file_.get(), ranking.bytes(), current);
}

void RankingFile::closeRanking() {
    file_.reset();
    access_ = Access::none;
}

}  // namespace pelizo
