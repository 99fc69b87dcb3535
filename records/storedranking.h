// The 80 records of the ranking file as the file holds them, byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "rankinglist.h"
#include "rankrecord.h"

namespace pelizo {

inline constexpr int rankFileBytes = rankSlots * rankRecordBytes;
using RankingBytes = std::array<unsigned char, static_cast<std::size_t>(rankFileBytes)>;

// A save changes only what it means to change: the records it does not touch go back to the
// file as they came, whatever their names hold (bytes that no CP932 decoder reads back the
// same, a stored 0), and the records that a new entry moves down move as they are.
class StoredRanking {
  public:
    // Every slot empty the way a save writes an empty slot: an empty name and 3600.
    StoredRanking();
    // The list a file of these bytes holds; a record that does not lie wholly within them is
    // an empty slot, never part of one.
    static StoredRanking fromFile(std::span<const unsigned char> bytes);
    // 80 records with empty names and time 0, as 初期化 leaves the file.
    static StoredRanking cleared();

    // The list as it is shown: a stored 0 is an empty time with its name kept, a time below 0
    // (which the program never writes) makes the whole slot empty.
    RankingList list() const;
    // Puts an entry into its category by the ranking rule, the only record encoded; the slot
    // it took, or nothing when all five places are faster. categoryNo must be 0..15.
    std::optional<std::int16_t> insertEntry(std::int16_t categoryNo, std::int16_t clearTime,
                                            std::string_view name);
    // The whole list as the file is to hold it.
    RankingBytes bytes() const;

  private:
    std::array<RankRecordBytes, rankSlots> records_;
};

}  // namespace pelizo
