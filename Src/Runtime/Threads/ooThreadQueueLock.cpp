#include "Runtime/Threads/ooThreadQueueLock.h"

namespace {
ooCriticalSectionMD sThreadQueueLockData;
ooCriticalSectionMD* volatile sThreadQueueLock;
}  // namespace

ooCriticalSectionMD* ThreadQueueLock() { return sThreadQueueLock; }

void InitThreadQueueLock() {
    if (sThreadQueueLock != nullptr) return;
    // Initialised before it is published, so its own list entry is made without locking.
    ooCriticalSection_Init(&sThreadQueueLockData, "ThreadQueue::Lock");
    sThreadQueueLock = &sThreadQueueLockData;
}

void EnterThreadQueueLock() {
    if (ooCriticalSectionMD* lock = sThreadQueueLock) ooCriticalSection_Enter(lock);
}

void LeaveThreadQueueLock() {
    if (ooCriticalSectionMD* lock = sThreadQueueLock) ooCriticalSection_Leave(lock);
}
