/*
 * Runs a program under limits, with standard input from /dev/null, in a new session and optionally
 * as another user. It collects its standard output and error up to byte bounds and kills its whole
 * process group at the wall-clock deadline, when the output bound is passed, or when the client
 * socket reports a hang-up. Afterwards it reaps the child and reports the exit code or signal, CPU
 * seconds and peak resident size.
 */
#include "bounded_run.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bounded_run {

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    // pipe2 fills two ints in order, read end then write end, which matches the order of the
    // fields.
    bool open() { return pipe2(reinterpret_cast<int*>(this), O_CLOEXEC) == 0; }
};

void closeIfOpen(int& fd)
{
    if (fd >= 0)
        close(fd);
    // Resetting to -1 makes a second call harmless and marks the pipe as finished for the read
    // loop.
    fd = -1;
}

// Only async-signal-safe calls between fork and exec: the parent has other threads.
[[noreturn]] void execChild(char* const* argv, int input, const Pipe& out, const Pipe& err, const RunBounds& bounds)
{
    // setsid makes the child the leader of a new process group whose id equals its pid, which is
    // what kill(-pid) in the parent reaches.
    setsid();
    if (dup2(input, STDIN_FILENO) < 0 || dup2(out.write, STDOUT_FILENO) < 0 || dup2(err.write, STDERR_FILENO) < 0)
        _exit(126);
    // Closes every descriptor from 3 upward, so only stdin, stdout and stderr reach the program.
    close_range(3, ~0u, 0);
    if (bounds.user) {
        // Supplementary groups and the gid are dropped before setuid, because after setuid the
        // process may no longer change them.
        if (setgroups(0, nullptr) != 0 || setgid(*bounds.user) != 0 || setuid(*bounds.user) != 0)
            _exit(126);
    }
    // Restores the default SIGPIPE disposition, since an ignored signal stays ignored across exec.
    signal(SIGPIPE, SIG_DFL);
    // execv does not search PATH, so argv[0] must be a path to the program.
    execv(argv[0], argv);
    _exit(127);
}

} // namespace

RunOutcome run(const std::vector<std::string>& argv, const RunBounds& bounds, int clientSocket)
{
    RunOutcome outcome;
    // The pointers refer into argv's strings, which outlive the exec in the child.
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    Pipe out;
    Pipe err;
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || !out.open() || !err.open()) {
        outcome.startError = std::string("Cannot make pipes: ") + std::strerror(errno);
        for (int fd : {input, out.read, out.write, err.read, err.write})
            closeIfOpen(fd);
        return outcome;
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
        execChild(arguments.data(), input, out, err, bounds);
    // errno is saved before the close calls below can overwrite it.
    const int forkErrno = errno;
    close(input);
    // The parent drops its write ends, so a read returns 0 once the child and its descendants have
    // closed theirs.
    closeIfOpen(out.write);
    closeIfOpen(err.write);
    if (pid < 0) {
        outcome.startError = std::string("Cannot start ") + argv.front() + ": " + std::strerror(forkErrno);
        closeIfOpen(out.read);
        closeIfOpen(err.read);
        return outcome;
    }

    // The deadline counts from just before the fork.
    const auto deadline = started + bounds.wall;
    bool killed = false;
    // Sends SIGKILL to the whole group at most once, whichever limit triggers it first.
    const auto killGroup = [&] {
        if (!killed)
            kill(-pid, SIGKILL);
        killed = true;
    };
    char buffer[16384];
    // Loops until both pipes reach end of file or a limit breaks out.
    while (out.read >= 0 || err.read >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.wallTimeExceeded = true;
            killGroup();
            break;
        }
        // A negative descriptor is skipped by poll: without a client, only the pipes count.
        pollfd watched[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {clientSocket, POLLRDHUP, 0}};
        // Waits no longer than the time left; an interrupted poll simply goes round again.
        if (poll(watched, 3, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        // Any event on the client socket, including an error, counts as the client gone.
        if (watched[2].revents != 0) {
            outcome.abandoned = true;
            killGroup();
            break;
        }
        for (int index = 0; index < 2; ++index) {
            if (watched[index].fd < 0 || watched[index].revents == 0)
                continue;
            int& fd = index == 0 ? out.read : err.read;
            const ssize_t count = read(fd, buffer, sizeof buffer);
            if (count <= 0) {
                // End of file or a real error closes that pipe; EINTR leaves it open for the next
                // round.
                if (count == 0 || errno != EINTR)
                    closeIfOpen(fd);
                continue;
            }
            std::string& kept = index == 0 ? outcome.out : outcome.err;
            const std::size_t bound = index == 0 ? bounds.stdoutBytes : bounds.stderrBytes;
            // Keeps only what still fits: with bound 100, 90 bytes kept and 30 read, 10 are taken.
            // Standard error is cut silently but still drained, so the child never blocks on it.
            const std::size_t taken = std::min(static_cast<std::size_t>(count), bound - std::min(bound, kept.size()));
            kept.append(buffer, taken);
            if (index == 0 && taken < static_cast<std::size_t>(count)) {
                // Everything past the bound would be thrown away: stop the program now rather
                // than let it flood on until its time limit.
                outcome.stdoutCut = true;
                killGroup();
            }
        }
        if (outcome.stdoutCut)
            break;
    }
    closeIfOpen(out.read);
    closeIfOpen(err.read);

    int status = 0;
    rusage usage{};
    // Reaps the child, retrying when interrupted; after a kill this returns once the child has
    // died.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    // CPU time adds user and system time from the reaped child's rusage.
    outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                         + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Linux reports ru_maxrss in kibibytes.
    outcome.maxResidentKiB = usage.ru_maxrss;
    return outcome;
}

} // namespace bounded_run
