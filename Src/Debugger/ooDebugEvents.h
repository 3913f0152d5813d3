// The debugger's events: the VM's hooks match the event requests, send one Composite
// event packet on the raising thread and, by the requests' suspend policy, stop that
// thread (or all threads) until the debugger resumes it.
#ifndef OO_DEBUG_EVENTS_H
#define OO_DEBUG_EVENTS_H

#include <cstdint>

struct ooEventRequest;
struct ooThread;

// The requests one event matched; a match past the room is left out of the event.
struct ooEventSet {
    static const int32_t kRoom = 30;
    ooEventRequest* fRequests[kRoom];
    int32_t fCount;
};

// Fills the set with the thread's single-step requests (kind, thread and count tests; the
// counts are looked at, not consumed). Takes the request guard itself.
void MatchSingleStepRequests(ooThread* thread, ooEventSet* set);

// Reports the thread's arrival at a breakpoint or step position (its newest Java frame):
// the step requests when any match, else the breakpoint requests at that location; then
// stops the thread as the matched requests' suspend policy asks, until it is resumed.
void NotifyBreakpointOrStep(ooThread* thread);

#endif  // OO_DEBUG_EVENTS_H
