// Player names in the 10-byte field of the ranking file, encoded as CP932.
#include "namecodec.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace pelizo {
namespace {

constexpr std::string_view replacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD
constexpr char unmappableByte = '?';

// iconv_t is a pointer in glibc; a failed iconv_open gives (iconv_t)-1, kept as null here.
using Converter = std::unique_ptr<void, int (*)(iconv_t)>;

Converter openConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = nullptr;
    return Converter(cd, [](iconv_t handle) { return iconv_close(handle); });
}

// Opened once per thread and kept: opening costs more than converting a whole name.
const Converter& toCp932() {
    thread_local const Converter converter = openConverter("CP932", "UTF-8");
    return converter;
}

const Converter& fromCp932() {
    thread_local const Converter converter = openConverter("UTF-8", "CP932");
    return converter;
}

// Converts exactly one whole character; nothing when iconv rejects or leaves any of it.
// A character is at most 4 bytes in UTF-8 and 2 in CP932, so small buffers do.
std::optional<std::string> convertCharacter(const Converter& converter, std::string_view in) {
    if (!converter || in.empty() || in.size() > 4) return std::nullopt;
    char input[4];
    char output[8];
    in.copy(input, in.size());
    char* inPtr = input;
    std::size_t inLeft = in.size();
    char* outPtr = output;
    std::size_t outLeft = sizeof output;
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);  // fresh state every time
    const std::size_t result = iconv(converter.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    return std::string(output, outPtr);
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bounds the second byte must lie in, so that overlong forms, surrogates and code points
// above U+10FFFF count as invalid.
struct Utf8Lead {
    std::size_t length;
    unsigned char secondMin;
    unsigned char secondMax;
};

Utf8Lead utf8Lead(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Splits UTF-8 text into characters. An invalid sequence becomes one piece that is not valid
// UTF-8 (its longest well-formed start, at least one byte), so it is counted as one character.
std::vector<std::string_view> utf8Characters(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Lead lead = utf8Lead(static_cast<unsigned char>(text[pos]));
        std::size_t length = 1;
        if (lead.length > 1 && pos + 1 < text.size()) {
            const auto second = static_cast<unsigned char>(text[pos + 1]);
            if (second >= lead.secondMin && second <= lead.secondMax) {
                length = 2;
                while (length < lead.length && pos + length < text.size() &&
                       isContinuation(static_cast<unsigned char>(text[pos + length]))) {
                    ++length;
                }
            }
        }
        pieces.push_back(text.substr(pos, length));
        pos += length;
    }
    return pieces;
}

// Japanese input methods type these; CP932 holds each under another code point (〜 as
// ～ U+FF5E, − as － U+FF0D, ¥ as ￥ U+FFE5, ...), and a pupil's 〜 must not turn into "?".
// They read back as CP932's own characters for those bytes. (¥ alone would go to 0x5C, which
// reads back as a backslash.)
struct LookAlike {
    std::string_view utf8;
    std::string_view cp932;
};
constexpr std::array<LookAlike, 7> keptLookAlikes{{
    {"\u301C", "\x81\x60"},  // 〜 WAVE DASH
    {"\u2212", "\x81\x7C"},  // − MINUS SIGN
    {"\u2016", "\x81\x61"},  // ‖ DOUBLE VERTICAL LINE
    {"\u00A2", "\x81\x91"},  // ¢ CENT SIGN
    {"\u00A3", "\x81\x92"},  // £ POUND SIGN
    {"\u00AC", "\x81\xCA"},  // ¬ NOT SIGN
    {"\u00A5", "\x81\x8F"},  // ¥ YEN SIGN
}};

std::optional<std::string> lookAlikeBytes(std::string_view character) {
    for (const LookAlike& each : keptLookAlikes) {
        if (each.utf8 == character) return std::string(each.cp932);
    }
    return std::nullopt;
}

// C0 controls, DEL and C1 controls: a NUL, tab or line break pasted into a name is not kept.
bool isControl(std::string_view character) {
    if (character.size() == 1) {
        const auto byte = static_cast<unsigned char>(character[0]);
        return byte < 0x20 || byte == 0x7F;
    }
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
           static_cast<unsigned char>(character[1]) < 0xA0;
}

// CP932 bytes of one character, or "?" when it is a control character, not valid UTF-8, CP932
// lacks it, or CP932 holds only a look-alike that is not listed above: every saved character
// other than "?" and the look-alikes reads back as itself.
std::string encodeCharacter(std::string_view character) {
    if (isControl(character)) return std::string(1, unmappableByte);
    if (auto bytes = lookAlikeBytes(character)) return *bytes;
    const bool ascii = character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80;
    if (!toCp932() || !fromCp932())
        return ascii ? std::string(character) : std::string(1, unmappableByte);
    const auto bytes = convertCharacter(toCp932(), character);
    if (!bytes) return std::string(1, unmappableByte);
    const auto back = convertCharacter(fromCp932(), *bytes);
    if (!back || *back != character) return std::string(1, unmappableByte);
    return *bytes;
}

// UTF-8 of the character that starts the CP932 bytes, with the number of bytes it took;
// CP932 characters are one or two bytes long.
std::optional<std::pair<std::string, std::size_t>> decodeCharacter(std::string_view bytes) {
    if (!fromCp932()) {  // without the converter only ASCII, which CP932 shares, is known
        if (static_cast<unsigned char>(bytes[0]) >= 0x80) return std::nullopt;
        return std::pair{std::string(bytes.substr(0, 1)), std::size_t{1}};
    }
    for (std::size_t length = 1; length <= 2 && length <= bytes.size(); ++length) {
        if (auto utf8 = convertCharacter(fromCp932(), bytes.substr(0, length))) {
            return std::pair{std::move(*utf8), length};
        }
    }
    return std::nullopt;
}

// Taking the first 10 characters and then dropping from the end until the bytes fit is the
// same as keeping the longest start of them that fits. Calls `keep` with each kept character
// and its bytes; the name box and saving both count through here.
template <typename Keep>
void forEachKeptCharacter(std::string_view utf8Name, Keep keep) {
    std::size_t used = 0;
    std::size_t characters = 0;
    for (std::string_view character : utf8Characters(utf8Name)) {
        if (characters == nameMaxCharacters) break;
        const std::string bytes = encodeCharacter(character);
        if (used + bytes.size() > nameFieldBytes) break;
        keep(character, bytes, used);
        used += bytes.size();
        ++characters;
    }
}

}  // namespace

