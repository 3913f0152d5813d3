// The debugger's own seams between its event requests, its events and its breakpoints:
// the parts not built yet answer here, as the VM's other missing parts do in the life
// cycle's list of absent pieces.
#include "Debugger/ooBreakpoints.h"
#include "Debugger/ooDebugEvents.h"

// ---- Events: none is matched or sent, so no thread ever stops at one.
void MatchSingleStepRequests(ooThread*, ooEventSet* set) { set->fCount = 0; }
void NotifyBreakpointOrStep(ooThread*) {}
