// Method invocation on a thread stopped at an event: the server thread records what the
// debugger asked for in the thread and resumes it; the thread, still inside its event, runs
// the call and sends the reply itself.
#ifndef OO_JDWP_INVOKE_H
#define OO_JDWP_INVOKE_H

#include <cstdint>

struct ooThread;

// Runs the thread's pending invocation, if any, and answers how the thread stops again
// afterwards: 0 when there was none, 1 (itself) or 2 (every thread) after one. Called by
// the thread inside its event, under the request guard.
uint8_t RunPendingInvocation(ooThread* self);

#endif  // OO_JDWP_INVOKE_H
