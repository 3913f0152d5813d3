// The thread services of the interface: call traces, status, suspension, the agent's
// system threads, thread-local storage and the CPU clock, and the agent's exit.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Native/JNI/ooJNIFrame.h"
#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIServices.h"
#include "Runtime/LifeCycle/ooVarne.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The last engine word of the thread record holds the agent's storage; the thread system
// clears it when it builds the record.
const int kStorageWord = 67;

// A JNIEnv pointer handed to the agent is the address of the thread record itself, so this is a
// plain cast with no lookup: null stays null, and callers test for it.
ooThread* ThreadOf(JNIEnv* env) { return reinterpret_cast<ooThread*>(env); }

// The world stop around reading another thread's stack, taken with the caller's own
// MustComplete held as every stopper does; the stops nest.
class AgentWorldStop {
public:
    explicit AgentWorldStop(ooThread* self) : fSelf(self) {
        ooJThread::EnterMC(fSelf);
        ooJThread::SuspendAll(false, false);
    }
    // Undoes the constructor in reverse, so the other threads are resumed while this one still
    // holds MustComplete.
    ~AgentWorldStop() {
        ooJThread::ResumeAll(false, false);
        ooJThread::LeaveMC(fSelf);
    }
    AgentWorldStop(const AgentWorldStop&) = delete;
    AgentWorldStop& operator=(const AgentWorldStop&) = delete;

private:
    ooThread* fSelf;
};

// Carries the agent's function to the new thread. It is allocated on the heap because the creating
// call can return before the thread reads it; SystemThreadBody frees it.
struct SystemThreadStart {
    void (*fFunction)(void*);
};

void SystemThreadBody(ooThread* thread, void* argument) {
    SystemThreadStart* start = static_cast<SystemThreadStart*>(argument);
    void (*function)(void*) = start->fFunction;
    std::free(start);
    ooJNIFrame frame;
    ooJNIFrame_Push(thread, &frame, kJNIInlineRefs);
    // The frame is pushed and popped with MustComplete held, but the agent's function runs without
    // it. The depth given up here is what EnterMCMultiple takes back afterwards.
    int depth = ooJThread::LeaveMCCompletely(thread);
    function(thread);
    ooJThread::EnterMCMultiple(thread, depth);
    ooJNIFrame_Pop(thread, nullptr, true);
}

// Any value other than the two named limits, including an unknown one, gets the middle priority 5.
int32_t VMPriority(jint priority) {
    switch (priority) {
        case JVMPI_MINIMUM_PRIORITY: return 1;
        case JVMPI_MAXIMUM_PRIORITY: return 11;
        default: return 5;
    }
}

}  // namespace

// Returns a reference, so the setter can assign through it and the getter can read the same word.
void*& JVMPIStorageWord(ooThread* thread) { return reinterpret_cast<void*&>(thread->fEngine44[kStorageWord]); }

// Writes at most depth entries and returns how many were written. The walker takes null to mean
// the current thread.
int32_t JVMPIFillCallTrace(ooThread* thread, JVMPI_CallFrame* frames, int32_t depth) {
    ooPlatform_x86::StackTraceIterator walk(thread == ooThread_Current() ? nullptr : thread);
    int32_t count = 0;
    // The count is tested before the walk advances, so frames[depth] is never written: with depth
    // 2 and five methods on the stack, two entries are filled and 2 is returned.
    while (count < depth && walk.NextMethod()) {
        ooMethod* method = walk.Method();
        // Native methods keep -3; other methods without a positive line number report -1.
        int32_t line = -3;
        if (!method->IsNative()) {
            line = walk.LineNumber(0, true);
            if (line <= 0) line = -1;
        }
        frames[count].lineno = line;
        frames[count].method_id = reinterpret_cast<jmethodID>(method);
        ++count;
    }
    return count;
}

// Interrupted and suspended are flags added to exactly one base state, so an interrupted thread
// waiting on an object reports both INTERRUPTED and MONITOR_WAIT.
int32_t JVMPIThreadStatus(ooThread* thread) {
    int32_t status = thread->fInterrupted ? JVMPI_THREAD_INTERRUPTED : 0;
    if (thread->fSuspendCount > 0) status |= JVMPI_THREAD_SUSPENDED;
    if (thread->fStatus == kStatusRunning && thread->fMCCounter > 0) return status | JVMPI_THREAD_RUNNABLE;
    if (thread->fOnWaitQueue && thread->fWaitObject != nullptr) return status | JVMPI_THREAD_MONITOR_WAIT;
    return status | JVMPI_THREAD_CONDVAR_WAIT;
}

