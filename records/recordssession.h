// One showing of the records: the category of a cleared game, its place in both lists, the
// ranking file held open, and the two things the player can do with it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamesettings.h"
#include "rankingfile.h"
#include "rankinglist.h"
#include "recordsrequest.h"
#include "runbest.h"

namespace pelizo {

class RecordsSession {
  public:
    enum class Outcome {
        written,         // the file holds the change
        nothingToWrite,  // no entry open: browsing, hint used, too slow, unwritable, saved
        crowdedOut,      // other copies saved five faster times meanwhile; nothing written
        busy,            // another copy kept the file locked; nothing written, try again
        unusable,        // the file's name leads to nothing that can be written now (deleted
                         // where it cannot be made again, another user's link, a FIFO, a
                         // folder); nothing written, try again once it is put right
        failed,          // the file cannot be written or the write failed; old list kept
    };

    // A save or 初期化 that finds the file busy is tried again this often, for this long in
    // all: a copy holds the lock for one read, one write and its flush, which on a slow USB
    // stick or network folder takes up to about a second, and a whole class may save at once.
    static constexpr std::chrono::milliseconds retryInterval{100};
    static constexpr std::chrono::milliseconds savePatience{10000};

    RecordsSession(std::string rankingDirectory, RunBest& runBest, RankingFileOptions options = {});

    // The opening steps after the caption, in their order: categoryOf, loadRanking, rankClear.
    // A request without a cleared time only shows the lists.
    void open(const RecordsRequest& request);

    std::int16_t categoryNo() const { return categoryNo_; }
    std::int16_t clearTime() const { return clearTime_; }
    // As rankClear left it: 1 for a game in which サーチ was used, and also when the time
    // missed the list.
    std::int16_t searchUsed() const { return searchUsed_; }
    // A cleared time without サーチ that no place of the list took: the game keeps it from
    // being ranked, as サーチ would.
    bool timeMissedRanking() const { return missedRanking_; }
    RankingFile::Access access() const { return file_.access(); }

    // The time took a place in the list; entrySlot is that place.
    bool ranked() const { return ranked_; }
    // A name can be entered: ranked, the file could be opened for writing, not yet saved.
    // A save that did not reach the file because it was busy, unusable or failed leaves it
    // open, so that the same name can be saved by trying again; nothing is saved twice.
    bool entryOpen() const { return ranked_ && writable_ && !done_; }
    // Ranked, but the file cannot take the name: the window says so instead of asking.
    bool cannotSave() const { return ranked_ && !writable_; }
    std::int16_t entrySlot() const { return entrySlot_; }
    int entryPlace() const { return entrySlot_ % placesPerCategory; }

    // The rows of this category; 練習 without a category of its own reads as empty places.
    std::string rankName(int place) const;
    std::int16_t rankTime(int place) const;
    std::int16_t bestTime(int place) const;

    // Saves the entry under `name`: it goes into its category of the list as the file holds
    // it at this moment, by rankClear's rule, so that what other copies saved or cleared
    // meanwhile stays; only the new record is encoded, the others keep their bytes. One
    // attempt, waiting for the lock at most the lockWait of the options.
    Outcome enterName(std::string_view name);
    // 初期化: empties the file. Once written, an entry that is open is no longer saved.
    Outcome clear();
    // Closes the ranking file without writing.
    void close();

  private:
    std::size_t slotOf(int place) const;
    static Outcome outcomeOf(RankingFile::WriteResult result);
    // The entry is saved, or will never be: no second write for it.
    static bool settled(Outcome outcome);

    std::string directory_;
    RunBest& runBest_;
    RankingFile file_;
    RankingList ranking_;
    std::int16_t categoryNo_ = -1;
    std::int16_t clearTime_ = 0;
    std::int16_t searchUsed_ = 0;
    std::int16_t entrySlot_ = 0;
    bool ranked_ = false;
    bool missedRanking_ = false;
    bool writable_ = false;  // as the opening found the file
    bool done_ = false;      // the entry was saved, crowded out or cleared away
};

}  // namespace pelizo
