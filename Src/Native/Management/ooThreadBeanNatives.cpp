// The natives of the thread bean: counters of the thread system, threads by id, CPU
// times, monitors a thread waits for or owns, and ThreadInfo objects.
//
// Thread records are read under the thread-queue lock (a critical-section frame, which a
// Java exception releases): a Thread reaches its record through nativeThread, which the
// record's own thread clears under that lock before the record goes away.
#include "Native/Management/ooManagementNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Threads/ooJavaThreadFields.h"
#include "Runtime/Platform/ooProcStat.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "ooPrintf.h"
#include "Native/Threads/ooThreadQueueGuard.h"

using namespace ooThreadFields;

namespace {

// Walks at most the current number of threads; null when no record has the id. The
// caller holds the thread-queue lock.
ooThread* RecordWithId(int64_t id) {
    int limit = ooJThread::GetNumberOfThreads();
    ooThread* t = ooJThread::ThreadQueue();
    for (int i = 0; t != nullptr && i < limit; ++i, t = t->fThreadQueue_next)
        if (t->fThreadId == id) return t;
    return nullptr;
}

ooThread* RecordOf(ooObject* thread) { return thread != nullptr ? NativeThread(thread) : nullptr; }

typedef void (*ThreadInfoConstructor)(ooObject* info, int64_t id, ooObject* name, ooObject* state, int32_t suspended,
                                      int32_t inNative, int64_t blockedCount, int64_t blockedTime,
                                      int64_t waitedCount, int64_t waitedTime, ooObject* lockName,
                                      int64_t lockOwnerId, ooObject* lockOwnerName, ooObject* stackTrace);

}  // namespace

int64_t UserTimeNanosFromStat(const char* path) {
    uint64_t user = 0, system = 0;
    return ReadStatTicks(path, &user, &system) ? TicksToNanos(user) : 0;
}

namespace ThreadBean {

int32_t getThreadCountImpl(ooObject*) { return ooJThread::GetNumberOfThreads(); }
int32_t getDaemonThreadCountImpl(ooObject*) { return ooJThread::GetNumberOfDaemonThreads(); }
int32_t getPeakThreadCountImpl(ooObject*) { return ooJThread::GetPeakNumberOfThreads(); }
int64_t getTotalStartedThreadCountImpl(ooObject*) { return ooJThread::GetTotalNumberOfThreads(); }
void resetPeakThreadCountImpl(ooObject*) { ooJThread::ResetPeakNumberOfThreads(); }

// The ids of the threads of the thread queue, in queue order; the array is made first and
// filled under the lock, as far as the threads then present reach.
ooArray* getAllThreadIdsImpl(ooObject*) {
    int32_t count = ooJThread::GetNumberOfThreads();
    ooArray* ids = ooArray_New(WellKnownClass(ooWK_long_Array), count);
    ooThreadQueueGuard lock;
    int32_t n = 0;
    for (ooThread* t = ooJThread::ThreadQueue(); t != nullptr && n < count; t = t->fThreadQueue_next)
        ids->fLong[n++] = t->fThreadId;
    if (n < count) {
        // Threads ended since the count: the array shrinks to those found.
        ooGCFrame frame;
        ooObject* slots[1];
        ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
        slots[0] = ids;
        ooArray* shorter = ooArray_New(WellKnownClass(ooWK_long_Array), n);
        ids = static_cast<ooArray*>(slots[0]);
        for (int32_t i = 0; i < n; ++i) shorter->fLong[i] = ids->fLong[i];
        ooGCFrame_Pop(&frame, nullptr);
        return shorter;
    }
    return ids;
}

ooObject* getThreadByIdImpl(ooObject*, int64_t id) {
    ooThreadQueueGuard lock;
    ooThread* t = RecordWithId(id);
    return t != nullptr ? t->fJavaThread : nullptr;
}

int64_t getThreadCpuTimeImpl(ooObject*, int64_t id) {
    int32_t pid;
    {
        ooThreadQueueGuard lock;
        ooThread* t = RecordWithId(id);
        if (t == nullptr) return 0;
        pid = t->fPID;
    }
    char path[64];
    oosnprintf(path, sizeof path, "/proc/self/task/%d/stat", pid);
    uint64_t user = 0, system = 0;
    return ReadStatTicks(path, &user, &system) ? TicksToNanos(user + system) : 0;
}

// The user time of the thread whose operating-system id is the argument, from its stat
// file; the fields are counted after the last ')', which closes the command name.
int64_t getThreadUserTimeImpl(ooObject*, int64_t id) {
    char path[64];
    oosnprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(id));
    return UserTimeNanosFromStat(path);
}

ooObject* getObjectThreadIsBlockedOnImpl(ooObject*, ooObject* thread) {
    ooThreadQueueGuard lock;
    ooThread* t = RecordOf(thread);
    ooCriticalSectionMD* section = t != nullptr ? t->fNeedCSec : nullptr;
    return section != nullptr ? MonitorObjectOf(section) : nullptr;
}

ooObject* getThreadOwningObjectImpl(ooObject*, ooObject* object) {
    if (object == nullptr) return nullptr;
    Condition* monitor = MonitorOf(object);
    uint32_t owner = monitor != nullptr ? monitor->fSection.fOwningThread : 0;
    if (owner == 0) return nullptr;
    ooThreadQueueGuard lock;
    for (ooThread* t = ooJThread::ThreadQueue(); t != nullptr; t = t->fThreadQueue_next)
        if (t->fCSECThreadID == owner) return t->fJavaThread;
    return nullptr;
}

