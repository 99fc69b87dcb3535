// Opens a file by its path one name at a time, following only links that no other user can
// have planted.
#include "pathwalk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>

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
    const int create = request_.createFile && !name.fromLink ? O_CREAT : 0;
    const char* const text = name.text.c_str();
    Descriptor file(::openat(folder_.get(), text, O_RDWR | create | fileFlags, 0666));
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
