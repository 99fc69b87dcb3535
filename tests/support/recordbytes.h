// Ranking files as bytes, for tests that write them by hand and read what was saved.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace pelizo::testing {

// The layout of the file, written out here rather than taken from the code under test.
inline constexpr int storedRecordBytes = 12;
inline constexpr int storedSlots = 80;
inline constexpr int storedFileBytes = storedSlots * storedRecordBytes;

// One record as the file holds it: the name bytes NUL padded to 10, the time little-endian.
inline std::string record(std::string_view nameBytes, std::int16_t time) {
    std::string bytes(nameBytes.substr(0, 10));
    bytes.resize(10, '\0');
    const auto value = static_cast<std::uint16_t>(time);
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
    return bytes;
}

// A record as the file holds it, or as it was read back: name bytes without the padding.
struct StoredRecord {
    std::string name;
    std::int16_t time = 0;
};

// A whole file: the given slots, every other one empty (no name, time 0).
inline std::string fileOf(const std::map<int, StoredRecord>& records) {
    std::string bytes;
    for (int slot = 0; slot < storedSlots; ++slot) {
        const auto found = records.find(slot);
        bytes +=
            found == records.end() ? record("", 0) : record(found->second.name, found->second.time);
    }
    return bytes;
}

// Record `slot` of a file's bytes; a record that does not lie wholly within them is empty.
inline StoredRecord recordAt(std::string_view file, int slot) {
    const auto offset = static_cast<std::size_t>(slot) * storedRecordBytes;
    if (file.size() < offset + storedRecordBytes) return {};
    const std::string_view bytes = file.substr(offset, storedRecordBytes);
    StoredRecord stored{std::string(bytes.substr(0, 10)), 0};
    while (!stored.name.empty() && stored.name.back() == '\0') stored.name.pop_back();
    stored.time = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[10]) |
                                            static_cast<unsigned char>(bytes[11]) << 8);
    return stored;
}

// The whole file, or nothing when it cannot be read.
inline std::optional<std::string> contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace pelizo::testing