int32_t isSuspendedImpl(ooObject*, ooObject* thread) {
    ooThreadQueueGuard lock;
    ooThread* t = RecordOf(thread);
    return t != nullptr && t->fSuspendCount != 0 ? 1 : 0;
}

// Blocking on monitors is not counted by this thread system; contention monitoring is off,
// so the blocked time is -1 as the API gives it then.
int64_t getThreadBlockedCountImpl(ooObject*, ooObject*) { return 0; }
int64_t getThreadBlockedTimeImpl(ooObject*, ooObject*) { return -1; }
int64_t getThreadWaitedCountImpl(ooObject*, ooObject*) { return -1; }
int64_t getThreadWaitedTimeImpl(ooObject*, ooObject*) { return -1; }
ooArray* findMonitorDeadlockedThreadsImpl(ooObject*) { return nullptr; }

ooObject* createThreadInfoImpl(ooObject*, int64_t id, ooObject* name, ooObject* state, int32_t suspended,
                               int32_t inNative, int64_t blockedCount, int64_t blockedTime, int64_t waitedCount,
                               int64_t waitedTime, ooObject* lockName, int64_t lockOwnerId, ooObject* lockOwnerName,
                               ooObject* stackTrace) {
    ooGCFrame frame;
    ooObject* slots[6];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = name;
    slots[1] = state;
    slots[2] = lockName;
    slots[3] = lockOwnerName;
    slots[4] = stackTrace;
    slots[5] = ooObject_New(WellKnownClass(ooWK_java_lang_management_ThreadInfo), false);
    reinterpret_cast<ThreadInfoConstructor>(ooWK_java_lang_management_ThreadInfo_ctor)(
        slots[5], id, slots[0], slots[1], suspended, inNative, blockedCount, blockedTime, waitedCount, waitedTime,
        slots[2], lockOwnerId, slots[3], slots[4]);
    return ooGCFrame_Pop(&frame, slots[5]);
}

int32_t supported(ooObject*) { return 1; }
int32_t unsupported(ooObject*) { return 0; }
void ignored(ooObject*, int32_t) {}

}  // namespace ThreadBean

namespace {

#define ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&ThreadBean::function)}
const ooNativeMethodRow kRows[] = {
    ROW("getThreadCountImpl", "()I", getThreadCountImpl),
    ROW("getDaemonThreadCountImpl", "()I", getDaemonThreadCountImpl),
    ROW("getPeakThreadCountImpl", "()I", getPeakThreadCountImpl),
    ROW("getTotalStartedThreadCountImpl", "()J", getTotalStartedThreadCountImpl),
    ROW("resetPeakThreadCountImpl", "()V", resetPeakThreadCountImpl),
    ROW("getAllThreadIdsImpl", "()[J", getAllThreadIdsImpl),
    ROW("getThreadByIdImpl", "(J)Ljava/lang/Thread;", getThreadByIdImpl),
    ROW("getThreadCpuTimeImpl", "(J)J", getThreadCpuTimeImpl),
    ROW("getThreadUserTimeImpl", "(J)J", getThreadUserTimeImpl),
    ROW("getObjectThreadIsBlockedOnImpl", "(Ljava/lang/Thread;)Ljava/lang/Object;", getObjectThreadIsBlockedOnImpl),
    ROW("getThreadOwningObjectImpl", "(Ljava/lang/Object;)Ljava/lang/Thread;", getThreadOwningObjectImpl),
    ROW("isSuspendedImpl", "(Ljava/lang/Thread;)Z", isSuspendedImpl),
    ROW("getThreadBlockedCountImpl", "(Ljava/lang/Thread;)J", getThreadBlockedCountImpl),
    ROW("getThreadBlockedTimeImpl", "(Ljava/lang/Thread;)J", getThreadBlockedTimeImpl),
    ROW("getThreadWaitedCountImpl", "(Ljava/lang/Thread;)J", getThreadWaitedCountImpl),
    ROW("getThreadWaitedTimeImpl", "(Ljava/lang/Thread;)J", getThreadWaitedTimeImpl),
    ROW("findMonitorDeadlockedThreadsImpl", "()[J", findMonitorDeadlockedThreadsImpl),
    ROW("createThreadInfoImpl",
        "(JLjava/lang/String;Ljava/lang/Thread$State;ZZJJJJLjava/lang/String;JLjava/lang/String;"
        "[Ljava/lang/StackTraceElement;)Ljava/lang/management/ThreadInfo;",
        createThreadInfoImpl),
    ROW("isCurrentThreadCpuTimeSupportedImpl", "()Z", supported),
    ROW("isThreadCpuTimeSupportedImpl", "()Z", supported),
    ROW("isThreadCpuTimeEnabledImpl", "()Z", supported),
    ROW("isThreadContentionMonitoringSupportedImpl", "()Z", unsupported),
    ROW("isThreadContentionMonitoringEnabledImpl", "()Z", unsupported),
    ROW("setThreadContentionMonitoringEnabledImpl", "(Z)V", ignored),
    ROW("setThreadCpuTimeEnabledImpl", "(Z)V", ignored),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

ooNativeTable kNatives_orvo_lang_management_ThreadMXBeanImpl = {"orvo/lang/management/ThreadMXBeanImpl", kRows,
                                                                nullptr, nullptr};
