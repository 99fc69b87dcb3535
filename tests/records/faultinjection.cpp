// Faults that the fault tests plant in the system calls of the program's own code: flock,
// fsync and pwrite are replaced in that test program by stand-ins that fail, slow down or end
// the process as a test asks, and otherwise pass the call on.
#include "faultinjection.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/file.h>
#include <time.h>

#include <cerrno>
#include <cstddef>

// <unistd.h> is left out on purpose: fsync and pwrite are defined here for the program.

namespace pelizo::testing {
namespace {

template <typename Function>
Function real(const char* symbol) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

void killHere(Faults::Kill point) {
    if (faults().kill == point) ::raise(SIGKILL);
}

using PwriteFunction = ssize_t (*)(int, const void*, std::size_t, off_t);

ssize_t plantedPwrite(const char* symbol, int fd, const void* buffer, std::size_t count,
                      off_t offset) {
    static const auto next = real<PwriteFunction>(symbol);
    if (offset == 0 && count == 960) killHere(Faults::Kill::atListWrite);
    return next(fd, buffer, count, offset);
}

}  // namespace

Faults& faults() {
    static Faults planted;
    return planted;
}

}  // namespace pelizo::testing

using pelizo::testing::Faults;
using pelizo::testing::faults;

extern "C" int flock(int fd, int operation) noexcept {
    static const auto next = pelizo::testing::real<int (*)(int, int)>("flock");
    if (operation & LOCK_EX && faults().kill == Faults::Kill::atExclusiveLock) ::raise(SIGKILL);
    if (faults().flockError != 0) {
        errno = faults().flockError;
        return -1;
    }
    return next(fd, operation);
}

extern "C" int fsync(int fd) {
    static const auto next = pelizo::testing::real<int (*)(int)>("fsync");
    static const auto write =
        pelizo::testing::real<ssize_t (*)(int, const void*, std::size_t)>("write");
    if (faults().kill == Faults::Kill::atFlush) ::raise(SIGKILL);
    if (faults().failingFsyncs > 0) {
        --faults().failingFsyncs;
        errno = EIO;
        return -1;
    }
    if (faults().fsyncNotice >= 0) write(faults().fsyncNotice, "f", 1);
    if (const long wait = faults().fsyncMilliseconds; wait > 0) {
        timespec pause{wait / 1000, (wait % 1000) * 1000000};
        while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
    return next(fd);
}

extern "C" ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) {
    return pelizo::testing::plantedPwrite("pwrite", fd, buffer, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* buffer, std::size_t count, off_t offset) {
    return pelizo::testing::plantedPwrite("pwrite64", fd, buffer, count, offset);
}
