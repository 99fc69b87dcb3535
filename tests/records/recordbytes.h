// Ranking files as bytes, for tests that write them by hand and read what was saved.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace pelizo::testing {

// One record as the file holds it: the name bytes NUL padded to 10, the time little-endian.
inline std::string record(std::string_view nameBytes, std::int16_t time) {
    std::string bytes(nameBytes.substr(0, 10));
    bytes.resize(10, '\0');
    const auto value = static_cast<std::uint16_t>(time);
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
    return bytes;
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
