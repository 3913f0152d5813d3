// Raising one event: the gate every hook passes first, the Composite event packet and the
// raising thread's stop inside the event by the set's suspend policy.
#ifndef OO_EVENT_SENDER_H
#define OO_EVENT_SENDER_H

#include <cstdint>

struct ooClass;
struct ooEventSet;
struct ooField;
struct ooMethod;
struct ooObject;
struct ooThread;

// What the events of one set report beside their kind and request id.
struct ooEventData {
    ooThread* fThread;
    ooClass* fClass;            // location class (or the prepared or unloaded class)
    ooMethod* fMethod;          // location method, null without a location
    int64_t fIndex;             // location bytecode offset
    ooObject* fException;
    ooMethod* fCatchMethod;     // null: uncaught
    int64_t fCatchIndex;
    ooField* fField;
    ooObject* fObject;          // the field's object (null for a static field)
    const void* fValue;         // the value about to be stored, or null
    const char* fSignature;     // class unload: the class's signature
};

// Whether a debugger could want an event raised on the thread: a server with an open
// connection, not the server thread, not a thread already inside an event (its
// invocations raise none), and unless deadAllowed, a thread whose Thread object is alive.
bool EventGate(ooThread* thread, bool deadAllowed);

// Applies the counts of the matched set and, when a request fires, sends the Composite
// event and stops the thread as the set's policy asks, until the debugger resumes it (and
// runs the invocations it asks for meanwhile). The caller holds the request guard.
// forcePolicy above -1 replaces the set's policy (class unload on the collecting thread).
void RaiseEvent(ooThread* self, ooEventSet* set, const ooEventData& data, int32_t forcePolicy);

// The events no request asks for (request id 0): VM start and VM death, policy 2.
void SendVMStartEvent(ooThread* thread);
void SendVMDeathEvent();

// The newest Java frame of the thread: its method and bytecode offset; false without one.
bool CurrentLocation(ooThread* thread, ooMethod** method, uint32_t* offset, ooObject** receiver);

#endif  // OO_EVENT_SENDER_H
