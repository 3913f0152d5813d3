// The debugger's words in the thread record's engine area (indexes 60 to 63 of fEngine44):
// whether the thread stands inside an event, the invocation the debugger left for it, and
// the exception last reported while it propagates.
#ifndef OO_DEBUG_THREAD_WORDS_H
#define OO_DEBUG_THREAD_WORDS_H

#include "Runtime/Threads/ooThread.h"

struct ooPendingInvocation;

const int kAtEventWord = 60;
const int kInvocationWord = 61;
// The exception whose throw was reported while it leaves its activation uncaught.
const int kPropagatingWord = 62;

inline bool IsAtEvent(const ooThread* thread) { return thread->fEngine44[kAtEventWord] != 0; }
inline void SetAtEvent(ooThread* thread, bool on) { thread->fEngine44[kAtEventWord] = on ? 1 : 0; }

inline ooPendingInvocation* PendingInvocation(const ooThread* thread) {
    return reinterpret_cast<ooPendingInvocation*>(thread->fEngine44[kInvocationWord]);
}
inline void SetPendingInvocation(ooThread* thread, ooPendingInvocation* invocation) {
    thread->fEngine44[kInvocationWord] = reinterpret_cast<uint32_t>(invocation);
}

#endif  // OO_DEBUG_THREAD_WORDS_H
