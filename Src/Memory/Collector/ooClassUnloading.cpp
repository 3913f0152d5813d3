// Class unloading after the sweep's walk, and the clearing of weak handles it relies on.
#include "Memory/Collector/ooClassUnloading.h"

#include <cstdio>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooTransitionCache.h"
#include "Memory/Objects/ooGCLog.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

// Queued records, linked through fLink: a collectable class is never in the class table,
// whose chains are the only other use of that link.
ooClass* sQueue;
uint32_t sUnloaded;

void Announce(ooClass* cls) {
    if (!gCmdLineArgs.fVerbose && !gCmdLineArgs.fVerboseGC) return;
    ooString* name = cls->fName;
    if (name != nullptr && name->fUTFText != nullptr) {
        std::printf("[Unloading class %s]\n", name->UTFChars());
    } else {
        std::printf("[Unloading class %s]\n", "Unprepared class (no name)");
    }
    std::fflush(stdout);
}

}  // namespace

void ClearUnreachableHandles(ooMemory* heap) {
    if (heap->fObjectRefs == nullptr) return;
    heap->fObjectRefs->ForEach([heap](ObjectRef* entry) {
        ooObject* object = entry->fObject;
        if (object == nullptr || !heap->IsObject(object)) return true;
        uint32_t* header = HeaderOf(object);
        if ((*header & kBlockMark) == 0) {
            entry->fObject = nullptr;
        } else {
            // A live class loader never moves: class records outside the heap name it.
            *header |= kBlockPinned;
        }
        return true;
    });
}

bool IsUnloadableClassRecord(ooMemory* heap, ooObject* object) {
    if (heap->fClassClass == nullptr || object->fVTable == 0 || object->Class() != heap->fClassClass) return false;
    ooClass* cls = reinterpret_cast<ooClass*>(object);
    // A record no name space made (an embedder's or a test's) has nothing to tear down.
    return cls->fNameSpace != nullptr && cls->IsCollectable();
}

void QueueClassUnload(ooMemory*, ooObject* record) {
    ooClass* cls = reinterpret_cast<ooClass*>(record);
    cls->fLink = sQueue;
    sQueue = cls;
}

void UnloadQueuedClasses(ooMemory* heap) {
    while (ooClass* cls = sQueue) {
        sQueue = cls->fLink;
        cls->fLink = nullptr;
        Announce(cls);
        if (sJVMPIProfilerActive) JVMPIPostClassUnload(cls);
        DebuggerForgetClass(cls);
        NotifyDebuggerClassUnload(cls);
        GCLogFreed(heap, cls);
        if (ooTransitionCache* cache = NativeTransitionCache()) ooTransitionCache::PurgeClass(cache, cls);
        ooClass::Destroy(cls);
        if (heap->fPointerTable != nullptr) {
            uint32_t id = heap->ReleasePointerID(cls);
            if (id != 0 && sJVMPIProfilerActive) JVMPIRecordObjectFree(id);
        }
        heap->FreeLocked(cls);
        sUnloaded++;
    }
}

uint32_t UnloadedClassCount() { return sUnloaded; }
