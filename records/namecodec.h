// Player names in the 10-byte field of the ranking file, encoded as CP932.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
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

// What a name box holds of a text given to it, so that it shows what will be read back.
struct NameBoxText {
    std::string text;        // each character in its stored form, cut to what a name keeps
    std::size_t cursor = 0;  // where the given cursor lands in `text`, in bytes
    std::string refused;     // the characters left out because they cannot be stored
    bool cut = false;        // the text went past what a name holds and lost its end
};

// The one character that `base` followed by the combining `mark` make, where they make one;
// Unicode's composition, which the caller's text library knows.
using ComposeCharacters =
    std::function<std::optional<std::string>(std::string_view base, std::string_view mark)>;

// The name box's text for `utf8Text` with the cursor at byte `cursor`. A character without a
// stored form is left out, unless `compose` makes it and the character before one that has a
// stored form: か and a combining voiced mark, as pasted from a system that keeps text
// decomposed, are stored as が.
NameBoxText nameBoxText(std::string_view utf8Text, std::size_t cursor,
                        const ComposeCharacters& compose = {});

// The name as UTF-8 without the trailing NUL bytes; invalid bytes read as U+FFFD.
std::string decodeName(const NameField& field);

}  // namespace pelizo
