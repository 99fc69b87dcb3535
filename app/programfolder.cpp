// The folder that holds the running program, named as the file system names it.
#include "programfolder.h"

#include <unistd.h>

#include <vector>

namespace pelizo {

std::optional<std::string> runningProgramFolder() {
    // A path may be longer than any first guess: the buffer grows until the whole name fits.
    for (std::size_t size = 256; size <= (1u << 20); size *= 2) {
        std::vector<char> buffer(size);
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length <= 0) return std::nullopt;
        if (static_cast<std::size_t>(length) == buffer.size()) continue;
        const std::string file(buffer.data(), static_cast<std::size_t>(length));
        const std::size_t slash = file.rfind('/');
        if (file.front() != '/' || slash == std::string::npos) return std::nullopt;
        return slash == 0 ? std::string("/") : file.substr(0, slash);
    }
    return std::nullopt;
}

}  // namespace pelizo
