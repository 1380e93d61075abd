#pragma once

#include <condition_variable>
#include <mutex>

// Admission to the job slots: at most `slots` jobs run at once and at most `queue` more wait
// for a slot; anything past that is turned away at once rather than left hanging. After
// drain() nothing new is admitted, while what was admitted still runs.
class JobGate {
public:
    enum class Admission { admitted, full, draining };

    JobGate(unsigned slots, unsigned queue);

    // Blocks while the request waits in the queue. When admitted, the caller must call leave().
    Admission enter();
    void leave();
    void drain();

    bool isDraining() const;
    unsigned running() const;
    unsigned waiting() const;

private:
    const unsigned _slots;
    const unsigned _queue;
    mutable std::mutex _mutex;
    std::condition_variable _slotFreed;
    unsigned _running = 0;
    unsigned _waiting = 0;
    bool _draining = false;
};
