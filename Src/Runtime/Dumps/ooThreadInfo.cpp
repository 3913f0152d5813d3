/*
 * Fills one caller-supplied record per registered thread and passes it to a callback while the
 * world is stopped. For each thread the record is zeroed, filled from the thread's own fields,
 * given its Java frames if the caller supplied an array, and completed with the user time read
 * from /proc. The heap's allocation lock is taken before the suspension and released after the
 * resume. Record and frame array are reused for the next thread, so their contents hold only until
 * the callback returns.
 */
#include "Runtime/Dumps/ooThreadInfo.h"

#include <cstdio>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Platform/ooProcStat.h"
#include "Runtime/Threads/ooJThread.h"

namespace {

// Never gives null, so the frame texts can be used without a test.
const char* Text(ooObject* string) {
    const char* text = string != nullptr ? StringUTF8(string) : nullptr;
    return text != nullptr ? text : "";
}

uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

uint8_t FlagsOf(const ooThread* t) {
    uint8_t flags = 0;
    if (t->fOnWaitQueue) flags |= kThreadInfoOnWaitQueue;
    if (t->fOnReadyQueue) flags |= kThreadInfoOnReadyRing;
    if (t->fInWait) flags |= kThreadInfoInWait;
    if (t->fIsDaemon) flags |= kThreadInfoDaemon;
    if (t->fStarted) flags |= kThreadInfoStarted;
    if (t->fIsThreadTracker) flags |= kThreadInfoAttached;
    return flags;
}

// Stores the innermost frames first, up to maxFrames. With a limit of 2 and five frames on the
// stack, the inner two are kept and the rest are walked without being stored.
void DescribeFrames(ooThread* t, ooThreadInfo* info, int32_t maxFrames, ooThreadInfoFrame* frames) {
    ooPlatform_x86::StackTraceIterator walk(t);
    bool innermost = true;
    while (walk.NextMethod()) {
        // Without an array nothing is recorded, so fFrames stays null and fStackPosition stays 0
        // even for a thread that has Java frames.
        if (frames == nullptr || maxFrames <= 0) return;
        if (innermost) {
            info->fFrames = frames;
            info->fStackPosition = Word(walk.StackPointer());
        }
        if (info->fFrameCount < maxFrames) {
            ooThreadInfoFrame& f = frames[info->fFrameCount++];
            ooMethod* method = walk.Method();
            ooClass* cls = walk.Class();
            f.fOffset = walk.PCOffset(false);
            f.fLine = walk.LineNumber(innermost ? 1 : 0, false);
            f.fClassName = cls != nullptr ? Text(cls->fName) : "";
            f.fMethodName = Text(method->fName);
            f.fSignature = Text(method->fSignature);
            f.fSourceFile = cls != nullptr ? Text(cls->SourceFile()) : "";
        }
        innermost = false;
    }
}

void Describe(ooThread* t, ooThreadInfo* info, int32_t maxFrames, ooThreadInfoFrame* frames) {
    // Must come before the frames are described, because their count is built up from zero.
    std::memset(info, 0, sizeof *info);
    // The system test comes first, so a record flagged both system and main is reported as a
    // service thread.
    info->fKind = t->fIsSystem ? kThreadInfoService : t->fIsMain ? kThreadInfoMain : kThreadInfoOther;
    info->fRecord = t;
    info->fRecord2 = t;
    info->fJavaThread = t->fJavaThread;
    const char* name = StringUTF8(ooJThread::GetName(t));
    info->fName = name != nullptr ? name : "<unnamed>";
    info->fPriority = t->fPriority;
    info->fStackTop = t->fStackTop;
    info->fStackLimit = t->fStackLimit;
    info->fStackSize = t->fStackSize;
    info->fSuspendCount = t->fSuspendCount;
    info->fFlags = FlagsOf(t);
    info->fWaitObject = t->fWaitObject;
    DescribeFrames(t, info, maxFrames, frames);
    info->fOSThreadId = t->fPID;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", t->fPID);
    ooStatLine line;
    // The ticks are used only when the line was read and has enough fields; a task that cannot be
    // read keeps the zero set above.
    if (ReadStatLine(path, &line) && line.fFieldCount >= kStatLineMinimumFields)
        info->fUserTime = static_cast<int64_t>(line.fUserTicks);
}

}  // namespace

void ForEachThreadInfo(ooThreadInfo* info, int32_t maxFrames, ooThreadInfoFrame* frames,
                       uint8_t (*callback)(ooThreadInfo* info)) {
    // Describing a thread may take the heap's allocation lock (a name's UTF-8 form is made
    // on demand). A collection takes that lock before it stops the world, so the walk takes
    // it first too: otherwise a collection holding it would wait for the walk to end, and
    // the walk for the collection's lock.
    ooMemory* heap = gObjectHeap;
    if (heap != nullptr) heap->AllocLock();
    ooJThread::SuspendAll(true, false);
    for (ooThread* t = ooJThread::ThreadQueue(); t != nullptr; t = t->fThreadQueue_next) {
        Describe(t, info, maxFrames, frames);
        // Leaves by break, not return, so the resume and the unlock below still run when the
        // callback stops the walk early.
        if (callback(info) == 0) break;
    }
    ooJThread::ResumeAll(true, false);
    if (heap != nullptr) heap->AllocUnlock();
}
