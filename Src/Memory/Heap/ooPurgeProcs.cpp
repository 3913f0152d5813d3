// The registry of memory-purge procedures, kept in the object heap's purger table.
#include "Memory/Heap/ooPurgeProcs.h"

#include <new>

#include "Memory/Heap/ooLockedCall.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "varne.h"

namespace {

ooCriticalSectionMD sPurgerLock;

void RegisterLocked(ooPurgeProc proc) {
    if (gObjectHeap->fPurgers == nullptr) {
        gObjectHeap->fPurgers = new (NativeAlloc(sizeof(ooMemory::PurgerTable))) ooMemory::PurgerTable();
    }
    gObjectHeap->fPurgers->New()->fProc = proc;
    gObjectHeap->fPurgerCount++;
}

}  // namespace

ooCriticalSectionMD* gPurgerLock;

void InitPurgerLock() {
    if (gPurgerLock != nullptr) return;  // made once per process
    ooCriticalSection_Init(&sPurgerLock, "Memory::PurgerLock");
    gPurgerLock = &sPurgerLock;
}

int RunPurgeProcs(int level) {
    if (gObjectHeap == nullptr || gPurgerLock == nullptr || gObjectHeap->fPurgerCount == 0) return 0;
    ooCriticalSection_Enter(gPurgerLock);
    int sum = CallPurgeProcs(gObjectHeap->fPurgers, level);
    ooCriticalSection_Leave(gPurgerLock);
    return sum;
}

extern "C" void VarneRegisterMemoryPurgeProc(int (*proc)(int level)) {
    if (proc == nullptr || gObjectHeap == nullptr || gPurgerLock == nullptr) return;
    // Registration may allocate a chunk of the table from the native heap. The heap lock
    // is taken first, in the order of a failing allocation, which runs the procedures
    // under the heap lock.
    CallLocked(gObjectHeap->fLock, [proc] { CallLocked(gPurgerLock, [proc] { RegisterLocked(proc); }); });
}

extern "C" void VarneUnregisterMemoryPurgeProc(int (*proc)(int level)) {
    if (proc == nullptr || gObjectHeap == nullptr || gPurgerLock == nullptr) return;
    ooCriticalSection_Enter(gPurgerLock);
    ooMemory::PurgerTable* table = gObjectHeap->fPurgers;
    if (table != nullptr) {
        if (PurgerProcRef* entry = table->FindProc(proc)) {
            table->Free(entry);
            gObjectHeap->fPurgerCount--;
        }
    }
    ooCriticalSection_Leave(gPurgerLock);
}
