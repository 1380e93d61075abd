/*
 * Formats and writes the one-line log record of a request. format stamps the entry with the UTC
 * time to the millisecond, then lists method, path, status, elapsed milliseconds and byte counts
 * in and out. write sends the finished line to standard error.
 */
#include "request_log.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace request_log {

std::string format(const Entry& entry, std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // to_time_t drops the sub-second part, so the milliseconds come from the epoch count modulo
    // 1000: 1234567 ms gives 567.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(entry.duration).count();
    // An empty method or path prints "-" and status 0 prints "closed", so every line keeps the
    // same fields in the same places.
    return std::string(stamp) + " " + (entry.method.empty() ? "-" : entry.method) + " "
           + (entry.path.empty() ? "-" : entry.path) + " " + (entry.status ? std::to_string(entry.status) : "closed")
           + " " + std::to_string(elapsed) + "ms in=" + std::to_string(entry.requestBytes)
           + " out=" + std::to_string(entry.replyBytes);
}

void write(const std::string& line)
{
    const std::string whole = line + "\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, whole.data(), whole.size());
}

} // namespace request_log
