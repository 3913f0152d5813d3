#include "Runtime/Dumps/ooThreadCpuProfile.h"

#include "ooPrintf.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/Platform/ooProcStat.h"
#include "Runtime/Threads/ooJThread.h"

namespace {

struct ThreadTicks {
    int32_t fPID;
    uint64_t fTicks;
    char fName[48];
};

struct Snapshot {
    int32_t fCount;
    ThreadTicks fThreads[1];
};

const int kSlots = 8;
Snapshot* sSnapshots[kSlots];

uint64_t TicksOf(int32_t pid) {
    char path[64];
    oosnprintf(path, sizeof path, "/proc/self/task/%d/stat", pid);
    uint64_t user = 0, system = 0;
    return ReadStatTicks(path, &user, &system) ? user + system : 0;
}

// Every registered thread's ticks, taken under the thread-queue lock (the file reads
// do not block); null when memory is short.
Snapshot* Take() {
    ooJThread::LockThreadQueue();
    int count = 0;
    for (ooThread* t = ooJThread::ThreadQueue(); t != nullptr; t = t->fThreadQueue_next) ++count;
    Snapshot* s = static_cast<Snapshot*>(SafeNativeAlloc(sizeof(Snapshot) + sizeof(ThreadTicks) * uint32_t(count)));
    if (s != nullptr) {
        int i = 0;
        for (ooThread* t = ooJThread::ThreadQueue(); t != nullptr && i < count; t = t->fThreadQueue_next, ++i) {
            s->fThreads[i].fPID = t->fPID;
            s->fThreads[i].fTicks = TicksOf(t->fPID);
            if (t->fName != nullptr) {
                oosnprintf(s->fThreads[i].fName, sizeof s->fThreads[i].fName, "%S", t->fName);
            } else {
                oosnprintf(s->fThreads[i].fName, sizeof s->fThreads[i].fName, "%s",
                           t->fNativeName != nullptr ? t->fNativeName : "?");
            }
        }
        s->fCount = i;
    }
    ooJThread::UnlockThreadQueue();
    return s;
}

}  // namespace

int32_t ThreadCpuProfileStart() {
    Snapshot* s = Take();
    if (s == nullptr) return 0;
    ooJThread::LockThreadQueue();
    int32_t handle = 0;
    for (int i = 0; i < kSlots && handle == 0; ++i) {
        if (sSnapshots[i] == nullptr) {
            sSnapshots[i] = s;
            handle = i + 1;
        }
    }
    ooJThread::UnlockThreadQueue();
    if (handle == 0) NativeFree(s);
    return handle;
}

void ThreadCpuProfileReport(int32_t handle, ooOutputStream* out) {
    if (handle < 1 || handle > kSlots) return;
    ooJThread::LockThreadQueue();
    Snapshot* first = sSnapshots[handle - 1];
    sSnapshots[handle - 1] = nullptr;
    ooJThread::UnlockThreadQueue();
    if (first == nullptr) return;
    Snapshot* second = Take();
    ooFileOutputStream standardOutput(1);
    if (out == nullptr) out = &standardOutput;
    out->Printf("Thread CPU usage (ms):\n");
    for (int i = 0; i < first->fCount; ++i) {
        const ThreadTicks& before = first->fThreads[i];
        uint64_t now = before.fTicks;
        for (int j = 0; second != nullptr && j < second->fCount; ++j)
            if (second->fThreads[j].fPID == before.fPID) now = second->fThreads[j].fTicks;
        uint64_t used = now > before.fTicks ? now - before.fTicks : 0;
        out->Printf("%10lld  %s\n", static_cast<long long>(TicksToNanos(used) / 1000000), before.fName);
    }
    out->Flush();
    NativeFree(first);
    if (second != nullptr) NativeFree(second);
}
