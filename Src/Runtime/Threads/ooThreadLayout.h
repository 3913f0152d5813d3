// Byte offsets of the thread record (ooThread, ooThread.h) that assembly reads and writes.
// Only #defines, so that .S files can include it; ooThread.h checks every value against the
// C++ record with static_assert.
#ifndef OO_THREAD_LAYOUT_H
#define OO_THREAD_LAYOUT_H

#define OO_TH_STACKLIMIT 4        /* fOutOfStackLimit: the lowest stack address Java code may use */
#define OO_TH_LINKFRAMES 12       /* fLinkFrameQueue: the newest link frame */
#define OO_TH_RESULTOBJECT 16     /* fResultObject: the object a GC frame's pop parked */
#define OO_TH_STEPPER 20          /* fStepperAction: the debugger's step action, 0 none */
#define OO_TH_TRYFRAMES 24        /* fTryFrames: the newest catch record */

#endif  // OO_THREAD_LAYOUT_H