void ooJVMPI_GetCallTrace(JVMPI_CallTrace* trace, jint depth) {
    if (trace == nullptr) return;
    // Cleared before any check, so each early return below leaves an empty trace.
    trace->num_frames = 0;
    ooThread* self = ooThread_Current();
    ooThread* thread = trace->env_id != nullptr ? ThreadOf(trace->env_id) : self;
    if (thread == nullptr || trace->frames == nullptr || depth <= 0) return;
    if (thread == self || self == nullptr) {
        trace->num_frames = JVMPIFillCallTrace(thread, trace->frames, depth);
        return;
    }
    // Lives until the function returns, so the frames and their count are both written before the
    // other threads resume.
    AgentWorldStop stop(self);
    trace->num_frames = JVMPIFillCallTrace(thread, trace->frames, depth);
}

void ooJVMPI_ProfilerExit(jint code) {
    std::fprintf(stderr, "ooJVMPI_ProfilerExit(%d) called - TERMINATE VM!\n", static_cast<int>(code));
    std::fflush(stderr);
    HaltRuntime(code);
}

jlong ooJVMPI_GetCurrentThreadCpuTime() {
    // The process's user and system time: the thread's own is not kept.
    struct rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // The cast widens the seconds before the multiplication. For 1.2 s user and 0.3 s system time
    // this gives 1000000 + 200000 + 300000 = 1500000 microseconds, returned as 1500000000
    // nanoseconds.
    jlong micros = (static_cast<jlong>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000 +
                   usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    return micros * 1000;
}

void ooJVMPI_SuspendThread(JNIEnv* env) {
    ooThread* thread = ThreadOf(env);
    // A null thread or the caller itself is ignored without any report.
    if (thread == nullptr || thread == ooThread_Current()) return;
    ooJThread::Suspend(thread);
}

void ooJVMPI_ResumeThread(JNIEnv* env) {
    ooThread* thread = ThreadOf(env);
    if (thread == nullptr || thread == ooThread_Current()) return;
    ooJThread::Resume(thread);
}

jint ooJVMPI_GetThreadStatus(JNIEnv* env) {
    if (env == nullptr) {
        std::printf("[JVMPI] ??? ooJVMPI_GetThreadStatus() for 0 thread called?\n");
        return 0;
    }
    return JVMPIThreadStatus(ThreadOf(env));
}

jboolean ooJVMPI_ThreadHasRun(JNIEnv*) { return JNI_TRUE; }

jint ooJVMPI_CreateSystemThread(char* name, jint priority, void (*f)(void*)) {
    ooThread* self = ooThread_Current();
    if (f == nullptr || self == nullptr) return JVMPI_FAIL;
    // The record keeps the name for the thread's whole life.
    char* copy = strdup(name != nullptr ? name : "JVMPI agent");
    SystemThreadStart* start = static_cast<SystemThreadStart*>(std::malloc(sizeof(SystemThreadStart)));
    // One test covers both allocations, as freeing null does nothing.
    if (copy == nullptr || start == nullptr) {
        std::free(copy);
        std::free(start);
        return JVMPI_FAIL;
    }
    start->fFunction = f;
    ooJThread::EnterMC(self);
    // Stays null if creation throws, which leads to the failure path below.
    ooThread* volatile thread = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) thread = ooThread_NewSystem(SystemThreadBody, start, copy, -1, 1);
    PopInterpreterTryFrame(&record);
    if (thread != nullptr) {
        thread->fIsDaemon = 1;
        ooJThread::SetPriority(thread, VMPriority(priority));
    }
    ooJThread::LeaveMC(self);
    // On success the new thread owns both blocks; on failure no thread will use them, so they are
    // released here.
    if (thread == nullptr) {
        std::free(copy);
        std::free(start);
        return JVMPI_FAIL;
    }
    return JVMPI_SUCCESS;
}

// The value is stored as it is and a previous one is overwritten without being freed; it remains
// the agent's to manage.
void ooJVMPI_SetThreadLocalStorage(JNIEnv* env, void* value) {
    if (env != nullptr) JVMPIStorageWord(ThreadOf(env)) = value;
}

void* ooJVMPI_GetThreadLocalStorage(JNIEnv* env) { return env != nullptr ? JVMPIStorageWord(ThreadOf(env)) : nullptr; }

// The thread record serves as the thread's object ID.
jobjectID ooJVMPI_GetThreadObject(JNIEnv* env) { return reinterpret_cast<jobjectID>(env); }

// The lists one thread after the other; each result is JVMPI_SUCCESS.
void ooJVMPI_SuspendThreadList(jint count, JNIEnv** list, jint* results) {
    // A null list or a count of zero or less does nothing and leaves results untouched. Threads
    // are suspended in list order, not all at one moment.
    for (jint i = 0; list != nullptr && i < count; ++i) {
        ooJVMPI_SuspendThread(list[i]);
        if (results != nullptr) results[i] = JVMPI_SUCCESS;
    }
}

void ooJVMPI_ResumeThreadList(jint count, JNIEnv** list, jint* results) {
    for (jint i = 0; list != nullptr && i < count; ++i) {
        ooJVMPI_ResumeThread(list[i]);
        // The results array is optional.
        if (results != nullptr) results[i] = JVMPI_SUCCESS;
    }
}
