// The collector services of the interface and the conversions between object IDs and the
// references JNI code holds.
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooMemory.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIServices.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The object heap, and the native and system heaps where they are heaps of their own.
void CountDisables(int delta) {
    ooMemory* heaps[3] = {gObjectHeap, gNativeHeap, gSystemHeap};
    for (int i = 0; i < 3; ++i) {
        ooMemory* heap = heaps[i];
        if (heap == nullptr) continue;
        bool seen = false;
        for (int j = 0; j < i; ++j) seen = seen || heaps[j] == heap;
        if (seen) continue;
        if (delta > 0) __atomic_add_fetch(&heap->fGCDisableCount, 1u, __ATOMIC_SEQ_CST);
        // An EnableGC without its DisableGC does not wrap the counter around.
        else if (heap->fGCDisableCount > 0) __atomic_sub_fetch(&heap->fGCDisableCount, 1u, __ATOMIC_SEQ_CST);
    }
}

}  // namespace

void ooJVMPI_DisableGC() { CountDisables(1); }
void ooJVMPI_EnableGC() { CountDisables(-1); }

void ooJVMPI_RunGC() {
    ooThread* self = ooThread_Current();
    // Only a VM thread can stop the world for the collection.
    if (self == nullptr || gObjectHeap == nullptr) return;
    ooJThread::EnterMC(self);
    gObjectHeap->RequestGC(kGCFull);
    ooJThread::LeaveMC(self);
}

jobjectID ooJVMPI_GetMethodClass(jmethodID method) {
    if (method == nullptr) return nullptr;
    return JVMPIObjectID(reinterpret_cast<ooObject*>(reinterpret_cast<ooMethod*>(method)->fClass));
}

jobject ooJVMPI_jobjectID2jobject(jobjectID id) {
    ooObject* object = JVMPIObjectOf(id);
    ooThread* self = ooThread_Current();
    if (object == nullptr || self == nullptr) return reinterpret_cast<jobject>(object);
    // A local reference of the agent's current frame keeps the object while it is used.
    ooJThread::EnterMC(self);
    jobject reference = NewLocal(object);
    ooJThread::LeaveMC(self);
    return reference;
}

jobjectID ooJVMPI_jobject2jobjectID(jobject object) { return JVMPIObjectID(Unwrap(object)); }
