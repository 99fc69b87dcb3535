// Player names in the 10-byte field of the ranking file, encoded as CP932.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelizo {

inline constexpr std::size_t nameFieldBytes = 10;
// A name keeps at most this many characters, even of one byte each.
inline constexpr std::size_t nameMaxCharacters = 10;
using NameField = std::array<char, nameFieldBytes>;

// The first 10 characters of a UTF-8 name, shortened from the end until it fits 10 bytes
// without splitting a character, padded with NUL bytes; a character CP932 lacks and a control
// character become "?".
NameField encodeName(std::string_view utf8Name);

// The start of a UTF-8 name that encodeName keeps, as UTF-8: what a name box may hold so that
// the pupil sees what will be saved.
std::string keptName(std::string_view utf8Name);

// One UTF-8 character as the file gives it back once saved: itself, or CP932's own character
// for a look-alike (〜 as ～, ¥ as ￥); nothing when it cannot be stored and read back (a
// control character, a character CP932 lacks, invalid UTF-8, more than one character).
std::optional<std::string> storedForm(std::string_view utf8Character);

// The text as a name box may hold it so that it shows what will be read back: each character
// in its stored form, those without one left out.
std::string storableText(std::string_view utf8Text);

// The name as UTF-8 without the trailing NUL bytes; invalid bytes read as U+FFFD.
std::string decodeName(const NameField& field);

}  // namespace pelizo
