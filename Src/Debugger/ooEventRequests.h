// The debugger's event requests: what EventRequest.Set asked for, kept in creation order
// until Clear, ClearAllBreakpoints or the end of the debugger's session removes it. The
// events themselves are raised and matched against these records by the event senders.
#ifndef OO_EVENT_REQUESTS_H
#define OO_EVENT_REQUESTS_H

#include <cstdint>

struct ooClass;
struct ooField;
struct ooMethod;

// JDWP event kinds the VM raises.
enum : uint8_t {
    kEventSingleStep = 1,
    kEventBreakpoint = 2,
    kEventException = 4,
    kEventThreadStart = 6,
    kEventThreadDeath = 7,
    kEventClassPrepare = 8,
    kEventClassUnload = 9,
    kEventFieldAccess = 20,
    kEventFieldModification = 21,
    kEventMethodEntry = 40,
    kEventMethodExit = 41,
    kEventVMStart = 90,
    kEventVMDeath = 99,
};

// The most requests the list holds at once: a Set beyond it is refused (OUT_OF_MEMORY),
// so that a debugger cannot grow the native heap without end.
const int32_t kMaxEventRequests = 1000;
// The longest class or source-name pattern a request keeps; a longer one is refused.
const uint32_t kMaxPatternLength = 512;

struct ooEventRequest {
    int32_t fCount;          // 0 none; above 1 counts down; 1 once, then -1
    int32_t fCondition;
    uint32_t fThreadId;      // ThreadOnly or Step: the thread's id, 0 none
    ooClass* fClass;         // ClassOnly
    char* fClassMatch;       // '/' form, native heap, or null
    char* fClassExclude;
    ooClass* fLocationClass;  // LocationOnly
    ooMethod* fLocationMethod;
    uint32_t fLocationIndex;
    ooClass* fExceptionClass;  // ExceptionOnly
    uint8_t fCaught;
    uint8_t fUncaught;
    uint8_t fKind;
    uint8_t fSuspendPolicy;  // 0 none, 1 event thread, 2 all
    ooField* fField;         // FieldOnly
    int32_t fStepSize;
    int32_t fStepDepth;
    int32_t fId;
    ooEventRequest* fNext;
    ooEventRequest* fPrevious;
    uint32_t fInstanceId;    // InstanceOnly: the object's debugger id (ids follow moved objects), 0 none
    char* fSourceMatch;      // SourceNameMatch: a pattern on the class's source file name, or null
    uint8_t fWatched;        // its field got a slot in the watched-field table
};

// The number of method-entry and method-exit requests; the method hooks test it first.
extern volatile int32_t gMethodEventRequests;

// Removes every request of the kind (0: of every kind).
void RemoveEventRequests(uint8_t kind);

// The first request of the list (creation order; fNext leads on). Read only under the
// request guard.
ooEventRequest* FirstEventRequest();

// The request guard: the debugger's pair of locks. A thread other than the server thread
// takes "DebugServer::EventRequestLock2" and then "DebugServer::EventRequestLock1"; the
// server thread takes Lock1 only. Re-entrant on one thread; nothing while no debug server
// exists. Declared for C callers in the thread services (thread creation runs inside it).
void DebuggerEventRequestLock();
void DebuggerEventRequestUnlock();
// The guard when it can be had without waiting (false: nothing taken).
bool TryDebuggerEventRequestLock();

// Sends the class-unload events queued while the guard was busy; the caller holds it.
void FlushClassUnloadEvents();

class ooEventRequestGuard {
public:
    ooEventRequestGuard() { DebuggerEventRequestLock(); }
    ~ooEventRequestGuard() { DebuggerEventRequestUnlock(); }
    ooEventRequestGuard(const ooEventRequestGuard&) = delete;
    ooEventRequestGuard& operator=(const ooEventRequestGuard&) = delete;
};

// Leaves Lock1 completely and answers how deep it was held, and enters it that often
// again: a thread that waits inside an event lets the server thread run its commands.
int32_t LeaveEventLock1Completely();
void EnterEventLock1(int32_t depth);

#endif  // OO_EVENT_REQUESTS_H
