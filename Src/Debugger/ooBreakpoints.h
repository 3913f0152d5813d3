// What the debugger's event requests need of breakpoints and stepping. A request with a
// location owns a breakpoint patched into its method's bytecode; a single-step request
// arms stepping on its thread when that thread leaves an event.
#ifndef OO_BREAKPOINTS_H
#define OO_BREAKPOINTS_H

struct ooEventRequest;
struct ooThread;

// Installs, by bytecode offset, the breakpoint of every request with a location whose
// class still exists. Runs under the request guard after a breakpoint request is set and
// after every stop (patches a step restored are written back).
void InstallRequestedBreakpoints();

// Removes the breakpoint that a request with a location installed, restoring the byte.
void ClearRequestBreakpoint(const ooEventRequest* request);

// Removes every breakpoint (EventRequest.ClearAllBreakpoints and the end of a session).
void ClearAllBreakpoints();

// Arms stepping for the thread from its single-step requests, at its current frame; with
// none, ends the thread's stepping. Called when a thread leaves an event and after the
// exception handler search popped frames.
void StepSetup(ooThread* thread);

// A step request was set (on the server thread): a thread that stands still, suspended by
// the debugger, is armed from where it stands (ooDebugServer::NotifyFramePop); one at an
// event is armed again when it leaves the event.
void ArmStepRequest(const ooEventRequest* request);

#endif  // OO_BREAKPOINTS_H
