#include "process/tool_groups.h"

#include <array>
#include <atomic>
#include <csignal>

namespace tool_groups {

namespace {

// Lock-free slots, 0 when free: a signal handler may read them at any moment, and may not lock.
std::array<std::atomic<pid_t>, 256> groups{};
static_assert(std::atomic<pid_t>::is_always_lock_free);

extern "C" void onEndingSignal(int signalNumber)
{
    killAll();
    // SA_RESETHAND has put the default action back: the raised signal ends the program with the
    // status its parent expects once this handler returns.
    ::raise(signalNumber);
}

} // namespace

void add(pid_t groupId)
{
    for (std::atomic<pid_t>& slot : groups) {
        pid_t expected = 0;
        if (slot.compare_exchange_strong(expected, groupId))
            return;
    }
}

void remove(pid_t groupId)
{
    for (std::atomic<pid_t>& slot : groups) {
        pid_t expected = groupId;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

void killAll()
{
    for (const std::atomic<pid_t>& slot : groups) {
        if (const pid_t groupId = slot.load(); groupId > 0)
            ::kill(-groupId, SIGKILL);
    }
}

void stopOnSignals(std::initializer_list<int> signalNumbers)
{
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : signalNumbers) {
        struct sigaction previous {};
        // A signal ignored from the start (nohup) stays ignored: whoever started us asked for that.
        if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace tool_groups
