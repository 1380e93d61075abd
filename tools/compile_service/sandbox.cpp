#include "sandbox.h"

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Where the system's files live in the sandbox. Merged-/usr systems have symlinks at the top.
const char* const systemFolders[] = {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
const std::string sandboxedCompiler = "/quillon/quillon-tigerc";
const std::string programPath = "/program/exec";
constexpr uid_t nobody = 65534;
constexpr std::uint64_t scratchBytes = 16u << 20;

std::string findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace

Sandbox::Sandbox(ServiceOptions options)
    : _options(std::move(options)), _bubblewrap(findOnPath("bwrap"))
{
    // A sandbox entered as root would map root inside it to root outside.
    if (geteuid() == 0)
        _user = nobody;
}

std::vector<std::string> Sandbox::_enter(const std::vector<std::string>& mounts) const
{
    // --as-pid-1: with no init of bwrap's between, the command's peak memory and CPU time reach the
    // service in the rusage of bwrap's exit. The kernel's limit signals are not delivered to a
    // PID 1, hence the reaper in _limits.
    std::vector<std::string> command = {_bubblewrap, "--unshare-all", "--as-pid-1", "--die-with-parent", "--new-session",
                                        "--cap-drop", "ALL", "--clearenv", "--setenv", "PATH", "/usr/bin:/bin",
                                        "--setenv", "LANG", "C.UTF-8", "--ro-bind", "/usr", "/usr",
                                        "--tmpfs", "/usr/local", "--ro-bind-try", "/etc/ld.so.cache", "/etc/ld.so.cache",
                                        "--proc", "/proc", "--dev", "/dev",
                                        // Files in memory would escape the memory limit: /dev/shm is
                                        // kept small and the rest of /dev read-only.
                                        "--size", std::to_string(scratchBytes), "--tmpfs", "/dev/shm",
                                        "--remount-ro", "/dev"};
    for (const char* folder : systemFolders) {
        std::error_code error;
        const auto status = fs::symlink_status(folder, error);
        if (error)
            continue;
        if (fs::is_symlink(status))
            command.insert(command.end(), {"--symlink", fs::read_symlink(folder, error).string(), folder});
        else if (fs::is_directory(status))
            command.insert(command.end(), {"--ro-bind", folder, folder});
    }
    command.insert(command.end(), mounts.begin(), mounts.end());
    return command;
}

std::vector<std::string> Sandbox::_limits(std::chrono::seconds cpu, std::uint64_t memoryBytes) const
{
    // Set inside the sandbox: there the process count is the sandbox's own, not that of the
    // service's user with all its threads. "timeout 0" never times out: it is PID 1 in the
    // sandbox, waits for the command and exits as a shell would (128 + signal), silently.
    const std::string seconds = std::to_string(cpu.count());
    return {"--", "/usr/bin/timeout", "0", "/usr/bin/prlimit", "--cpu=" + seconds + ":" + std::to_string(cpu.count() + 1),
            "--as=" + std::to_string(memoryBytes), "--nproc=" + std::to_string(_options.program.processes),
            "--fsize=" + std::to_string(scratchBytes), "--core=0", "--"};
}

std::vector<std::string> Sandbox::compileCommand(const std::string& jobDir) const
{
    auto command = _enter({"--bind", jobDir, "/job", "--ro-bind", _options.compilerPath, sandboxedCompiler,
                           "--tmpfs", "/tmp", "--chdir", "/job"});
    const auto limits = _limits(_options.compile.time, _options.compile.memoryBytes);
    command.insert(command.end(), limits.begin(), limits.end());
    command.insert(command.end(), {sandboxedCompiler, "-ac", "--llvm-runtime-display", "-llvm-display", "main.tig"});
    return command;
}

std::vector<std::string> Sandbox::linkCommand(const std::string& jobDir) const
{
    auto command = _enter({"--bind", jobDir, "/job", "--tmpfs", "/tmp", "--chdir", "/job"});
    const auto limits = _limits(_options.compile.time, _options.compile.memoryBytes);
    command.insert(command.end(), limits.begin(), limits.end());
    command.insert(command.end(), {_options.clangPath, "-m32", "main.ll", "-o", "exec"});
    return command;
}

std::vector<std::string> Sandbox::runCommand(const std::string& jobDir) const
{
    auto command = _enter({"--ro-bind", jobDir + "/exec", programPath, "--size", std::to_string(scratchBytes),
                           "--tmpfs", "/tmp", "--chdir", "/tmp"});
    const auto limits = _limits(_options.program.cpu, _options.program.memoryBytes);
    command.insert(command.end(), limits.begin(), limits.end());
    command.push_back(programPath);
    return command;
}

RunBounds Sandbox::compileBounds() const
{
    // The IR holds the whole runtime: far more than a program's output.
    return {std::chrono::duration_cast<std::chrono::milliseconds>(_options.compile.time), 256u << 20, 256u << 10, _user};
}

RunBounds Sandbox::runBounds() const
{
    return {std::chrono::duration_cast<std::chrono::milliseconds>(_options.program.wall), _options.program.outputBytes,
            64u << 10, _user};
}

std::optional<std::string> Sandbox::probe() const
{
    if (_bubblewrap.empty())
        return "bwrap (bubblewrap) is not on PATH";
    for (const char* tool : {"/usr/bin/prlimit", "/usr/bin/timeout"}) {
        if (access(tool, X_OK) != 0)
            return std::string(tool) + " is missing";
    }
    const std::vector<std::string> scratch = {"--size", std::to_string(scratchBytes), "--tmpfs", "/tmp", "--chdir", "/tmp"};
    auto command = _enter(scratch);
    command.insert(command.end(), {"--", "/usr/bin/true"});
    if (const auto failure = _trial(command, "bwrap failed"))
        return failure;
    // A limit above the host's hard limit cannot be set inside the sandbox; found only at the first
    // request, every request would fail, so the service must not start with it.
    const std::pair<std::vector<std::string>, std::string> limitTrials[] = {
        {_limits(_options.program.cpu, _options.program.memoryBytes), "the limits of programs cannot be set"},
        {_limits(_options.compile.time, _options.compile.memoryBytes), "the limits of the compile steps cannot be set"},
    };
    for (const auto& [limits, failure] : limitTrials) {
        command = _enter(scratch);
        command.insert(command.end(), limits.begin(), limits.end());
        command.push_back("/usr/bin/true");
        if (const auto refused = _trial(command, failure))
            return refused;
    }
    // The compiler is the one file of the host a sandbox sees; the sandbox's user must reach it.
    command = _enter({"--ro-bind", _options.compilerPath, sandboxedCompiler});
    command.insert(command.end(), {"--", "/usr/bin/test", "-x", sandboxedCompiler});
    return _trial(command, "the sandbox cannot run the compiler " + _options.compilerPath);
}

std::optional<std::string> Sandbox::_trial(const std::vector<std::string>& command, const std::string& failure) const
{
    const RunOutcome outcome = bounded_run::run(command, runBounds());
    if (!outcome.startError.empty())
        return outcome.startError;
    if (outcome.exitCode == 0)
        return std::nullopt;
    std::string reason = outcome.err;
    while (!reason.empty() && reason.back() == '\n')
        reason.pop_back();
    return failure + (reason.empty() ? std::string() : ": " + reason);
}
