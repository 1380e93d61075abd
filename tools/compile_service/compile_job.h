#pragma once

#include "sandbox.h"
#include "service_options.h"

#include <optional>
#include <string>
#include <string_view>

// One source through the whole chain: the compiler, clang, the program, each in its own
// sandbox, in a job folder of its own that is removed afterwards. Blocks the calling thread.
class CompileJob {
public:
    // workRoot: a folder only the service uses; each job makes its own folder in it.
    CompileJob(const Sandbox& sandbox, ServiceOptions options, std::string workRoot);

    // The text for the IDE's output pane, or nothing when the client closed clientSocket (if not
    // -1) before the job ended: then the job is stopped at once, as nobody waits for it. Throws
    // std::runtime_error when the service itself cannot do its part (no room for the job folder, say).
    std::optional<std::string> run(std::string_view source, int clientSocket = -1) const;

private:
    std::optional<std::string> _runIn(const std::string& jobDir, std::string_view source, int clientSocket) const;

    const Sandbox& _sandbox;
    ServiceOptions _options;
    std::string _workRoot;
};
