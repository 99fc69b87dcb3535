// Runs part of a test as one pupil of a class: a user and group ids of its own, made up for the
// test, and a umask of its own, in a child process.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelizo::testing {

// Who runs the task. Root takes on these ids in the child (they need no account); an ordinary
// user cannot and stays itself, so several pupils are then one user.
struct Pupil {
    uid_t uid;
    gid_t gid;                  // the pupil's own group
    std::vector<gid_t> groups;  // the groups the pupil is a member of besides
};

// Whether the pupils of a test are really different users (only root can make them so).
bool pupilsAreUsers();

// Closed by the parent to let waiting pupils go at the same moment.
class StartSignal {
  public:
    StartSignal();
    ~StartSignal();
    StartSignal(const StartSignal&) = delete;
    StartSignal& operator=(const StartSignal&) = delete;
    // In a pupil's task: blocks until give() (or the parent's end).
    void wait();
    // In the parent, once every pupil has started.
    void give();

  private:
    int read_ = -1;
    int write_ = -1;
};

// A pupil's task running in a child process: what it returns is handed to finish().
class PupilProcess {
  public:
    PupilProcess(const Pupil& pupil, mode_t umask, const std::function<std::string()>& task);
    ~PupilProcess();
    PupilProcess(const PupilProcess&) = delete;
    PupilProcess& operator=(const PupilProcess&) = delete;

    // Waits for the child: what the task returned, or nothing when it did not end normally
    // (or could not take on the pupil's ids).
    std::optional<std::string> finish();

  private:
    pid_t child_ = -1;
    int output_ = -1;
};

// Runs one task as `pupil` and waits for it.
std::optional<std::string> runAs(const Pupil& pupil, mode_t umask,
                                 const std::function<std::string()>& task);

}  // namespace pelizo::testing
