// The crash-state dump for embedders: what the VM looks like at the moment of the call,
// without taking any lock a stuck thread may hold, and whether the object heap is sound.
#include <cstdio>

#include "Memory/Collector/ooCollector.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/LifeCycle/ooVarne.h"

extern "C" void VarneCrashStateDump(const char* path) {
    if (!IsVMRunning()) return;
    std::fflush(stdout);
    ooFileOutputStream out(path, 1);
    WriteDumpRule(&out);
    WriteThreadStackTrace(&out);
    WriteDumpRule(&out);
    DumpThreads(&out, true);
    ooMemory* heap = gObjectHeap;
    if (heap != nullptr) {
        WriteDumpHeading(&out, gCollectionRunning ? "CRASHED DURING GARBAGE COLLECTION - CHECKING STATUS"
                                                  : "CHECKING HEAP STATUS");
        // The verifier prints each finding on standard output and counts them.
        uint32_t findings = CheckHeap(heap);
        if (findings != 0) {
            out.Printf("\n\n***HEAP CHECK FAILED - HEAP IS CORRUPT!**\n");
        } else {
            WriteDumpHeading(&out, "HEAP STATUS OK - DUMPING SYSTEM HEAP");
        }
        if (gNativeHeap != nullptr) DumpMemoryUsage(gNativeHeap, &out, true, false);
        if (heap != gNativeHeap) {
            WriteDumpRule(&out);
            DumpMemoryUsage(heap, &out, true, false);
        }
    }
    WriteDumpHeading(&out, "SYSTEM STATUS DUMP COMPLETE");
    out.Close();
}
