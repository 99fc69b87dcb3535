// The 80 records of the ranking file as the file holds them, byte for byte.
#include "storedranking.h"

#include <algorithm>
#include <string>

#include "namecodec.h"
#include "rankclear.h"
#include "runbest.h"

namespace pelizo {
namespace {

// Holds the ranking as one byte array per record between loading and saving. fromFile() cuts the
// file into slots, list() decodes them all for display, and insertEntry() decodes the places of
// one category to find where a new time belongs. Only the new entry is encoded again; bytes() then
// joins the slots in the same order for writing.
constexpr auto recordBytes = static_cast<std::size_t>(rankRecordBytes);

// The time a record shows: a stored 0 or a time below 0 is an empty place.
std::int16_t shownTime(const RankRecord& record) {
    return record.ojikan > 0 ? record.ojikan : emptyTime;
}

}  // namespace

StoredRanking::StoredRanking() { records_.fill(RankRecord{{}, emptyTime}.toBytes()); }

StoredRanking StoredRanking::fromFile(std::span<const unsigned char> bytes) {
    StoredRanking stored;
    for (std::size_t slot = 0; slot < stored.records_.size(); ++slot) {
        const std::size_t start = slot * recordBytes;
        // The first record that does not fit ends the loop, since later ones start further on
        // still. The slots left over keep the constructor's empty record, and bytes beyond the
        // last slot are ignored.
        if (start + recordBytes > bytes.size()) break;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), recordBytes,
                    stored.records_[slot].begin());
    }
    return stored;
}

StoredRanking StoredRanking::cleared() {
    StoredRanking stored;
    stored.records_.fill(RankRecord{}.toBytes());
    return stored;
}

RankingList StoredRanking::list() const {
    RankingList ranking;
    for (std::size_t slot = 0; slot < records_.size(); ++slot) {
        const RankRecord record = RankRecord::fromBytes(records_[slot]);
        // Skipping leaves the slot as RankingList was constructed, so the name is dropped along
        // with the time.
        if (record.ojikan < 0) continue;
        ranking.rankTimes[slot] = shownTime(record);
        ranking.rankNames[slot] = decodeName(record.nam);
    }
    return ranking;
}

std::optional<std::int16_t> StoredRanking::insertEntry(std::int16_t categoryNo,
                                                       std::int16_t clearTime,
                                                       std::string_view name) {
    // Categories lie one after another, five places each: category 3 owns slots 15 to 19.
    const auto first = static_cast<std::size_t>(categoryNo) * placesPerCategory;
    CategoryTimes times{};
    for (std::size_t place = 0; place < times.size(); ++place)
        times[place] = shownTime(RankRecord::fromBytes(records_[first + place]));
    const auto place = entryPlace(times, clearTime);
    if (!place) return std::nullopt;
    const auto category = records_.begin() + static_cast<std::ptrdiff_t>(first);
    // Copying from the back keeps the overlapping records intact. For place 1, places 1 to 3 move
    // to 2 to 4 and the old last record is lost; for place 4 the range is empty and nothing moves.
    std::move_backward(category + *place, category + placesPerCategory - 1,
                       category + placesPerCategory);
    const auto slot = first + static_cast<std::size_t>(*place);
    records_[slot] = RankRecord{encodeName(name), clearTime}.toBytes();
    return static_cast<std::int16_t>(slot);
}

RankingBytes StoredRanking::bytes() const {
    RankingBytes bytes{};
    for (std::size_t slot = 0; slot < records_.size(); ++slot)
        std::copy(records_[slot].begin(), records_[slot].end(), bytes.begin() + slot * recordBytes);
    return bytes;
}

}  // namespace pelizo
