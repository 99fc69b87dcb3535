// The ranking file "48216.rnk": 80 records of 12 bytes, a name and a little-endian time each.
#include "rankingfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "runbest.h"

namespace pelizo {
namespace {

constexpr auto fileBytes = static_cast<std::size_t>(rankFileBytes);
using FileBytes = std::array<unsigned char, fileBytes>;

// O_NONBLOCK: a FIFO or device of that name must not hang the opening; such files are then
// turned away because they are not regular files.
constexpr int commonFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

struct OpenedFile {
    int fd = -1;
    RankingFile::Access access = RankingFile::Access::none;
};

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// What a link of the file's name points to, when the player may follow it: the link itself
// must belong to the user running the program, as the kernel's protected_symlinks asks of
// links in shared folders. The link is looked at through a handle on it, so that it cannot be
// swapped between the check and the reading of its target.
std::optional<std::string> ownLinkTarget(int directory) {
    const Descriptor link(::openat(directory, rankingFileName, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (link.get() < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(link.get(), &status) != 0 || !S_ISLNK(status.st_mode)) return std::nullopt;
    if (status.st_uid != ::geteuid()) return std::nullopt;
    std::array<char, 4096> target{};
    const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
    return std::string(target.data(), static_cast<std::size_t>(length));
}

// The file of that name, never through someone else's link and never created through one.
int openInDirectory(int directory, int mode) {
    const int create = mode == O_RDWR ? O_CREAT : 0;
    const int fd =
        ::openat(directory, rankingFileName, mode | create | O_NOFOLLOW | commonFlags, 0666);
    if (fd >= 0 || errno != ELOOP) return fd;
    const auto target = ownLinkTarget(directory);
    if (!target) return -1;
    // A relative target is read from the link's folder; a missing one is not created.
    return ::openat(directory, target->c_str(), mode | commonFlags);
}

OpenedFile openRankingFile(const std::string& directory) {
    const Descriptor folder(
        ::open(directory.empty() ? "." : directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return {};
    OpenedFile file{openInDirectory(folder.get(), O_RDWR), RankingFile::Access::readWrite};
    if (file.fd < 0)
        file = {openInDirectory(folder.get(), O_RDONLY), RankingFile::Access::readOnly};
    if (file.fd < 0) return {};
    struct stat status {};
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file.fd);
        return {};
    }
    return file;
}

// An advisory lock held for one read or one change of the file. It is tried without blocking
// for a bounded time, so that a copy that stopped while holding it cannot hang this one.
class FileLock {
  public:
    FileLock(int fd, int operation, std::chrono::milliseconds patience) : fd_(fd) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            if (::flock(fd_, operation | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                // A file system without locks (some network mounts) must not stop the saving
                // that worked there before; copies are then kept apart by nothing.
                unsupported_ = errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP;
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FileLock() {
        if (held_) ::flock(fd_, LOCK_UN);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Held, or there is no lock to be had on this file system.
    bool mayGoOn() const { return held_ || unsupported_; }

  private:
    int fd_;
    bool held_ = false;
    bool unsupported_ = false;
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

// False for an error and for a record that does not lie wholly within the file.
bool readRecord(int fd, int index, RankRecordBytes& bytes) {
    const off_t offset = static_cast<off_t>(index) * rankRecordBytes;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                  offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A stored 0 is an empty time with its name kept; a time below 0, which the program never
// writes, makes the whole slot empty.
void readSlot(const RankRecord& record, RankingList& ranking, std::size_t slot) {
    if (record.ojikan < 0) return;
    ranking.rankTimes[slot] = record.ojikan == 0 ? emptyTime : record.ojikan;
    ranking.rankNames[slot] = decodeName(record.nam);
}

FileBytes listBytes(const RankingList& ranking) {
    FileBytes bytes{};
    for (std::size_t slot = 0; slot < ranking.rankTimes.size(); ++slot) {
        const RankRecord record{encodeName(ranking.rankNames[slot]), ranking.rankTimes[slot]};
        const RankRecordBytes recordBytes = record.toBytes();
        std::memcpy(bytes.data() + slot * recordBytes.size(), recordBytes.data(),
                    recordBytes.size());
    }
    return bytes;
}

// The file's first 960 bytes as it holds them now (zeros past its end), and its length.
struct Contents {
    FileBytes bytes{};
    off_t size = 0;
};

std::optional<Contents> readContents(int fd) {
    Contents contents;
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    contents.size = status.st_size;
    std::size_t done = 0;
    while (done < fileBytes) {
        const ssize_t n =
            ::pread(fd, contents.bytes.data() + done, fileBytes - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return contents;
}

// The list the bytes hold, as loading reads it: records past the end are empty slots.
RankingList listOf(const Contents& contents) {
    RankingList ranking;
    for (std::size_t slot = 0; slot < ranking.rankTimes.size(); ++slot) {
        const std::size_t start = slot * static_cast<std::size_t>(rankRecordBytes);
        if (static_cast<off_t>(start + rankRecordBytes) > contents.size) break;
        RankRecordBytes bytes{};
        std::memcpy(bytes.data(), contents.bytes.data() + start, bytes.size());
        readSlot(RankRecord::fromBytes(bytes), ranking, slot);
    }
    return ranking;
}

// A file-size limit below a whole list would cut the write short: known before writing.
bool limitAllowsWholeList() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return true;
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= fileBytes;
}

// Makes the file at least a whole list long before anything is written, so that a full disk
// fails here. The added bytes are zeros, which read as empty slots.
bool reserveWholeList(int fd, off_t size) {
    if (size >= rankFileBytes) return true;
    int result;
    do {
        result = ::posix_fallocate(fd, 0, rankFileBytes);
    } while (result == EINTR);
    return result == 0;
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
// its mode, owner and links stay as they were.
RankingFile::WriteResult writeWholeList(int fd, const FileBytes& bytes, const Contents& old) {
    using WriteResult = RankingFile::WriteResult;
    if (!limitAllowsWholeList()) return WriteResult::failed;
    const FileSizeSignalIgnored quiet;
    if (!reserveWholeList(fd, old.size)) {
        restoreOld(fd, old, 0);
        return WriteResult::failed;
    }
    const ssize_t written = writeOnce(fd, bytes.data(), bytes.size());
    if (written != static_cast<ssize_t>(bytes.size())) {
        restoreOld(fd, old, written);
        return WriteResult::failed;
    }
    return ::fsync(fd) == 0 ? WriteResult::written : WriteResult::failed;
}

// Under the lock: the file as it is now, the bytes to write instead (nothing: leave it).
RankingFile::WriteResult changeLocked(
    int fd, std::chrono::milliseconds patience,
    const std::function<std::optional<FileBytes>(const Contents&)>& change) {
    using WriteResult = RankingFile::WriteResult;
    const FileLock lock(fd, LOCK_EX, patience);
    if (!lock.mayGoOn()) return WriteResult::busy;
    const auto current = readContents(fd);
    if (!current) return WriteResult::failed;
    const auto replacement = change(*current);
    if (!replacement) return WriteResult::unchanged;
    return writeWholeList(fd, *replacement, *current);
}

}  // namespace

RankingFile::~RankingFile() { closeRanking(); }

std::string RankingFile::rankingPath(const std::string& directory) {
    if (directory.empty()) return rankingFileName;
    if (directory.back() == '/') return directory + rankingFileName;
    return directory + '/' + rankingFileName;
}

RankingFile::Access RankingFile::loadRanking(const std::string& directory, RankingList& ranking) {
    closeRanking();
    ranking = RankingList{};
    const OpenedFile file = openRankingFile(directory);
    fd_ = file.fd;
    access_ = file.access;
    if (fd_ < 0) return access_;
    // A shared lock keeps out a change in the middle of reading. When another copy holds the
    // file too long the list is read all the same: it is only shown.
    const FileLock lock(fd_, LOCK_SH, lockPatience_);
    // A record that cannot be read stays an empty slot; the others still load.
    for (std::size_t slot = 0; slot < ranking.rankTimes.size(); ++slot) {
        RankRecordBytes bytes{};
        if (readRecord(fd_, static_cast<int>(slot), bytes))
            readSlot(RankRecord::fromBytes(bytes), ranking, slot);
    }
    return access_;
}

RankingFile::WriteResult RankingFile::updateRanking(
    const std::function<bool(RankingList&)>& change) {
    if (access_ != Access::readWrite) return WriteResult::failed;
    return changeLocked(fd_, lockPatience_,
                        [&](const Contents& current) -> std::optional<FileBytes> {
                            RankingList ranking = listOf(current);
                            if (!change(ranking)) return std::nullopt;
                            return listBytes(ranking);
                        });
}

RankingFile::WriteResult RankingFile::saveRanking(const RankingList& ranking) {
    if (access_ != Access::readWrite) return WriteResult::failed;
    return changeLocked(fd_, lockPatience_, [&](const Contents&) { return listBytes(ranking); });
}

RankingFile::WriteResult RankingFile::clearRanking() {
    if (access_ != Access::readWrite) return WriteResult::failed;
    // Empty names and time 0.
    return changeLocked(fd_, lockPatience_, [](const Contents&) { return FileBytes{}; });
}

void RankingFile::closeRanking() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    access_ = Access::none;
}

}  // namespace pelizo
