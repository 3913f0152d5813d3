// "ThreadQueue::Lock" held for a scope inside a critical-section frame, for the natives
// that read or change the thread lists. Before the lock exists (one thread, early in
// start-up) the guard holds nothing.
#ifndef OO_THREAD_QUEUE_GUARD_H
#define OO_THREAD_QUEUE_GUARD_H

#include "Memory/Frames/ooLinkFrame.h"
#include "Runtime/Threads/ooThreadQueueLock.h"

class ooThreadQueueGuard {
public:
    ooThreadQueueGuard() : fHeld(ThreadQueueLock() != nullptr) {
        if (fHeld) EnterCSectionFrame(&fFrame, ThreadQueueLock());
    }
    ~ooThreadQueueGuard() { Leave(); }
    ooThreadQueueGuard(const ooThreadQueueGuard&) = delete;
    ooThreadQueueGuard& operator=(const ooThreadQueueGuard&) = delete;

    // Lets the lock go early; the destructor does nothing then.
    void Leave() {
        if (fHeld) LeaveCSectionFrame(&fFrame);
        fHeld = false;
    }
    // Takes the lock again after Leave.
    void Enter() {
        if (!fHeld && ThreadQueueLock() != nullptr) {
            EnterCSectionFrame(&fFrame, ThreadQueueLock());
            fHeld = true;
        }
    }

private:
    bool fHeld;
    ooCSectionFrame fFrame;
};

#endif  // OO_THREAD_QUEUE_GUARD_H
