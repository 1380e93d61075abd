#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct RunBounds {
    std::chrono::milliseconds wall{10000};
    std::size_t stdoutBytes = 1u << 20;
    std::size_t stderrBytes = 64u << 10;
    // When set, the child takes this user and group before it starts the command: a service
    // started as root must not hand root to a sandbox.
    std::optional<uid_t> user;
};

struct RunOutcome {
    std::string startError; // the command could not be started; nothing else is set
    int exitCode = -1;      // when it exited
    int signal = 0;         // when a signal ended it
    bool wallTimeExceeded = false;
    bool stdoutCut = false; // stopped because it printed more than stdoutBytes
    bool abandoned = false; // stopped because the one who asked for it went away
    double cpuSeconds = 0;  // of the command and every descendant it waited for
    long maxResidentKiB = 0;
    std::string out;
    std::string err;

    bool succeeded() const { return startError.empty() && exitCode == 0; }
};

namespace bounded_run {

// Runs argv (argv[0] an absolute path) with standard input empty and no inherited descriptor
// beyond the three standard ones, in a session of its own. On the wall bound or too much output
// the whole process group is killed, and so it is when clientSocket (if not -1) is closed by its
// peer. Blocks the calling thread.
RunOutcome run(const std::vector<std::string>& argv, const RunBounds& bounds, int clientSocket = -1);

} // namespace bounded_run
