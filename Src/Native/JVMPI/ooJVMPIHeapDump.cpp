// The heap dump and the object dump. The heap dump runs a marking-only collection with the
// heap-walk hook pointing at the record writer: every root the scans meet and every object
// the marker reaches is written, in the order the collection visits them.
#include <pthread.h>

#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooHeapWalkHook.h"
#include "Memory/Objects/ooObject.h"
#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIBuffer.h"
#include "Native/JVMPI/ooJVMPIDumps.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The dump context: set only inside the heap dump's collection, under the heap's lock.
struct DumpContext {
    ooJVMPIBuffer* fBuffer = nullptr;
    int fLevel = 0;
    bool fActive = false;
    bool fVisited = false;
};
DumpContext sContext;

// The hook's kinds are the dump's root tags, except the marker's own kind.
void WriteHook(int32_t kind, ooObject* object, ooThread* thread, int32_t depth, ooMethod*, int32_t, int32_t) {
    if (!sContext.fActive) return;
    sContext.fVisited = true;
    int tag = kind == kHookMarked ? JVMPI_GC_INSTANCE_DUMP : kind;
    JVMPIWriteHeapDumpRecord(sContext.fBuffer, tag, object, thread, depth, sContext.fLevel);
}

// Runs the marking-only collection that writes the records; false when none ran.
bool CollectInto(ooJVMPIBuffer* buffer, int level) {
    ooMemory* heap = gObjectHeap;
    ooThread* self = ooThread_Current();
    if (heap == nullptr || self == nullptr) return false;
    // The id table is made now, not from inside the collection.
    heap->PointerToID(nullptr);
    ooJThread::EnterMC(self);
    heap->AllocLock();
    ooHeapWalkHookFunction previous = HeapWalkHook;
    sContext.fBuffer = buffer;
    sContext.fLevel = level;
    sContext.fVisited = false;
    sContext.fActive = true;
    HeapWalkHook = WriteHook;
    // The dump is taken even while the agent holds the collector off.
    uint32_t disabled = heap->fGCDisableCount;
    heap->fGCDisableCount = 0;
    heap->RequestGC(kGCFull | kGCMarkOnly);
    heap->fGCDisableCount = disabled;
    HeapWalkHook = previous;
    sContext.fActive = false;
    sContext.fBuffer = nullptr;
    heap->AllocUnlock();
    ooJThread::LeaveMC(self);
    return sContext.fVisited;
}

}  // namespace

jint JVMPIHeapDump(void* arg) {
    int level = arg != nullptr ? static_cast<JVMPI_HeapDumpArg*>(arg)->heap_dump_level : JVMPI_DUMP_LEVEL_2;
    if (level < JVMPI_DUMP_LEVEL_0 || level > JVMPI_DUMP_LEVEL_2) return JVMPI_FAIL;
    // Neither the collector's own thread in mid-collection nor a second dump at once can
    // run another collection; a thread outside the VM has no stack to stop the world from.
    if (JVMPIInsideCollection() || sContext.fActive || ooThread_Current() == nullptr) return JVMPI_FAIL;
    JVMPI_Event event;
    JVMPIPrepare(&event, JVMPI_EVENT_HEAP_DUMP | JVMPI_REQUESTED_EVENT);
    ooJVMPITraces traces;
    if (level != JVMPI_DUMP_LEVEL_0 && !JVMPIBuildTraces(&traces)) return JVMPI_FAIL;
    jint result = JVMPI_FAIL;
    {
        ooJVMPIBuffer buffer;
        if (CollectInto(&buffer, level) && !buffer.fFailed) {
            event.u.heap_dump.dump_level = level;
            event.u.heap_dump.begin = reinterpret_cast<char*>(buffer.fData);
            event.u.heap_dump.end = reinterpret_cast<char*>(buffer.fData + buffer.fLength);
            event.u.heap_dump.num_traces = traces.fCount;
            event.u.heap_dump.traces = traces.fTraces;
            JVMPIPost(&event);
            result = JVMPI_SUCCESS;
        }
    }
    JVMPIFreeTraces(&traces);
    return result;
}

jint JVMPIObjectDump(void* arg) {
    ooThread* self = ooThread_Current();
    if (arg == nullptr || self == nullptr) return JVMPI_FAIL;
    jint result = JVMPI_FAIL;
    ooJVMPIBuffer buffer;
    // The record is read with MustComplete held, so that the object cannot move under it.
    ooJThread::EnterMC(self);
    ooObject* object = JVMPIObjectOf(static_cast<jobjectID>(arg));
    if (object != nullptr) JVMPIWriteHeapDumpRecord(&buffer, JVMPI_GC_INSTANCE_DUMP, object, nullptr, 0, JVMPI_DUMP_LEVEL_2);
    ooJThread::LeaveMC(self);
    if (object != nullptr && !buffer.fFailed) {
        JVMPI_Event event;
        JVMPIPrepare(&event, JVMPI_EVENT_OBJECT_DUMP | JVMPI_REQUESTED_EVENT);
        event.u.object_dump.data_len = buffer.fLength;
        event.u.object_dump.data = reinterpret_cast<char*>(buffer.fData);
        JVMPIPost(&event);
        result = JVMPI_SUCCESS;
    }
    return result;
}
