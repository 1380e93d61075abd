#pragma once

#include "bounded_run.h"
#include "service_options.h"

#include <string>

// Turns what each step of a job did into the text the IDE's output pane shows: plain lines
// for what the program printed, "[ERROR] …" lines (which the pane colours and whose places the
// editor marks) for everything that went wrong, "[WARNING] …" for a cut.
namespace program_report {

// The compiler rejected the program: its "FILE:LOCATION: error: message" lines become
// "[ERROR] FILE:LOCATION: message".
std::string rejected(const std::string& diagnostics);

// A tool of the chain itself failed (crashed, ran out of its limits, could not start).
std::string toolFailed(const std::string& tool, const RunOutcome& outcome, const CompileLimits& limits);

// The program ran: its output, then the cut warning and the reason it stopped, if any.
std::string ran(const RunOutcome& outcome, const ProgramLimits& limits);

} // namespace program_report
