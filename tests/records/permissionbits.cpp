// Runs a check where file permission bits apply, which they do not for root.
#include "permissionbits.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pipetext.h"

namespace pelizo::testing {
namespace {

constexpr uid_t nobodyId = 65534;
// An exit status other than 0, so the parent reports no result instead of an empty one.
constexpr int cannotDropRoot = 77;

bool dropRoot() {
    // The user id goes last: once it is given up, the process may no longer change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobodyId) == 0 && ::setuid(nobodyId) == 0 &&
           ::geteuid() != 0;
}

// _exit: the child must not run the test framework's exit handlers a second time.
[[noreturn]] void runChild(int out, const std::function<std::string()>& probe) {
    if (!dropRoot()) ::_exit(cannotDropRoot);
    writeAll(out, probe());
    ::close(out);
    ::_exit(0);
}

}  // namespace

std::optional<std::string> runWithPermissionBits(const std::function<std::string()>& probe) {
    // Without root the permission bits already apply, so the probe runs in this process.
    if (::geteuid() != 0) return probe();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(pipeEnds[0]);
        runChild(pipeEnds[1], probe);
    }
    ::close(pipeEnds[1]);
    // Reading comes before waiting: a child with more output than the pipe holds would otherwise
    // block forever.
    std::string result = readAll(pipeEnds[0]);
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

// With 0755 the unprivileged child can enter and list the directory, but only its owner can write
// there.
void openToEveryone(const std::string& directory) { ::chmod(directory.c_str(), 0755); }

}  // namespace pelizo::testing
