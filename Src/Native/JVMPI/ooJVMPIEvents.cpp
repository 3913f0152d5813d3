// The event hooks the rest of the VM calls: start-up and shut-down, threads, allocation,
// the collector and methods. Each tests its gate cheaply, fills the event and posts it.
#include <cstdio>
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIServices.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadQueueLock.h"

uint8_t sJVMPIProfilerActive = 0;

namespace {

bool sShutDownPosted = false;

// The element class of an array of references, as far as its array classes are made.
ooClass* ElementClass(ooArrayClass* cls) {
    ooClass* element = cls->fComponentClass;
    for (uint32_t depth = 1; depth < cls->fDepth && element != nullptr; ++depth) element = element->fArrayClass;
    return element;
}

// A name copied out of a VM string while the thread still holds MustComplete: the string
// may move once the agent runs.
void CopyName(ooObject* string, const char* fallback, char* out, size_t size) {
    const char* text = string != nullptr ? StringUTF8(string) : nullptr;
    std::snprintf(out, size, "%s", text != nullptr ? text : fallback);
}

void PostThreadEvent(ooThread* thread, int type) {
    char name[256];
    if (thread->fName != nullptr) CopyName(thread->fName, "<system>", name, sizeof name);
    else CopyName(nullptr, thread->fNativeName != nullptr ? thread->fNativeName : "<system>", name, sizeof name);
    JVMPI_Event event;
    JVMPIPrepare(&event, type);
    event.u.thread_start.thread_name = name;
    // The group names are not kept in the thread record.
    event.u.thread_start.group_name = "<unknown>";
    event.u.thread_start.parent_name = "<unknown>";
    event.u.thread_start.thread_id = JVMPIObjectID(thread->fJavaThread);
    event.u.thread_start.thread_env_id = reinterpret_cast<JNIEnv*>(thread);
    // The thread's Java object and name must not move or go while the agent holds them.
    ooJVMPI_DisableGC();
    JVMPIPost(&event);
    ooJVMPI_EnableGC();
}

// The agent is caught up with what happened before it could listen: the class record of
// java/lang/Class, every system class already prepared and every thread.
void CatchUp() {
    ooNameSpace* space = SystemNameSpace();
    if (space == nullptr) return;
    if (JVMPIMayPost(JVMPI_EVENT_OBJECT_ALLOC) && gObjectHeap != nullptr) {
        ooClass* classClass = static_cast<ooClass*>(gObjectHeap->fClassClass);
        if (classClass != nullptr)
            JVMPIPostAllocation(reinterpret_cast<ooObject*>(classClass), classClass->fInstanceSize, false);
    }
    if (JVMPIMayPost(JVMPI_EVENT_CLASS_LOAD)) {
        ooGCFrame frame;
        ooObject* slots[1];
        ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
        ooArray* classes = space->GetAllClasses(true);
        slots[0] = classes;
        for (int32_t i = 0; classes != nullptr && i < classes->Length(); ++i) {
            ooClass* cls = reinterpret_cast<ooClass*>(static_cast<ooArray*>(slots[0])->fObject[i]);
            if (cls != nullptr && (cls->fFlags & ooRESOLVED) != 0) JVMPIPostClassLoadEvent(cls, false);
        }
        ooGCFrame_Pop(&frame, nullptr);
    }
    if (JVMPIMayPost(JVMPI_EVENT_THREAD_START)) {
        EnterThreadQueueLock();
        for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next)
            PostThreadEvent(thread, JVMPI_EVENT_THREAD_START);
        LeaveThreadQueueLock();
    }
}

}  // namespace

jobjectID JVMPIObjectID(ooObject* object) {
    if (object == nullptr) return nullptr;
    if (gObjectHeap == nullptr) return reinterpret_cast<jobjectID>(object);
    return reinterpret_cast<jobjectID>(gObjectHeap->PointerToID(object));
}

ooObject* JVMPIObjectOf(jobjectID id) {
    if (id == nullptr) return nullptr;
    if (gObjectHeap == nullptr) return reinterpret_cast<ooObject*>(id);
    return static_cast<ooObject*>(gObjectHeap->IDToPointer(reinterpret_cast<uint32_t>(id)));
}

uint32_t JVMPIObjectSize(ooObject* object) {
    ooClass* cls = object->Class();
    if (cls == nullptr) return 0;
    if (!cls->IsArrayClass()) return cls->fInstanceSize;
    uint32_t size = 0;
    ArrayByteSize(static_cast<ooArrayClass*>(cls)->fElementSize, static_cast<ooArray*>(object)->fLength, &size);
    return size;
}