std::optional<std::string> storedForm(std::string_view utf8Character) {
    const auto pieces = utf8Characters(utf8Character);
    if (pieces.size() != 1) return std::nullopt;
    const std::string bytes = encodeCharacter(utf8Character);
    if (bytes.size() == 1 && bytes[0] == unmappableByte && utf8Character != "?")
        return std::nullopt;
    const auto decoded = decodeCharacter(bytes);
    if (!decoded || decoded->second != bytes.size()) return std::nullopt;
    return decoded->first;
}

// Looks one character further than a name keeps, for a combining mark that follows its last.
NameBoxText nameBoxText(std::string_view utf8Text, std::size_t cursor,
                        const ComposeCharacters& compose) {
    NameBoxText box;
    std::size_t characters = 0;
    std::size_t lastStart = 0;  // where the last stored character begins in box.text
    std::size_t at = 0;
    for (std::string_view character : utf8Characters(utf8Text)) {
        if (characters > nameMaxCharacters) break;
        if (at <= cursor) box.cursor = box.text.size();
        at += character.size();
        if (auto form = storedForm(character)) {
            lastStart = box.text.size();
            box.text += *form;
            ++characters;
            continue;
        }
        const std::string_view last = std::string_view(box.text).substr(lastStart);
        const auto composed = !last.empty() && compose ? compose(last, character) : std::nullopt;
        const auto composedForm = composed ? storedForm(*composed) : std::nullopt;
        if (composedForm) {
            box.text.replace(lastStart, std::string::npos, *composedForm);
        } else {
            box.refused += character;
        }
    }
    if (cursor >= at) box.cursor = box.text.size();
    const bool past = at < utf8Text.size();
    const std::string kept = keptName(box.text);
    box.cut = past || kept.size() < box.text.size();
    box.text = kept;
    box.cursor = std::min(box.cursor, box.text.size());
    return box;
}

NameField encodeName(std::string_view utf8Name) {
    NameField field{};
    forEachKeptCharacter(utf8Name, [&](std::string_view, const std::string& bytes, std::size_t at) {
        bytes.copy(field.data() + at, bytes.size());
    });
    return field;
}

std::string keptName(std::string_view utf8Name) {
    std::string kept;
    forEachKeptCharacter(utf8Name, [&](std::string_view character, const std::string&,
                                       std::size_t) { kept += character; });
    return kept;
}

std::string decodeName(const NameField& field) {
    std::size_t length = field.size();
    while (length > 0 && field[length - 1] == '\0') --length;
    const std::string_view bytes(field.data(), length);
    std::string name;
    std::size_t pos = 0;
    // One byte that starts no valid character is replaced alone, so the bytes after it (a
    // blank or letter following a stray lead byte) still read as themselves.
    while (pos < bytes.size()) {
        if (auto decoded = decodeCharacter(bytes.substr(pos))) {
            name += decoded->first;
            pos += decoded->second;
        } else {
            name += replacementUtf8;
            ++pos;
        }
    }
    return name;
}

}  // namespace pelizo
