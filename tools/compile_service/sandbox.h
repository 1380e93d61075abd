#pragma once

#include "bounded_run.h"
#include "service_options.h"

#include <optional>
#include <string>
#include <vector>

// Command lines that run a tool or a program inside bubblewrap: no network, its own PID and user
// namespaces, a read-only view of the system's programs and libraries and nothing else of the
// host (no /etc, /home, /root, /usr/local or the service's own files). Limits the kernel enforces
// (CPU, address space, processes, file size) are set inside the sandbox by prlimit.
class Sandbox {
public:
    // Finds bwrap on PATH; the probe says when it is missing.
    Sandbox(ServiceOptions options);

    // The compiler over /job/main.tig, printing LLVM IR; jobDir appears as /job, writable.
    std::vector<std::string> compileCommand(const std::string& jobDir) const;
    // clang over /job/main.ll, building /job/exec.
    std::vector<std::string> linkCommand(const std::string& jobDir) const;
    // /job/exec alone, read-only, with an empty private /tmp as its working folder.
    std::vector<std::string> runCommand(const std::string& jobDir) const;

    RunBounds compileBounds() const;
    RunBounds runBounds() const;

    // Why programs cannot be confined here, or nothing when a trial sandbox ran.
    std::optional<std::string> probe() const;

private:
    std::vector<std::string> _enter(const std::vector<std::string>& mounts) const;
    std::optional<std::string> _trial(const std::vector<std::string>& command, const std::string& failure) const;
    std::vector<std::string> _limits(std::chrono::seconds cpu, std::uint64_t memoryBytes) const;

    ServiceOptions _options;
    std::string _bubblewrap;
    std::optional<uid_t> _user;
};
