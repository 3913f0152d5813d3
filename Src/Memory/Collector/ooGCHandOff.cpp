#include "Memory/Collector/ooGCHandOff.h"

#include "Memory/Heap/ooMemory.h"

namespace {
ooSemaphoreMD sSemaphores[4];
bool sMade;
}  // namespace

ooSemaphoreMD* gGCRequestSemaphore;
ooSemaphoreMD* gGCDoneSemaphore;
ooSemaphoreMD* gFinalizerSemaphore;
ooSemaphoreMD* gFinalizerDoneSemaphore;
volatile int32_t gGCWaiterCount;

void InitCollectorSemaphores() {
    if (sMade) return;  // process-wide, made once
    sMade = true;
    ooSemaphore_Init(&sSemaphores[0], 0, 1);
    ooSemaphore_Init(&sSemaphores[1], 0, 2147483647);
    ooSemaphore_Init(&sSemaphores[2], 0, 1);
    ooSemaphore_Init(&sSemaphores[3], 0, 1);
    gGCRequestSemaphore = &sSemaphores[0];
    gGCDoneSemaphore = &sSemaphores[1];
    gFinalizerSemaphore = &sSemaphores[2];
    gFinalizerDoneSemaphore = &sSemaphores[3];
}

// The waiter gives up every hold it has on the heap lock so that the IncrementalGC
// thread can take it, and takes exactly those holds back afterwards.
uint32_t ooMemory::HandOffCollection(int bits) {
    AllocLock();
    fGCRequest |= static_cast<uint32_t>(bits);
    __atomic_add_fetch(&gGCWaiterCount, 1, __ATOMIC_SEQ_CST);
    ooSemaphore_Signal(gGCRequestSemaphore);
    int32_t holds = fLock->fEnterCount;
    for (int32_t i = 0; i < holds; i++) AllocUnlock();
    ooSemaphore_Wait(gGCDoneSemaphore, 0);
    uint32_t result = fGCResult;
    for (int32_t i = 0; i < holds - 1; i++) AllocLock();
    return result;
}
