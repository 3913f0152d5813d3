// The debugger's event requests: what EventRequest.Set asked for, kept in creation order
// until Clear, ClearAllBreakpoints or the end of the debugger's session removes it. The
// events themselves are raised and matched against these records by the event senders.
#ifndef OO_EVENT_REQUESTS_H
#define OO_EVENT_REQUESTS_H

#include <cstdint>

struct ooClass;
struct ooField;
struct ooMethod;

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
};

// Removes every request of the kind (0: of every kind).
void RemoveEventRequests(uint8_t kind);

// The oldest request; walk on by fNext, under the request guard.
ooEventRequest* FirstEventRequest();

#endif  // OO_EVENT_REQUESTS_H
