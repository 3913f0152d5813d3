// The verbose trace of event requests and events (-debug:...verbose).
#ifndef OO_EVENT_TRACE_H
#define OO_EVENT_TRACE_H

#include <cstdint>

struct ooEventRequest;

// Whether the verbose trace is on (the dumps below are long: built only then).
bool DebugTraceOn();
// The trace name of an event kind, "UNKNOWN" for a kind not in the table.
const char* EventKindName(uint8_t kind);
// The request dump: its kind, id and policy, then what narrows it.
void TraceRequest(const ooEventRequest* request);

#endif  // OO_EVENT_TRACE_H
