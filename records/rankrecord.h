// One 12-byte record of the ranking file: the name field, then the time as little-endian int16.
#pragma once

#include <array>
#include <cstdint>

#include "namecodec.h"

namespace pelizo {

inline constexpr int rankRecordBytes = 12;
using RankRecordBytes = std::array<unsigned char, rankRecordBytes>;

struct RankRecord {
    NameField nam{};          // CP932, NUL padded
    std::int16_t ojikan = 0;  // seconds; 0 marks an empty slot

    // The layout is fixed byte by byte, whatever the host's byte order and struct padding.
    RankRecordBytes toBytes() const;
    static RankRecord fromBytes(const RankRecordBytes& bytes);
};

}  // namespace pelizo
