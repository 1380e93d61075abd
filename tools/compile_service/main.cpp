/*
 * Starts the compile service. It parses the options, checks that both tools can be run and that
 * the sandbox works, makes a private work root, then binds the HTTP front and serves. A thread of
 * its own waits for SIGTERM or SIGINT, drains the job gate and stops the server. Requests already
 * accepted are therefore finished before the work root is removed.
 */
#include "compile_job.h"
#include "http_front.h"
#include "job_gate.h"
#include "request_log.h"
#include "sandbox.h"
#include "service_options.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string executableDir()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc the option parser is given the current folder instead.
    return error ? std::string(".") : self.parent_path().string();
}

int fail(const std::string& message)
{
    request_log::write("quillon-compile-service: " + message);
    return 1;
}

std::string makeWorkRoot()
{
    const char* temporary = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/quillon-compile-service.XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    // The sandbox's user (when the service is root) must reach its job folder, and list nothing.
    chmod(pattern.c_str(), 0711);
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status is 0 for help or version, 2 for bad options, and 1 from fail for anything else
    // that stops startup.
    const ParsedOptions parsed = service_options::parse(argc, argv, executableDir());
    if (parsed.helpAsked) {
        std::fputs(service_options::usage().c_str(), stdout);
        return 0;
    }
    if (parsed.versionAsked) {
        std::puts("quillon-compile-service " QUILLON_VERSION);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quillon-compile-service: %s\n\n%s", parsed.error.c_str(), service_options::usage().c_str());
        return 2;
    }
    const ServiceOptions& options = parsed.options;
    for (const std::string& tool : {options.compilerPath, options.clangPath}) {
        if (access(tool.c_str(), X_OK) != 0)
            return fail("Cannot use " + tool + ": " + std::strerror(errno));
    }

    const Sandbox sandbox(options);
    if (const auto reason = sandbox.probe())
        return fail("Cannot create the sandbox that programs run in, so no program will be run: " + *reason);

    const std::string workRoot = makeWorkRoot();
    if (workRoot.empty())
        return fail(std::string("Cannot make a work folder: ") + std::strerror(errno));

    // Only the signal thread below sees SIGTERM and SIGINT; threads made from here on inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // The mask must be set before any thread starts; a thread left unmasked could take the signal
    // with its default action and end the process without the drain.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a client that has gone away then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    JobGate gate(options.jobs, options.queue);
    const CompileJob job(sandbox, options, workRoot);
    HttpFront front(options, job, gate);
    if (!front.bind()) {
        // Removed by hand, as this early return skips the cleanup at the end.
        std::filesystem::remove_all(workRoot);
        return fail(front.error());
    }
    request_log::write("quillon-compile-service: listening on " + std::string(options.plainHttp ? "http" : "https")
                       + "://" + options.host + ":" + std::to_string(front.port()) + " with "
                       + std::to_string(options.jobs) + " jobs and a queue of " + std::to_string(options.queue));

    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        request_log::write("quillon-compile-service: stopping; finishing the requests already taken");
        gate.drain();
        front.stop();
    });
    front.serve();
    // serve() also ends when the listening socket fails; the signal thread must not outlive main.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::error_code ignored;
    std::filesystem::remove_all(workRoot, ignored);
    request_log::write("quillon-compile-service: stopped");
    return 0;
}
