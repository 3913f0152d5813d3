// The crash-state dump for embedders: what the VM looks like at the moment of the call,
// without taking any lock a stuck thread may hold, and whether the object heap is sound.
#include <cstdio>
#include <cstring>

#include "Memory/Collector/ooCollector.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/LifeCycle/ooVarne.h"

namespace {

const char kLongRule[] = "\n-------------------------------------------------------------------------\n";

void Rule(ooOutputStream* out) {
    out->Write(kLongRule, static_cast<int>(std::strlen(kLongRule)));
    out->Flush();
}

void Heading(ooOutputStream* out, const char* text) {
    Rule(out);
    out->Printf("%s", text);
    Rule(out);
}

}  // namespace

extern "C" void VarneCrashStateDump(const char* path) {
    if (!IsVMRunning()) return;
    std::fflush(stdout);
    ooFileOutputStream out(path, 1);
    Rule(&out);
    WriteThreadStackTrace(&out);
    Rule(&out);
    DumpThreads(&out, true);
    ooMemory* heap = gObjectHeap;
    if (heap != nullptr) {
        Heading(&out, gCollectionRunning ? "CRASHED DURING GARBAGE COLLECTION - CHECKING STATUS" : "CHECKING HEAP STATUS");
        // The verifier prints each finding on standard output and counts them.
        uint32_t findings = CheckHeap(heap);
        if (findings != 0) {
            out.Printf("\n\n***HEAP CHECK FAILED - HEAP IS CORRUPT!**\n");
        } else {
            Heading(&out, "HEAP STATUS OK - DUMPING SYSTEM HEAP");
        }
        if (gNativeHeap != nullptr) DumpMemoryUsage(gNativeHeap, &out, true, false);
        if (heap != gNativeHeap) {
            Rule(&out);
            DumpMemoryUsage(heap, &out, true, false);
        }
    }
    Heading(&out, "SYSTEM STATUS DUMP COMPLETE");
    out.Close();
}
