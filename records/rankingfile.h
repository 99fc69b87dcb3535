// The ranking file "48216.rnk": 80 records of 12 bytes, a name and a little-endian time each.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "rankinglist.h"
#include "rankrecord.h"

namespace pelizo {

inline constexpr const char* rankingFileName = "48216.rnk";
inline constexpr int rankFileBytes = rankSlots * rankRecordBytes;

// One open handle at most, held from loadRanking to closeRanking. A file that can be read but
// not written is shown and never written; one that can be neither read nor created reads as
// empty lists. Only a regular file is used, and a symbolic link of that name only when it
// belongs to the user running the program; no file is ever created through a link.
//
// Several copies of the program may hold the file open at once. Each change is made under an
// exclusive lock on the file (flock, which also keeps apart two handles in one process): the
// list is read again as the file holds it, changed, and written back whole with one write.
// A write is never continued after it was cut short: the old bytes are put back instead, so
// a killed program, a full disk or a file-size limit leaves the old list or the new one.
class RankingFile {
  public:
    enum class Access { none, readOnly, readWrite };
    enum class WriteResult {
        written,    // the whole list is in the file and flushed
        unchanged,  // the change found nothing to write
        busy,       // another handle kept the file locked for the whole patience
        failed,     // not writable, or the write failed; the file holds its old list
    };

    // How long a change waits for another copy to let go of the file before it gives up;
    // copies hold the lock only for one read and one write.
    static constexpr std::chrono::milliseconds defaultLockPatience{500};

    explicit RankingFile(std::chrono::milliseconds lockPatience = defaultLockPatience)
        : lockPatience_(lockPatience) {}
    ~RankingFile();
    RankingFile(const RankingFile&) = delete;
    RankingFile& operator=(const RankingFile&) = delete;

    // The directory, a separator unless it already ends with one, then the file name; an empty
    // directory stands for the current one, not for the root.
    static std::string rankingPath(const std::string& directory);

    // Opens the file in `directory` (creating it empty when missing) and reads all 80 slots;
    // whatever cannot be read reads as an empty slot. Closes a file still open first.
    Access loadRanking(const std::string& directory, RankingList& ranking);
    // Reads the list as the file holds it now, lets `change` alter it (false: nothing to
    // write) and writes it back, all under the lock.
    WriteResult updateRanking(const std::function<bool(RankingList&)>& change);
    // Writes all 80 slots of `ranking`, whatever the file holds.
    WriteResult saveRanking(const RankingList& ranking);
    // Writes 80 empty records (empty name, time 0).
    WriteResult clearRanking();
    void closeRanking();

    bool isOpen() const { return fd_ >= 0; }
    Access access() const { return access_; }

  private:
    std::chrono::milliseconds lockPatience_;
    int fd_ = -1;
    Access access_ = Access::none;
};

}  // namespace pelizo
