// One 12-byte record of the ranking file: the name field, then the time as little-endian int16.
#include "rankrecord.h"

#include <algorithm>

namespace pelizo {
namespace {

constexpr std::size_t timeOffset = nameFieldBytes;

}  // namespace

RankRecordBytes RankRecord::toBytes() const {
    RankRecordBytes bytes{};
    std::copy(nam.begin(), nam.end(), bytes.begin());
    const auto time = static_cast<std::uint16_t>(ojikan);
    bytes[timeOffset] = static_cast<unsigned char>(time & 0xFF);
    bytes[timeOffset + 1] = static_cast<unsigned char>(time >> 8);
    return bytes;
}

RankRecord RankRecord::fromBytes(const RankRecordBytes& bytes) {
    RankRecord record;
    std::copy_n(bytes.begin(), nameFieldBytes, record.nam.begin());
    const auto time = static_cast<std::uint16_t>(bytes[timeOffset] | (bytes[timeOffset + 1] << 8));
    record.ojikan = static_cast<std::int16_t>(time);  // two's complement, as C++20 defines it
    return record;
}

}  // namespace pelizo
