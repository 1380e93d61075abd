/*
 * Runs one source through three bounded steps in a job folder of its own. The Tiger compiler turns
 * main.tig into text that is kept as main.ll, clang links that, and the result is run. Each step
 * starts only when the one before it succeeded. A client that leaves ends the chain at whatever
 * step it was in. The folder is removed when run() returns or throws.
 */
#include "compile_job.h"

#include "program_report.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

void writeFile(const std::string& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is closed before its state is checked, so a failure while flushing buffered bytes
    // also raises the error.
    file.close();
    if (!file)
        throw std::runtime_error("Cannot write " + path + ": " + std::strerror(errno));
}

// Removes the job folder however the job ends.
struct JobFolder {
    std::string path;
    ~JobFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

CompileJob::CompileJob(const Sandbox& sandbox, ServiceOptions options, std::string workRoot)
    : _sandbox(sandbox), _options(std::move(options)), _workRoot(std::move(workRoot))
{
}

std::optional<std::string> CompileJob::run(std::string_view source, int clientSocket) const
{
    std::string pattern = _workRoot + "/job.XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make a job folder in " + _workRoot + ": " + std::strerror(errno));
    // The guard is built only after mkdtemp succeeded, so it never removes a folder it did not
    // make. From here on, a throw from chown or from writing a file still removes the folder.
    const JobFolder folder{pattern};
    // The user's id also serves as the group id here.
    if (const auto user = _sandbox.compileBounds().user; user && chown(folder.path.c_str(), *user, *user) != 0)
        throw std::runtime_error("Cannot hand " + folder.path + " to the sandbox's user: " + std::strerror(errno));
    return _runIn(folder.path, source, clientSocket);
}

std::optional<std::string> CompileJob::_runIn(const std::string& jobDir, std::string_view source, int clientSocket) const
{
    writeFile(jobDir + "/main.tig", source);
    const RunOutcome compiled = bounded_run::run(_sandbox.compileCommand(jobDir), _sandbox.compileBounds(), clientSocket);
    if (compiled.abandoned)
        return std::nullopt;
    // Exit status 1 from a compiler that started and finished in time means it rejected the
    // source, so its stderr is shown as diagnostics. Any other failure is reported as the tool's
    // own failure.
    if (compiled.exitCode == 1 && compiled.startError.empty() && !compiled.wallTimeExceeded)
        return program_report::rejected(compiled.err);
    if (!compiled.succeeded())
        return program_report::toolFailed("Tiger compiler", compiled, _options.compile);

    writeFile(jobDir + "/main.ll", compiled.out);
    const RunOutcome linked = bounded_run::run(_sandbox.linkCommand(jobDir), _sandbox.compileBounds(), clientSocket);
    if (linked.abandoned)
        return std::nullopt;
    if (!linked.succeeded())
        return program_report::toolFailed("C compiler (clang)", linked, _options.compile);

    const RunOutcome program = bounded_run::run(_sandbox.runCommand(jobDir), _sandbox.runBounds(), clientSocket);
    if (program.abandoned)
        return std::nullopt;
    return program_report::ran(program, _options.program);
}
