// Fixed-layout descriptions of the VM's threads for monitoring code: one record per
// thread, handed to a callback with the world stopped, optionally with the thread's Java
// frames resolved to class, method, signature, source file and line.
#ifndef OO_THREAD_INFO_H
#define OO_THREAD_INFO_H

#include <cstddef>
#include <cstdint>

struct ooObject;
struct ooThread;

struct ooThreadInfoFrame {
    int32_t fLine;
    int32_t fOffset;            // bytecode offset in the method
    const char* fClassName;     // the four texts are the VM's, UTF-8
    const char* fMethodName;
    const char* fSignature;
    const char* fSourceFile;    // "" when the class names none
};
static_assert(sizeof(ooThreadInfoFrame) == 24, "frame record is 24 bytes");

// Kinds of thread.
enum ooThreadInfoKind : int32_t { kThreadInfoService = 0, kThreadInfoOther = 1, kThreadInfoMain = 2 };

// Flag bits.
enum ooThreadInfoFlags : uint8_t {
    kThreadInfoOnWaitQueue = 0x01,
    kThreadInfoOnReadyRing = 0x02,
    kThreadInfoInWait = 0x04,
    kThreadInfoDaemon = 0x08,
    kThreadInfoStarted = 0x10,
    kThreadInfoAttached = 0x20,
};

struct ooThreadInfo {
    int32_t fKind;
    ooThread* fRecord;
    ooObject* fJavaThread;
    const char* fName;          // UTF-8, "<unnamed>" without a name
    int32_t fPriority;
    int64_t fOSThreadId;
    uint32_t fZero28[3];
    int64_t fUserTime;          // clock ticks; 0 when the task's stat line was not readable
    uint32_t fZero48[4];
    uint32_t fStackTop;
    uint32_t fStackLimit;
    uint32_t fStackPosition;    // the innermost Java frame's stack address, 0 without frames
    uint32_t fStackSize;
    uint32_t fZero80;
    int32_t fSuspendCount;
    uint8_t fFlags;
    uint8_t fPad89[3];
    ooObject* fWaitObject;
    uint32_t fZero96[3];
    ooThread* fRecord2;
    int32_t fFrameCount;
    ooThreadInfoFrame* fFrames; // the caller's array, or null
} __attribute__((packed, aligned(4)));
static_assert(sizeof(ooThreadInfo) == 120, "thread information record is 120 bytes");
static_assert(offsetof(ooThreadInfo, fUserTime) == 40, "user time");
static_assert(offsetof(ooThreadInfo, fStackTop) == 64, "stack words");
static_assert(offsetof(ooThreadInfo, fFlags) == 88, "flags");
static_assert(offsetof(ooThreadInfo, fRecord2) == 108, "record again");

// Describes every registered thread in thread-queue order into info (zeroed before each
// thread) and calls callback with it; a callback answering 0 ends the walk. With a frame
// array of maxFrames records, the innermost frames are stored there. The world is stopped
// (service threads keep running) for the whole walk, with the object heap's lock held, so
// the callback may allocate; it copies what it needs and must not wait for anything a
// stopped thread may hold.
void ForEachThreadInfo(ooThreadInfo* info, int32_t maxFrames, ooThreadInfoFrame* frames,
                       uint8_t (*callback)(ooThreadInfo* info));

#endif  // OO_THREAD_INFO_H
