// The low-memory threshold's object: its waiters wake when free memory falls below the
// threshold.
#include "Memory/Heap/ooMemoryServices.h"
#include "Runtime/Threads/ooJThread.h"

// Runs inside the allocator with the heap lock held. Entering the object's monitor could
// wait for a thread that itself waits for the heap lock, so the waiters are woken without
// taking the monitor, as a notifyAll would wake them; each takes the monitor back on its
// own as its wait returns.
void NotifyThresholdObject(ooObject* object) {
    if (object == nullptr) return;
    while (ooThread* waiter = ooJThread::TakeWaiterFor(object)) ooJThread::Wakeup(waiter);
}
