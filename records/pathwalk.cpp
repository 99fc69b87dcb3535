// Opens a file by its path one name at a time, following only links that no other user can
// have planted.
#include "pathwalk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace pelizo {
namespace {

// As the kernel: a path that needs more links than this is a loop.
constexpr int maxLinks = 40;
// A folder or file that keeps vanishing between its creation and its opening is given up.
constexpr int maxCreations = 8;

// O_NONBLOCK: a FIFO or device of the file's name must not hang the opening; such files are
// then turned away because they are not regular files.
constexpr int fileFlags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr int handleFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

bool trustedOwner(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// A folder that a group shares, made as shared folders are: the files in it take its group
// (set-group-ID) and the group may make files there. A ranking file made in it is the
// group's, so the group may write it too; otherwise the first player to save would lock
// everyone else of the class out of it.
bool isGroupFolder(int folder) {
    struct stat status {};
    return ::fstat(folder, &status) == 0 && (status.st_mode & S_ISGID) != 0 &&
           (status.st_mode & S_IWGRP) != 0;
}

// The umask as the kernel reports it; umask(2) cannot read it without setting it, for every
// thread of the process at once.
std::optional<mode_t> currentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) != 0) continue;
        char* end = nullptr;
        const unsigned long umask = std::strtoul(line.c_str() + 6, &end, 8);
        if (end == line.c_str() + 6 || umask > 0777) return std::nullopt;
        return static_cast<mode_t>(umask);
    }
    return std::nullopt;
}

// The umask decides for other users, as for any new file; the group may read and write.
constexpr mode_t groupMode(mode_t umask) { return (0666 & ~umask) | S_IRGRP | S_IWGRP; }

// Closes what failed half-way and keeps the reason in errno for the caller.
Descriptor failedKeepingErrno(Descriptor& file) {
    const int error = errno;
    file.reset();
    errno = error;
    return {};
}

// The file is made unnamed, given the group's mode and only then linked in under its name, so
// that a classmate who opens the name at that moment never finds it still its maker's alone.
// EEXIST when another copy made the name first.
Descriptor createUnnamedThenLink(int folder, const char* name, mode_t mode) {
    Descriptor file(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!file.valid()) return file;
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    if (::fchmod(file.get(), mode) != 0 ||
        ::linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW) != 0) {
        return failedKeepingErrno(file);
    }
    return file;
}

// Gives the group the right to read and write a file just made, the umask's bits kept for
// the others.
bool giveGroupWrite(int file) {
    struct stat status {};
    return ::fstat(file, &status) == 0 &&
           ::fchmod(file, (status.st_mode & 0777) | S_IRGRP | S_IWGRP) == 0;
}

// Where the file system makes no unnamed files (NFS, for one): the file is made under a name
// of its own, given the group's mode, then linked in under its name and the own name taken
// away. EEXIST only when another copy made the name first.
Descriptor createAsideThenLink(int folder, const char* name) {
    static std::atomic<unsigned> made{0};
    const std::string aside = "." + std::string(name) + "." + std::to_string(::getpid()) + "." +
                              std::to_string(++made) + ".new";
    Descriptor file(::openat(folder, aside.c_str(), O_RDWR | O_CREAT | O_EXCL | fileFlags, 0666));
    if (!file.valid()) {
        if (errno == EEXIST) errno = EAGAIN;  // a name left by a copy that ended half-way
        return file;
    }
    const bool linked =
        giveGroupWrite(file.get()) && ::linkat(folder, aside.c_str(), folder, name, 0) == 0;
    const int error = errno;
    ::unlinkat(folder, aside.c_str(), 0);
    errno = error;
    return linked ? std::move(file) : failedKeepingErrno(file);
}

// Makes the missing file in a group folder with the group's write permission; EEXIST when the
// name was taken meanwhile.
Descriptor createForGroup(int folder, const char* name) {
    if (const auto umask = currentUmask()) {
        Descriptor file = createUnnamedThenLink(folder, name, groupMode(*umask));
        if (file.valid() || errno == EEXIST) return file;
    }
    Descriptor file = createAsideThenLink(folder, name);
    if (file.valid() || errno == EEXIST) return file;
    // Without links either: made by its name and given the group's mode at once, which leaves
    // a moment in which a classmate may find it read-only.
    file.reset(::openat(folder, name, O_RDWR | O_CREAT | O_EXCL | fileFlags, 0666));
    if (file.valid() && !giveGroupWrite(file.get())) return failedKeepingErrno(file);
    return file;
}

// The file opened for reading and writing, made first where it is missing and `create` asks
// for it: in a group folder for the group, elsewhere with the mode the umask leaves. Fails as
// openat does, errno saying why.
Descriptor openForWriting(int folder, const char* name, bool create) {
    if (!create || !isGroupFolder(folder))
        return Descriptor(
            ::openat(folder, name, O_RDWR | (create ? O_CREAT : 0) | fileFlags, 0666));
    for (int attempt = 0; attempt < maxCreations; ++attempt) {
        Descriptor file(::openat(folder, name, O_RDWR | fileFlags));
        if (file.valid() || errno != ENOENT) return file;
        file = createForGroup(folder, name);
        if (file.valid() || errno != EEXIST) return file;
    }
    errno = ENOENT;
    return {};
}

