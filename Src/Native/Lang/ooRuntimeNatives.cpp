// java.lang.Runtime's natives: the object heap's figures and collection requests, and the
// end of the process.
#include "Native/Lang/ooLangNatives.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Objects/ooObject.h"
#include "Native/JNI/ooNativeLibraries.h"
#include "Native/Process/ooUnixProcessNatives.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {
bool sRunFinalizersOnExit = false;
}  // namespace

bool RunFinalizersOnExit() { return sRunFinalizersOnExit; }

void java_lang_Runtime::runFinalizersOnExitNative(int32_t on) { sRunFinalizersOnExit = on != 0; }

// With restart set the VM is started again as a new process before this one ends.
void java_lang_Runtime::exitNative(ooObject*, int32_t status, int32_t restart) {
    VarneExitRuntime(status, restart != 0 ? 1 : 0);
}

// Both counters are read under the allocation lock so that they belong to one moment.
int64_t java_lang_Runtime::freeMemory(ooObject*) {
    ooMemory* heap = gObjectHeap;
    if (heap == nullptr) return 0;
    heap->AllocLock();
    int64_t free = int64_t(heap->fHeapSize) - int64_t(heap->fUsed);
    heap->AllocUnlock();
    return free;
}

int64_t java_lang_Runtime::totalMemory(ooObject*) {
    ooMemory* heap = gObjectHeap;
    return heap == nullptr ? 0 : int64_t(heap->fHeapSize);
}

// A request for a collection that the heap's own test finds not due is dropped.
void java_lang_Runtime::gc(ooObject*) {
    ooMemory* heap = gObjectHeap;
    if (heap == nullptr) return;
    heap->AllocLock();
    if (heap->ShouldCollect()) heap->RequestGC(kGCFull);
    heap->AllocUnlock();
}

void java_lang_Runtime::runFinalization(ooObject*) { ForceGC(false); }

void java_lang_Runtime::traceInstructions(ooObject*, int32_t) {}

// The trace lines come from the method-entry events, so turning the trace on switches
// those on for every method that is not compiled; they stay on afterwards, since other
// threads may still be tracing.
void java_lang_Runtime::traceMethodCalls(ooObject* self, int32_t on) {
    ooThread* thread = ooThread_Current();
    if (thread == nullptr) return;
    if (on != 0) ooObject_NameSpace(self)->SetMethodEntryEvents(true);
    thread->fTraceMethodCalls = on != 0 ? 1 : 0;
}

namespace {
const ooNativeMethodRow kRows[] = {
    {"runFinalizersOnExitNative", "(Z)V", reinterpret_cast<void*>(&java_lang_Runtime::runFinalizersOnExitNative)},
    {"exitNative", "(IZ)V", reinterpret_cast<void*>(&java_lang_Runtime::exitNative)},
    {"freeMemory", "()J", reinterpret_cast<void*>(&java_lang_Runtime::freeMemory)},
    {"totalMemory", "()J", reinterpret_cast<void*>(&java_lang_Runtime::totalMemory)},
    {"gc", "()V", reinterpret_cast<void*>(&java_lang_Runtime::gc)},
    {"runFinalization", "()V", reinterpret_cast<void*>(&java_lang_Runtime::runFinalization)},
    {"traceInstructions", "(Z)V", reinterpret_cast<void*>(&java_lang_Runtime::traceInstructions)},
    {"traceMethodCalls", "(Z)V", reinterpret_cast<void*>(&java_lang_Runtime::traceMethodCalls)},
    {"loadSystemLibraryNative", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/ClassLoader;)Z",
     reinterpret_cast<void*>(&Runtime_loadSystemLibraryNative)},
    {"getLastLibraryError", "()Ljava/lang/String;", reinterpret_cast<void*>(&Runtime_getLastLibraryError)},
    {"setLibraryPath", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&Runtime_setLibraryPath)},
    {"execNative", "([Ljava/lang/String;[Ljava/lang/String;Ljava/io/File;Z)Ljava/lang/Process;",
     reinterpret_cast<void*>(&RuntimeExecNative)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_Runtime = {"java/lang/Runtime", kRows, nullptr, nullptr};
