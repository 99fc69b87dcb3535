// The ranking file "48216.rnk": 80 records of 12 bytes, a name and a little-endian time each.
#pragma once

#include <string>

#include "rankinglist.h"

namespace pelizo {

inline constexpr const char* rankingFileName = "48216.rnk";
inline constexpr int rankRecordBytes = 12;
inline constexpr int rankFileBytes = rankSlots * rankRecordBytes;

// One open handle at most, held from loadRanking to closeRanking.
class RankingFile {
public:
    enum class Access { none, readOnly, readWrite };

    RankingFile() = default;
    ~RankingFile();
    RankingFile(const RankingFile&) = delete;
    RankingFile& operator=(const RankingFile&) = delete;

    // The directory, a separator unless it already ends with one, then the file name.
    static std::string rankingPath(const std::string& directory);

    // Opens the file in `directory` (creating it empty when missing) and reads all 80 slots;
    // whatever cannot be read reads as an empty slot. Closes a file still open first.
    Access loadRanking(const std::string& directory, RankingList& ranking);
    // Writes all 80 slots at once; false when nothing was written.
    bool saveRanking(const RankingList& ranking);
    // Writes 80 empty records; false when nothing was written.
    bool clearRanking();
    void closeRanking();

    bool isOpen() const { return fd_ >= 0; }
    Access access() const { return access_; }

private:
    int fd_ = -1;
    Access access_ = Access::none;
};

}  // namespace pelizo
