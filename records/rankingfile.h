// The ranking file "48216.rnk": 80 records of 12 bytes, a name and a little-endian time each.
#pragma once

#include <string>

#include "rankinglist.h"
#include "rankrecord.h"

namespace pelizo {

inline constexpr const char* rankingFileName = "48216.rnk";
inline constexpr int rankFileBytes = rankSlots * rankRecordBytes;

// One open handle at most, held from loadRanking to closeRanking. A file that can be read but
// not written is shown and never written; one that can be neither read nor created reads as
// empty lists. Saving writes the whole list in place with one write and never truncates, so a
// killed program or a full disk leaves the old list or the new one, never a torn one.
class RankingFile {
  public:
    enum class Access { none, readOnly, readWrite };

    RankingFile() = default;
    ~RankingFile();
    RankingFile(const RankingFile&) = delete;
    RankingFile& operator=(const RankingFile&) = delete;

    // The directory, a separator unless it already ends with one, then the file name; an empty
    // directory stands for the current one, not for the root.
    static std::string rankingPath(const std::string& directory);

    // Opens the file in `directory` (creating it empty when missing) and reads all 80 slots;
    // whatever cannot be read reads as an empty slot. Closes a file still open first.
    Access loadRanking(const std::string& directory, RankingList& ranking);
    // Writes all 80 slots at once; true only when the whole list was written and flushed.
    bool saveRanking(const RankingList& ranking);
    // Writes 80 empty records (empty name, time 0) the same way.
    bool clearRanking();
    void closeRanking();

    bool isOpen() const { return fd_ >= 0; }
    Access access() const { return access_; }

  private:
    int fd_ = -1;
    Access access_ = Access::none;
};

}  // namespace pelizo
