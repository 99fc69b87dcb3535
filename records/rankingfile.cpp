// The ranking file "48216.rnk": 80 records of 12 bytes, a name and a little-endian time each.
#include "rankingfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "runbest.h"

namespace pelizo {
namespace {

using FileBytes = std::array<unsigned char, rankFileBytes>;

// O_NONBLOCK: a FIFO or device of that name must not hang the opening; such files are then
// turned away because they are not regular files.
constexpr int commonFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

struct OpenedFile {
    int fd = -1;
    RankingFile::Access access = RankingFile::Access::none;
};

OpenedFile openRankingFile(const std::string& path) {
    OpenedFile file{::open(path.c_str(), O_RDWR | O_CREAT | commonFlags, 0666),
                    RankingFile::Access::readWrite};
    if (file.fd < 0)
        file = {::open(path.c_str(), O_RDONLY | commonFlags), RankingFile::Access::readOnly};
    if (file.fd < 0) return {};
    struct stat status {};
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file.fd);
        return {};
    }
    return file;
}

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
void readSlot(const RankRecord& record, RankingList& ranking, int slot) {
    if (record.ojikan < 0) return;
    ranking.rankTimes[slot] = record.ojikan == 0 ? emptyTime : record.ojikan;
    ranking.rankNames[slot] = decodeName(record.nam);
}

FileBytes listBytes(const RankingList& ranking) {
    FileBytes bytes{};
    for (int slot = 0; slot < rankSlots; ++slot) {
        const RankRecord record{encodeName(ranking.rankNames[slot]), ranking.rankTimes[slot]};
        const RankRecordBytes recordBytes = record.toBytes();
        std::memcpy(bytes.data() + slot * rankRecordBytes, recordBytes.data(), recordBytes.size());
    }
    return bytes;
}

// Makes the file at least a whole list long before anything is written, so that a full disk
// fails here. The added bytes are zeros, which read as empty slots.
bool reserveWholeList(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return false;
    if (status.st_size >= rankFileBytes) return true;
    int result;
    do {
        result = ::posix_fallocate(fd, 0, rankFileBytes);
    } while (result == EINTR);
    return result == 0;
}

// The whole list at offset 0 in one write, never truncating: extra bytes of a longer file,
// its mode, owner and links stay as they were.
bool writeWholeList(int fd, const FileBytes& bytes) {
    if (!reserveWholeList(fd)) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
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
    const OpenedFile file = openRankingFile(rankingPath(directory));
    fd_ = file.fd;
    access_ = file.access;
    if (fd_ < 0) return access_;
    // A record that cannot be read stays an empty slot; the others still load.
    for (int slot = 0; slot < rankSlots; ++slot) {
        RankRecordBytes bytes{};
        if (readRecord(fd_, slot, bytes)) readSlot(RankRecord::fromBytes(bytes), ranking, slot);
    }
    return access_;
}

bool RankingFile::saveRanking(const RankingList& ranking) {
    if (access_ != Access::readWrite) return false;
    return writeWholeList(fd_, listBytes(ranking));
}

bool RankingFile::clearRanking() {
    if (access_ != Access::readWrite) return false;
    return writeWholeList(fd_, FileBytes{});  // empty names and time 0
}

void RankingFile::closeRanking() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    access_ = Access::none;
}

}  // namespace pelizo
