// The debugger's own seams between its event requests, its events and its breakpoints:
// the parts not built yet answer here, as the VM's other missing parts do in the life
// cycle's list of absent pieces.
#include "Debugger/ooBreakpoints.h"

// ---- Breakpoints and stepping: requests keep their locations, nothing is patched and
// no step is ever armed.
void InstallRequestedBreakpoints() {}
void ClearRequestBreakpoint(const ooEventRequest*) {}
void ClearAllBreakpoints() {}
void StepSetup(ooThread*) {}
