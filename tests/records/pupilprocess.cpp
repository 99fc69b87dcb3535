// Runs part of a test as one pupil of a class: a user and group ids of its own, made up for the
// test, and a umask of its own, in a child process.
#include "pupilprocess.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pipetext.h"

namespace pelizo::testing {
namespace {

bool becomePupil(const Pupil& pupil) {
    if (!pupilsAreUsers()) return true;
    return ::setgroups(pupil.groups.size(), pupil.groups.data()) == 0 && ::setgid(pupil.gid) == 0 &&
           ::setuid(pupil.uid) == 0 && ::geteuid() == pupil.uid;
}

void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

bool pupilsAreUsers() { return ::geteuid() == 0; }

StartSignal::StartSignal() {
    int ends[2];
    if (::pipe(ends) == 0) {
        read_ = ends[0];
        write_ = ends[1];
    }
}

StartSignal::~StartSignal() {
    closeIfOpen(read_);
    closeIfOpen(write_);
}

// Every process holding the writing end must close it before the reading ends see its end.
void StartSignal::wait() {
    closeIfOpen(write_);
    char byte;
    while (::read(read_, &byte, 1) > 0) {
    }
}

void StartSignal::give() { closeIfOpen(write_); }

PupilProcess::PupilProcess(const Pupil& pupil, mode_t umask,
                           const std::function<std::string()>& task) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ends[0]);
        // _exit: the child must not run the test framework's exit handlers a second time.
        if (!becomePupil(pupil)) ::_exit(77);
        ::umask(umask);
        writeAll(ends[1], task());
        ::close(ends[1]);
        ::_exit(0);
    }
    ::close(ends[1]);
    output_ = ends[0];
    if (child_ < 0) closeIfOpen(output_);
}

PupilProcess::~PupilProcess() { finish(); }

std::optional<std::string> PupilProcess::finish() {
    if (child_ <= 0) return std::nullopt;
    std::string result = readAll(output_);
    closeIfOpen(output_);
    int status = 0;
    const pid_t ended = ::waitpid(child_, &status, 0);
    child_ = -1;
    if (ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

std::optional<std::string> runAs(const Pupil& pupil, mode_t umask,
                                 const std::function<std::string()>& task) {
    return PupilProcess(pupil, umask, task).finish();
}

}  // namespace pelizo::testing
