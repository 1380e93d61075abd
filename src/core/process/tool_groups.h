#pragma once

#include <initializer_list>

#include <sys/types.h>

// The process groups of the tools running right now. Each tool runs in a group of its own (so a
// stop can end it with everything it started), which also shields it from the signals that end
// this program: without this record a terminal's Ctrl+C or a logout would leave it running.
namespace tool_groups {

// Records the group led by groupId while the tool runs. At most a few hundred groups are
// recorded at once, far more than one program ever runs side by side.
void add(pid_t groupId);
void remove(pid_t groupId);

// Kills every recorded group. Safe to call from a signal handler.
void killAll();

// On any of these signals: kill every recorded group, then end as the signal's default action
// would. Meant for the program's main function, before any tool starts.
void stopOnSignals(std::initializer_list<int> signalNumbers);

} // namespace tool_groups
