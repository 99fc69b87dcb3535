// Preloaded into the ranking driver: cuts the first write of a whole list at offset 0 short,
// after PELIZO_CUT_WRITE bytes, as a disk that fills up or fails in the middle of a write
// would; every later write goes through whole.
#include <dlfcn.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdlib>

namespace {

using PwriteFunction = ssize_t (*)(int, const void*, std::size_t, off_t);

constexpr std::size_t wholeList = 960;
bool cutDone = false;

ssize_t cutPwrite(const char* symbol, int fd, const void* buffer, std::size_t count, off_t offset) {
    static const auto real = reinterpret_cast<PwriteFunction>(dlsym(RTLD_NEXT, symbol));
    const char* limit = std::getenv("PELIZO_CUT_WRITE");
    if (!cutDone && limit && offset == 0 && count == wholeList) {
        const auto cut = static_cast<std::size_t>(std::strtoul(limit, nullptr, 10));
        if (cut < count) {
            cutDone = true;
            return real(fd, buffer, cut, offset);
        }
    }
    return real(fd, buffer, count, offset);
}

}  // namespace

// <unistd.h> is left out on purpose: these replace its functions for the preloaded program.
extern "C" ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) {
    return cutPwrite("pwrite", fd, buffer, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* buffer, std::size_t count, off_t offset) {
    return cutPwrite("pwrite64", fd, buffer, count, offset);
}
