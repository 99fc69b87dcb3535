// The C library's character type switched to UTF-8 where the environment chose another encoding.
#pragma once

#include <string>

namespace pelizo {

// Where LC_CTYPE is not UTF-8 (LANG unset, C, POSIX, ja_JP.eucJP), switches it to the same
// locale in UTF-8, else to C.UTF-8, and leaves every other category alone. The toolkit hands
// window titles to the X library as UTF-8 whatever the locale, and the X library reads them in
// the locale's encoding: under C the title property WM_NAME would get the UTF-8 bytes as
// Latin-1, under EUC-JP as garbage. Call it after the application object, which sets the
// locale from the environment. Returns the LC_CTYPE now in force.
std::string useUtf8CharacterType();

}  // namespace pelizo
