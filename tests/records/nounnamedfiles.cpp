// A file system that makes no unnamed files, as NFS: in the test program that links this file,
// openat refuses O_TMPFILE and passes every other call on.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using OpenatFunction = int (*)(int, const char*, int, ...);

int refusingUnnamed(const char* symbol, int folder, const char* path, int flags, mode_t mode) {
    static const auto next = reinterpret_cast<OpenatFunction>(dlsym(RTLD_NEXT, symbol));
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(folder, path, flags, mode);
}

mode_t modeArgument(int flags, va_list arguments) {
    const bool hasMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return hasMode ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return refusingUnnamed("openat", folder, path, flags, mode);
}

extern "C" int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return refusingUnnamed("openat64", folder, path, flags, mode);
}
