// The ranking file "48216.rnk": 80 records of 12 bytes, a name and a little-endian time each.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "descriptor.h"
#include "rankinglist.h"
#include "storedranking.h"

namespace pelizo {

inline constexpr const char* rankingFileName = "48216.rnk";

// When the file is made where it is missing. The folder beside the program gets it at the
// first showing of the records, empty; a folder of the player's own data gets the file (and
// the folders on the way, for the player alone) only when there is a first record to keep.
enum class CreateAt { opening, firstSave };

// How long one change waits for another copy to let go of the file before it reports the file
// busy; zero tries once.
inline constexpr std::chrono::milliseconds defaultLockWait{500};

struct RankingFileOptions {
    CreateAt createAt = CreateAt::opening;
    std::chrono::milliseconds lockWait = defaultLockWait;
};

// The file is found by its name at the opening and again at every change, so that a change
// goes to the file that the name leads to then, not to one deleted or replaced meanwhile.
// Only a regular file is used, reached through no link of another user (see PathWalk), and
// nothing is created through a link. A file that can be read but not written is shown and
// never written, and so is one without any write permission bit even where the kernel would
// let root write it; one that can be neither read nor created reads as empty lists.
//
// Several copies of the program may use the file at once. Each change is made under an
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
        busy,       // another handle kept the file locked for the whole wait
        unusable,   // the name leads to nothing this program may write now; nothing written
        failed,     // not writable, or the write failed; the file holds its old list
    };

    explicit RankingFile(RankingFileOptions options = {}) : options_(options) {}
    RankingFile(const RankingFile&) = delete;
    RankingFile& operator=(const RankingFile&) = delete;

    // Opens the file in `directory` and reads all 80 slots; whatever cannot be read reads as
    // an empty slot. Closes a file still open first. A missing file is created empty, or with
    // CreateAt::firstSave only counted writable when it could be created.
    Access loadRanking(const std::string& directory, RankingList& ranking);
    // Opens the file again by its name, reads the records as it holds them now, lets `change`
    // alter them (false: nothing to write) and writes them back, all under the lock.
    WriteResult updateRanking(const std::function<bool(StoredRanking&)>& change);
    // Writes 80 empty records (empty name, time 0). A file not yet made (CreateAt::firstSave)
    // is left unmade: there is nothing to clear.
    WriteResult clearRanking();
    void closeRanking();

    Access access() const { return access_; }

  private:
    WriteResult change(const std::function<bool(StoredRanking&)>& alter, bool createMissing);

    RankingFileOptions options_;
    std::string directory_;
    Descriptor file_;
    Access access_ = Access::none;
};

}  // namespace pelizo
