// The thread record. Its first word points to the JNI function table, so the record is
// also the thread's JNIEnv; generated code and tools rely on the fixed field offsets.
#ifndef OO_THREAD_H
#define OO_THREAD_H

#include <cstddef>
#include <cstdint>

struct ooCatchHandler;
struct ooILinkFrame;
struct ooObject;

struct ooThread {
    const void* fJNIFunctions;
    uint32_t fOutOfStackLimit;
    ooObject* fThreadDeathException;
    ooILinkFrame* fLinkFrameQueue;
    ooObject* fResultObject;
    void* fStepperAction;
    ooCatchHandler* fTryFrames;
    ooObject* fPendingException;
    // The rest of the 920-byte record (the platform-independent and POSIX layers)
    // belongs to the thread system.
    uint8_t fRest[920 - 32];
};
static_assert(offsetof(ooThread, fLinkFrameQueue) == 12, "key-table offset");
static_assert(offsetof(ooThread, fResultObject) == 16, "key-table offset");
static_assert(offsetof(ooThread, fTryFrames) == 24, "catch-record chain");
static_assert(sizeof(ooThread) == 920, "the thread record is 920 bytes");

extern "C" ooThread* ooThread_Current();

#endif  // OO_THREAD_H