void JVMPIPostAllocation(ooObject* object, uint32_t size, bool requested) {
    ooClass* cls = object->Class();
    JVMPI_Event event;
    JVMPIPrepare(&event, JVMPI_EVENT_OBJECT_ALLOC | (requested ? JVMPI_REQUESTED_EVENT : 0));
    event.u.obj_alloc.arena_id = 1;
    event.u.obj_alloc.size = static_cast<jint>(size);
    if (cls != nullptr && cls->IsArrayClass()) {
        const char* name = cls->fName->UTFChars();
        jint kind = JVMPIPrimitiveKind(name[1]);
        if (kind != 0) {
            event.u.obj_alloc.is_array = kind;
        } else {
            event.u.obj_alloc.is_array = JVMPI_CLASS;
            event.u.obj_alloc.class_id =
                JVMPIObjectID(reinterpret_cast<ooObject*>(ElementClass(static_cast<ooArrayClass*>(cls))));
        }
    } else {
        event.u.obj_alloc.is_array = JVMPI_NORMAL_OBJECT;
        // A class record is its own class word's object only for java/lang/Class itself.
        ooObject* classObject = reinterpret_cast<ooObject*>(cls);
        if (cls != nullptr && classObject != object) event.u.obj_alloc.class_id = JVMPIObjectID(classObject);
    }
    event.u.obj_alloc.obj_id = JVMPIObjectID(object);
    // The new object is held only by the allocating code: the conservative scan of this
    // thread's stack keeps it while the agent runs.
    JVMPIPost(&event);
}

void JVMPIPostThreadStart(ooThread* thread, bool requested) {
    PostThreadEvent(thread, JVMPI_EVENT_THREAD_START | (requested ? JVMPI_REQUESTED_EVENT : 0));
}

// ---- The hooks of the rest of the VM (ooLifeCycleServices.h, ooThreadServices.h).

bool JVMPIEventsEnabled() { return sJVMPIProfilerActive != 0; }

void JVMPIPostEvent(int type) {
    if (type == JVMPI_EVENT_JVM_INIT_DONE) JVMPISetInitialised();
    if (type == JVMPI_EVENT_JVM_SHUT_DOWN) {
        // Both roads to the end (System.exit and the last thread) report it; the agent
        // hears it once.
        if (sShutDownPosted) return;
        sShutDownPosted = JVMPIMayPost(type);
    }
    if (JVMPIMayPost(type)) {
        JVMPI_Event event;
        JVMPIPrepare(&event, type);
        JVMPIPost(&event);
    }
    if (type == JVMPI_EVENT_JVM_INIT_DONE && JVMPIEventsEnabled()) CatchUp();
}

void JVMPIPostObjectAlloc(ooObject* object, int, uint32_t size, bool requested) {
    if (requested || JVMPIMayPost(JVMPI_EVENT_OBJECT_ALLOC)) JVMPIPostAllocation(object, size, requested);
}

void JVMPIPostThreadEvent(ooThread* thread, bool start) {
    int type = start ? JVMPI_EVENT_THREAD_START : JVMPI_EVENT_THREAD_END;
    if (!JVMPIMayPost(type)) return;
    // A thread whose MustComplete lock is not in use is not running VM code any more.
    if (!thread->fMCEnabled) return;
    PostThreadEvent(thread, type);
}

void JVMPIPostGCStart() {
    JVMPICollectionStarted();
    if (!JVMPIMayPost(JVMPI_EVENT_GC_START)) return;
    JVMPI_Event event;
    JVMPIPrepare(&event, JVMPI_EVENT_GC_START);
    JVMPIPost(&event);
}

void JVMPIPostGCFinish(uint32_t usedObjects, uint32_t usedSpace, uint32_t totalSpace) {
    // The objects freed and moved by this collection are reported before its end.
    JVMPICollectionFinishing();
    if (JVMPIMayPost(JVMPI_EVENT_GC_FINISH)) {
        JVMPI_Event event;
        JVMPIPrepare(&event, JVMPI_EVENT_GC_FINISH);
        event.u.gc_info.used_objects = usedObjects;
        event.u.gc_info.used_object_space = usedSpace;
        event.u.gc_info.total_object_space = totalSpace;
        JVMPIPost(&event);
    }
    JVMPICollectionDone();
}

void JVMPIPostMethodEntry(ooThread*, ooMethod* method, ooObject* receiver) {
    if (JVMPIMayPost(JVMPI_EVENT_METHOD_ENTRY)) {
        JVMPI_Event event;
        JVMPIPrepare(&event, JVMPI_EVENT_METHOD_ENTRY);
        event.u.method.method_id = reinterpret_cast<jmethodID>(method);
        JVMPIPost(&event);
    }
    if (JVMPIMayPost(JVMPI_EVENT_METHOD_ENTRY2)) {
        JVMPI_Event event;
        JVMPIPrepare(&event, JVMPI_EVENT_METHOD_ENTRY2);
        event.u.method_entry2.method_id = reinterpret_cast<jmethodID>(method);
        event.u.method_entry2.obj_id = JVMPIObjectID(receiver);
        JVMPIPost(&event);
    }
}

void JVMPIPostMethodExit(ooThread*, ooMethod* method) {
    if (!JVMPIMayPost(JVMPI_EVENT_METHOD_EXIT)) return;
    JVMPI_Event event;
    JVMPIPrepare(&event, JVMPI_EVENT_METHOD_EXIT);
    event.u.method.method_id = reinterpret_cast<jmethodID>(method);
    JVMPIPost(&event);
}

jint JVMPIPrimitiveKind(char letter) {
    switch (letter) {
        case 'Z': return JVMPI_BOOLEAN;
        case 'C': return JVMPI_CHAR;
        case 'F': return JVMPI_FLOAT;
        case 'D': return JVMPI_DOUBLE;
        case 'B': return JVMPI_BYTE;
        case 'S': return JVMPI_SHORT;
        case 'I': return JVMPI_INT;
        case 'J': return JVMPI_LONG;
        default: return 0;
    }
}
