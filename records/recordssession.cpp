// One showing of the records: the category of a cleared game, its place in both lists, the
// ranking file held open, and the two things the player can do with it.
#include "recordssession.h"

#include <utility>

#include "rankclear.h"
#include "recordcategory.h"

namespace pelizo {

RecordsSession::RecordsSession(std::string rankingDirectory, RunBest& runBest,
                               RankingFileOptions options)
    : directory_(std::move(rankingDirectory)), runBest_(runBest), file_(options) {}

// rankClear reads a clearTime of 0 as nothing to rank, and searchUsed as the game's flag, 1 for
// a game in which サーチ was used.
void RecordsSession::open(const RecordsRequest& request) {
    clearTime_ = request.clearTime.value_or(0);
    const std::int16_t searchUsed = request.searchUsed ? 1 : 0;
    categoryNo_ = categoryOf(request.settings);
    writable_ = file_.loadRanking(directory_, ranking_) == RankingFile::Access::readWrite;
    const RankOutcome outcome = rankClear(clearTime_, searchUsed, categoryNo_, runBest_, ranking_);
    searchUsed_ = outcome.searchUsed;
    missedRanking_ = searchUsed == 0 && outcome.searchUsed == 1;
    ranked_ = outcome.ranked();
    entrySlot_ = outcome.entrySlot.value_or(0);
    done_ = false;
}

std::size_t RecordsSession::slotOf(int place) const {
    return static_cast<std::size_t>(categoryNo_ * placesPerCategory + place);
}

std::string RecordsSession::rankName(int place) const {
    if (categoryNo_ == noCategory) return {};
    return ranking_.rankNames[slotOf(place)];
}

std::int16_t RecordsSession::rankTime(int place) const {
    if (categoryNo_ == noCategory) return emptyTime;
    return ranking_.rankTimes[slotOf(place)];
}

std::int16_t RecordsSession::bestTime(int place) const {
    if (categoryNo_ == noCategory) return emptyTime;
    return runBest_.times[static_cast<std::size_t>(categoryNo_)][static_cast<std::size_t>(place)];
}

RecordsSession::Outcome RecordsSession::outcomeOf(RankingFile::WriteResult result) {
    switch (result) {
        case RankingFile::WriteResult::written:
            return Outcome::written;
        case RankingFile::WriteResult::unchanged:
            return Outcome::nothingToWrite;
        case RankingFile::WriteResult::busy:
            return Outcome::busy;
        case RankingFile::WriteResult::unusable:
            return Outcome::unusable;
        case RankingFile::WriteResult::failed:
            break;
    }
    return Outcome::failed;
}

bool RecordsSession::settled(Outcome outcome) {
    return outcome == Outcome::written || outcome == Outcome::crowdedOut;
}

RecordsSession::Outcome RecordsSession::enterName(std::string_view name) {
    // clearTime 0 and searchUsed 1 never leave an entry open.
    if (!entryOpen()) return Outcome::nothingToWrite;
    RankingList saved;
    const auto result = file_.updateRanking([&](StoredRanking& current) {
        if (!current.insertEntry(categoryNo_, clearTime_, name)) return false;
        saved = current.list();
        return true;
    });
    if (result == RankingFile::WriteResult::written) ranking_ = std::move(saved);
    // The only change that finds nothing to write is a time that no longer makes the list.
    const Outcome outcome =
        result == RankingFile::WriteResult::unchanged ? Outcome::crowdedOut : outcomeOf(result);
    done_ = settled(outcome);
    return outcome;
}

RecordsSession::Outcome RecordsSession::clear() {
    const Outcome outcome = outcomeOf(file_.clearRanking());
    if (outcome == Outcome::written) done_ = true;  // the entry open is not saved
    return outcome;
}

void RecordsSession::close() { file_.closeRanking(); }

}  // namespace pelizo
