// Faults that the fault tests plant in the system calls of the program's own code: flock,
// fsync and pwrite are replaced in that test program by stand-ins that fail, slow down or end
// the process as a test asks, and otherwise pass the call on.
#pragma once

namespace pelizo::testing {

struct Faults {
    enum class Kill { never, atExclusiveLock, atListWrite, atFlush };

    int flockError = 0;       // every flock fails with this error while it is not 0
    Kill kill = Kill::never;  // SIGKILL at this call, before it does anything
    int failingFsyncs = 0;    // the next this many fsyncs fail with EIO
    long fsyncMilliseconds = 0;
    int fsyncNotice = -1;  // a byte is written here as each fsync begins, when not -1
};

// This process's faults; a child made by fork inherits them and may change its own.
Faults& faults();

}  // namespace pelizo::testing
