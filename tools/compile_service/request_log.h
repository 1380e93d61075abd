#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// One line per request on standard error. It never holds the source or the program's output:
// only what an operator needs to see load and failures.
namespace request_log {

struct Entry {
    std::string method;
    std::string path;
    int status = 0; // 0: the connection closed before any reply
    std::chrono::steady_clock::duration duration{};
    std::size_t requestBytes = 0;
    std::size_t replyBytes = 0;
};

std::string format(const Entry& entry, std::chrono::system_clock::time_point when);

// Writes a line (a newline is added) in one call, so lines of parallel requests never mix.
void write(const std::string& line);

} // namespace request_log
