/*
 * Counts running and waiting jobs under one mutex. enter() takes a slot, or waits on _slotFreed
 * for one while the queue has room. leave() frees a slot and wakes one waiter.
 */
#include "job_gate.h"

JobGate::JobGate(unsigned slots, unsigned queue) : _slots(slots), _queue(queue) {}

JobGate::Admission JobGate::enter()
{
    std::unique_lock lock(_mutex);
    if (_draining)
        return Admission::draining;
    if (_running >= _slots) {
        if (_waiting >= _queue)
            return Admission::full;
        ++_waiting;
        // A waiter does not look at _draining again, so one already queued is still admitted after
        // drain().
        _slotFreed.wait(lock, [this] { return _running < _slots; });
        --_waiting;
    }
    ++_running;
    return Admission::admitted;
}

void JobGate::leave()
{
    {
        const std::lock_guard lock(_mutex);
        --_running;
    }
    _slotFreed.notify_one();
}

void JobGate::drain()
{
    const std::lock_guard lock(_mutex);
    _draining = true;
}

bool JobGate::isDraining() const
{
    const std::lock_guard lock(_mutex);
    return _draining;
}

unsigned JobGate::running() const
{
    const std::lock_guard lock(_mutex);
    return _running;
}

unsigned JobGate::waiting() const
{
    const std::lock_guard lock(_mutex);
    return _waiting;
}
