// The C library's character type switched to UTF-8 where the environment chose another encoding.
#include "utf8ctype.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <vector>

namespace pelizo {
namespace {

bool characterTypeIsUtf8() {
    const char* codeset = ::nl_langinfo(CODESET);
    return ::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "utf8") == 0;
}

std::string current() {
    const char* name = std::setlocale(LC_CTYPE, nullptr);
    return name ? name : "";
}

// The language and territory of a locale name, without its encoding and modifier:
// "ja_JP.eucJP" gives "ja_JP", "de_DE@euro" gives "de_DE".
std::string withoutEncoding(const std::string& name) {
    return name.substr(0, name.find_first_of(".@"));
}

}  // namespace

std::string useUtf8CharacterType() {
    if (characterTypeIsUtf8()) return current();
    std::vector<std::string> candidates;
    // The player's language stays (input method, compose keys); C and POSIX have none.
    const std::string base = withoutEncoding(current());
    if (!base.empty() && base != "C" && base != "POSIX") candidates.push_back(base + ".UTF-8");
    candidates.emplace_back("C.UTF-8");
    for (const std::string& candidate : candidates) {
        if (std::setlocale(LC_CTYPE, candidate.c_str()) && characterTypeIsUtf8()) break;
    }
    return current();
}

}  // namespace pelizo