// A file that nobody may write (a class list a teacher made read-only on purpose) stays as it
// is even for root, whom the kernel would let write it.
bool someoneMayWrite(const struct stat& status) { return (status.st_mode & 0222) != 0; }

// The system refused for reasons of its own; anything else that fails is the path's fault.
PathWalk::Result refusalOf(int error) {
    switch (error) {
        case ENOTDIR:
        case ELOOP:
        case EISDIR:
        case ENXIO:
        case ENODEV:
        case EOPNOTSUPP:
            return PathWalk::Result::refused;
        default:
            return PathWalk::Result::denied;
    }
}

}  // namespace

PathWalk::PathWalk(std::string_view directory, std::string_view fileName, Request request)
    : request_(request) {
    const bool absolute = !directory.empty() && directory.front() == '/';
    folder_.reset(::open(absolute ? "/" : ".", handleFlags | O_DIRECTORY));
    pending_.push_back({std::string(fileName), false});
    queueFront(directory, false);
}

PathWalk::Opened PathWalk::open(std::string_view directory, std::string_view fileName,
                                Request request) {
    return PathWalk(directory, fileName, request).walk();
}

PathWalk::Opened PathWalk::walk() {
    if (!folder_.valid()) return std::move(ended_);
    for (;;) {
        const Name name = pending_.front();
        pending_.pop_front();
        const Step step = pending_.empty() ? openFile(name) : enterFolder(name);
        if (step == Step::ended) return std::move(ended_);
    }
}

void PathWalk::queueFront(std::string_view path, bool fromLink) {
    std::deque<Name> names;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty() && name != ".") names.push_back({std::string(name), fromLink});
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    pending_.insert(pending_.begin(), names.begin(), names.end());
}

PathWalk::Step PathWalk::end(Result result) {
    ended_.result = result;
    return Step::ended;
}

PathWalk::Step PathWalk::enterFolder(const Name& name) {
    // ".." is never a link; it leads to the folder that really holds this one.
    Descriptor entry(::openat(folder_.get(), name.text.c_str(), handleFlags));
    if (!entry.valid()) {
        if (errno == ENOENT) return missing(name, request_.createFolders);
        return end(refusalOf(errno));
    }
    struct stat status {};
    if (::fstat(entry.get(), &status) != 0) return end(Result::denied);
    if (S_ISLNK(status.st_mode)) {
        if (!trustedOwner(status.st_uid)) return end(Result::refused);
        return followLink(entry);
    }
    if (!S_ISDIR(status.st_mode)) return end(Result::refused);
    folder_ = std::move(entry);
    return Step::next;
}

PathWalk::Step PathWalk::openFile(const Name& name) {
    // A link's own name is never created: O_CREAT with O_NOFOLLOW fails on a dangling link.
    const bool create = request_.createFile && !name.fromLink;
    const char* const text = name.text.c_str();
    Descriptor file = openForWriting(folder_.get(), text, create);
    bool writable = true;
    if (!file.valid() && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        file.reset(::openat(folder_.get(), text, O_RDONLY | fileFlags));
        writable = false;
    }
    if (!file.valid()) {
        if (errno == ENOENT) return missing(name, false);
        if (errno != ELOOP) return end(refusalOf(errno));
        Descriptor link(::openat(folder_.get(), text, handleFlags));
        struct stat status {};
        if (!link.valid() || ::fstat(link.get(), &status) != 0) return end(Result::denied);
        if (!S_ISLNK(status.st_mode)) {  // replaced since: look again
            pending_.push_front(name);
            return ++links_ > maxLinks ? end(Result::refused) : Step::next;
        }
        if (!trustedOwner(status.st_uid)) return end(Result::refused);
        return followLink(link);  // the target's last name is the file now
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return end(Result::denied);
    if (!S_ISREG(status.st_mode)) return end(Result::refused);
    ended_.file = std::move(file);
    ended_.writable = writable && someoneMayWrite(status);
    return end(Result::opened);
}

// The link was opened as itself and checked; its target is read through that same handle.
PathWalk::Step PathWalk::followLink(const Descriptor& link) {
    if (++links_ > maxLinks) return end(Result::refused);
    std::array<char, 4096> target{};
    const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return end(Result::denied);
    const std::string_view path(target.data(), static_cast<std::size_t>(length));
    if (path.front() == '/') {
        folder_.reset(::open("/", handleFlags | O_DIRECTORY));
        if (!folder_.valid()) return end(Result::denied);
    }
    queueFront(path, true);
    if (pending_.empty()) return end(Result::refused);  // a link to "/" or "." as the file
    return Step::next;
}

PathWalk::Step PathWalk::missing(const Name& name, bool createFolder) {
    if (createFolder && !name.fromLink) {
        if (++creations_ > maxCreations) return end(Result::denied);
        if (::mkdirat(folder_.get(), name.text.c_str(), 0700) != 0 && errno != EEXIST)
            return end(refusalOf(errno));
        pending_.push_front(name);  // then opened, and checked, as any folder on the way
        return Step::next;
    }
    // What is missing could be made here: the folders below and the file would be new.
    ended_.creatable =
        !name.fromLink && ::faccessat(folder_.get(), ".", W_OK | X_OK, AT_EACCESS) == 0;
    return end(Result::missing);
}

}  // namespace pelizo
