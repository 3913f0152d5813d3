// The Java priority a thread runs at while it collects (property orvo.gcthread.priority,
// 1 to 13, 13 when absent; 0 leaves priorities alone), so that a collection on a
// low-priority thread is not starved by the threads waiting for it.
#include "Memory/Heap/ooGCPriority.h"

#include <cstdio>
#include <cstdlib>

#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {
const int32_t kHighestPriority = 13;
int32_t sGCPriority = kHighestPriority;
}  // namespace

void ReadCollectorThreadPriority() {
    const char* text = SystemPropertyValue("orvo.gcthread.priority");
    if (text == nullptr) {
        sGCPriority = kHighestPriority;
        return;
    }
    int32_t value = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    if (value < 1 || value > kHighestPriority) {
        if (gCmdLineArgs.fVerboseGC)
            std::printf("[GC] Illegal value for orvo.gcthread.priority (%d) - valid range [1..13].\n", value);
        sGCPriority = 0;
        return;
    }
    if (gCmdLineArgs.fVerboseGC) std::printf("[GC] Using java thread priority %d during GC operation.\n", value);
    sGCPriority = value;
}

int32_t RaiseToCollectorPriority() {
    ooThread* thread = ooThread_Current();
    if (sGCPriority == 0 || thread == nullptr) return -1;
    int32_t saved = ooJThread::GetPriority(thread);
    if (saved != sGCPriority) ooJThread::SetPriority(thread, sGCPriority);
    return saved;
}

void RestorePriority(int32_t saved) {
    ooThread* thread = ooThread_Current();
    if (saved < 0 || thread == nullptr) return;
    if (ooJThread::GetPriority(thread) != saved) ooJThread::SetPriority(thread, saved);
}
