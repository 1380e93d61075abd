#pragma once

#include "sandbox.h"
#include "service_options.h"

#include <string>
#include <string_view>

// One source through the whole chain: the compiler, clang, the program, each in its own
// sandbox, in a job folder of its own that is removed afterwards. Blocks the calling thread.
class CompileJob {
public:
    // workRoot: a folder only the service uses; each job makes its own folder in it.
    CompileJob(const Sandbox& sandbox, ServiceOptions options, std::string workRoot);

    // The text for the IDE's output pane. Throws std::runtime_error when the service itself
    // cannot do its part (no room for the job folder, say).
    std::string run(std::string_view source) const;

private:
    std::string _runIn(const std::string& jobDir, std::string_view source) const;

    const Sandbox& _sandbox;
    ServiceOptions _options;
    std::string _workRoot;
};
