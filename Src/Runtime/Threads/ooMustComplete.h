// The MustComplete protocol as the locks and other blocking code use it.
//
// Every VM thread holds its own MustComplete lock while it runs VM code and releases it
// around anything that may block, so a stop-the-world can take every other thread's lock.
// The exported C forms act on the calling thread and do nothing (returning 0) on a thread
// the VM does not know.
#ifndef OO_MUST_COMPLETE_H
#define OO_MUST_COMPLETE_H

#include "Runtime/Threads/ooCriticalSection.h"

extern "C" {
int ooThread_EnterMC(void);
int ooThread_LeaveMC(void);
// Releases every level the calling thread holds; returns how many.
int ooThread_LeaveMCCompletely(void);
// Takes depth levels again (nothing for 0 or less), waiting while the world is stopped.
void ooThread_EnterMCMultiple(int depth);
// A safe point: waits while another thread stops the world or this one is suspended, and
// delivers a pending asynchronous exception. Returns 1 when the depth is above 0.
int ooThread_PulseMC(void);
}

// EnterMCMultiple for a thread that has just acquired cs after blocking on it: a thread
// that finds itself suspended while re-entering gives cs up until it is resumed.
void EnterMCMultipleReacquiring(int depth, ooCriticalSectionMD* cs);

struct ooThread;
// Blocks, without spinning, while a thread other than this one holds the world stopped.
void WaitWhileWorldStopped(ooThread* thread);
// Saves the stack pointer and the callee-saved registers into the record, for the
// conservative scan of a thread that is outside MustComplete.
void SaveRegistersForScan(ooThread* thread);

#endif  // OO_MUST_COMPLETE_H
