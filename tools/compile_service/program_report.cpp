/*
 * Turns a RunOutcome into the text the IDE shows. rejected formats compiler diagnostics, and
 * toolFailed reports a compiler or clang that broke. ran gives the program's own output followed
 * by a line saying how it ended. Messages quote the limits from the options.
 */
#include "program_report.h"

#include <cstring>
#include <csignal>
#include <regex>
#include <sstream>

namespace program_report {

namespace {

std::string withFinalNewline(std::string text)
{
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text;
}

std::string errorLines(const std::string& text)
{
    std::string lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty())
            lines += "[ERROR] " + line + "\n";
    }
    return lines;
}

std::string megabytes(std::uint64_t bytes)
{
    // Whole megabytes, rounded down: 268435456 bytes gives "256 MB".
    return std::to_string(bytes >> 20) + " MB";
}

// bwrap reports a program killed by a signal as the shell does, 128 + the signal.
int signalOf(const RunOutcome& outcome)
{
    if (outcome.signal != 0)
        return outcome.signal;
    // An exit status of 137 gives signal 9; statuses up to 128, or past the last signal number,
    // are plain exit codes.
    return outcome.exitCode > 128 && outcome.exitCode < 128 + NSIG ? outcome.exitCode - 128 : 0;
}

std::string signalEnding(int signal)
{
    return "[ERROR] The program was stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ").\n";
}

} // namespace

std::string rejected(const std::string& diagnostics)
{
    // A line such as "main.tig:3.5-3.9: error: undefined x" becomes "[ERROR] main.tig:3.5-3.9:
    // undefined x"; the position may be a single line.column or a range. Other nonblank lines are
    // prefixed as they are.
    static const std::regex diagnostic(R"(^(.*?:\d+\.\d+(?:-\d+(?:\.\d+)?)?): error: (.*)$)");
    std::string lines;
    std::istringstream stream(diagnostics);
    for (std::string line; std::getline(stream, line);) {
        std::smatch match;
        if (std::regex_match(line, match, diagnostic))
            lines += "[ERROR] " + match[1].str() + ": " + match[2].str() + "\n";
        else if (!line.empty())
            lines += "[ERROR] " + line + "\n";
    }
    return lines.empty() ? "[ERROR] The compiler rejected the program without saying why.\n" : lines;
}

std::string toolFailed(const std::string& tool, const RunOutcome& outcome, const CompileLimits& limits)
{
    if (!outcome.startError.empty())
        return "[ERROR] " + outcome.startError + "\n";
    std::string text = errorLines(outcome.err);
    // SIGXCPU counts as running out of time whether the tool was killed by it or reports it as an
    // exit status past 128.
    if (outcome.wallTimeExceeded || outcome.signal == SIGXCPU || signalOf(outcome) == SIGXCPU)
        return text + "[ERROR] The " + tool + " took longer than its limit of " + std::to_string(limits.time.count())
               + " s.\n";
    // Any other signal is shown with the memory limit beside it.
    if (const int signal = signalOf(outcome))
        return text + "[ERROR] The " + tool + " was stopped by signal " + std::to_string(signal) + " (" + strsignal(signal)
               + "); its memory limit is " + megabytes(limits.memoryBytes) + ".\n";
    return text + "[ERROR] The " + tool + " failed with exit status " + std::to_string(outcome.exitCode) + ".\n";
}

std::string ran(const RunOutcome& outcome, const ProgramLimits& limits)
{
    std::string text = outcome.out;
    // Cut output takes precedence over every other ending, then wall time, then CPU time, then a
    // clean exit.
    if (outcome.stdoutCut) {
        text = withFinalNewline(std::move(text));
        return text + "[WARNING] The output was cut at the limit of " + std::to_string(limits.outputBytes)
               + " bytes; the program was stopped.\n";
    }
    if (outcome.wallTimeExceeded)
        return withFinalNewline(std::move(text)) + "[ERROR] The program ran longer than the wall-time limit of "
               + std::to_string(limits.wall.count()) + " s and was stopped.\n";
    const int signal = signalOf(outcome);
    // A SIGKILL counts as the CPU limit only when the program had already used at least that many
    // CPU seconds.
    if (signal == SIGXCPU || (signal == SIGKILL && outcome.cpuSeconds >= static_cast<double>(limits.cpu.count())))
        return withFinalNewline(std::move(text)) + errorLines(outcome.err) + "[ERROR] The program used more than the CPU-time limit of "
               + std::to_string(limits.cpu.count()) + " s and was stopped.\n";
    if (outcome.exitCode == 0)
        return outcome.err.empty() ? text : withFinalNewline(std::move(text)) + outcome.err;

    text = withFinalNewline(std::move(text)) + errorLines(outcome.err);
    // Nothing tells an allocation refused at the limit apart from other crashes; a program that
    // held most of its allowance when it died almost certainly hit it.
    const bool nearMemoryLimit = static_cast<std::uint64_t>(outcome.maxResidentKiB) * 1024 >= limits.memoryBytes / 4 * 3;
    if (nearMemoryLimit)
        text += "[ERROR] The program ran out of memory (limit " + megabytes(limits.memoryBytes) + ").\n";
    // The memory line does not replace the ending: the signal or exit status is still reported
    // after it.
    if (signal != 0)
        return text + signalEnding(signal);
    return text + "[ERROR] The program ended with exit status " + std::to_string(outcome.exitCode) + ".\n";
}

} // namespace program_report
