#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// What one sandboxed program may use before it is stopped.
struct ProgramLimits {
    std::chrono::seconds cpu{5};
    std::chrono::seconds wall{10};
    std::uint64_t memoryBytes = 256ull << 20;
    unsigned processes = 64;
    std::size_t outputBytes = 1u << 20;
};

// The compiler and clang each get these.
struct CompileLimits {
    std::chrono::seconds time{20};
    std::uint64_t memoryBytes = 2048ull << 20;
};

struct ServiceOptions {
    std::string host;
    int port = 0;
    bool plainHttp = false;
    std::string certificatePath;
    std::string keyPath;
    unsigned jobs = 1;
    unsigned queue = 64;
    std::size_t bodyLimit = 1u << 20;
    std::chrono::seconds readTimeout{5};
    std::chrono::seconds requestTimeout{15};
    std::string compilerPath;
    std::string clangPath = "/usr/bin/clang";
    ProgramLimits program;
    CompileLimits compile;
};

struct ParsedOptions {
    ServiceOptions options;
    std::string error; // a usage error, to print with the usage text
    bool helpAsked = false;
    bool versionAsked = false;
};

namespace service_options {

// executableDir is where the bundled compiler is looked for when --compiler is not given.
ParsedOptions parse(int argc, const char* const* argv, const std::string& executableDir);

std::string usage();

} // namespace service_options
