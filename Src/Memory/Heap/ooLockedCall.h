// Calls that hold a lock around work that may throw (an allocation that runs out of
// memory). The VM's throws are long jumps: a lock entered here is left here on both
// paths before the throw goes on to the caller's try frame.
#ifndef OO_LOCKED_CALL_H
#define OO_LOCKED_CALL_H

#include "Execution/Errors/ooCatchHandler.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/Threads/ooThread.h"

template <class F>
void CallLocked(ooCriticalSectionMD* lock, F work) {
    ooCriticalSection_Enter(lock);
    if (ooThread_Current() == nullptr) {
        // A thread the VM does not know has no try frames: nothing could catch a throw.
        work();
        ooCriticalSection_Leave(lock);
        return;
    }
    ooCatchHandler record;
    if (OO_TRY(record)) {
        work();
        PopInterpreterTryFrame(&record);
        ooCriticalSection_Leave(lock);
        return;
    }
    PopInterpreterTryFrame(&record);
    ooCriticalSection_Leave(lock);
    ooThrowException(record.fType, record.fValue);
}

#endif  // OO_LOCKED_CALL_H
