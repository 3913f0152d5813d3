// The Java side of thread records: the java.lang.Thread fields the thread system reads and
// writes, the Thread methods it calls (run, handleUncaughtException, end), and the Java
// objects made for the main thread, for Java-visible service threads and for threads that
// attach from outside.
//
// A Thread object made here is made without its constructor, given the fields the
// constructor reads (priority, nativeThread, and the flags), registered as the record's
// Java thread, and only then constructed: Thread.init asks currentThread() for its parent,
// and for the main and attached threads that is the object being built.
#include "Native/Threads/ooJavaThreadObjects.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Threads/ooJavaThreadFields.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

using namespace ooThreadFields;

namespace {

typedef void (*ThreadGroupNameConstructor)(ooObject* object, ooObject* group, ooObject* name);
typedef void (*ThreadMethod)(ooObject* javaThread);
typedef void (*ThreadThrowableMethod)(ooObject* javaThread, ooObject* throwable);

// Java objects exist once the core classes are loaded; programs that use the thread system
// without the class library (no system name space) make no Java side for their records,
// which then keep their C names.
bool JavaObjectsAvailable() {
    ooNameSpace* nameSpace = SystemNameSpace();
    return nameSpace != nullptr && nameSpace->fCoreClassesReady && ooWK_java_lang_Thread != nullptr;
}

ooObject* Intern(const char* text) { return SystemNameSpace()->Intern(text, -1); }

ooObject** SystemGroupSlot() {
    return static_cast<ooObject**>(WellKnownStaticField(ooWK_java_lang_ThreadGroup_system));
}

// Runs the group's (ThreadGroup, String) or the Thread's (ThreadGroup, String) constructor.
void Construct(ooTransitionVector* constructor, ooObject* object, ooObject* group, ooObject* name) {
    reinterpret_cast<ThreadGroupNameConstructor>(constructor)(object, group, name);
}

// A Thread object for the record, made without its constructor and held in the ObjectRef
// table (the record is no root of the collector for it): priority and nativeThread set,
// installed as the record's Java thread.
ooObject* NewHeldThreadObject(ooThread* thread) {
    ooObject* javaThread = ooObject_New(WellKnownClass(ooWK_java_lang_Thread), false);
    gObjectHeap->AddObjectRef(javaThread);
    *At<int32_t>(ooWK_java_lang_Thread_priority, javaThread) = thread->fPriority;
    SetNativeThread(javaThread, thread);
    thread->fJavaThread = javaThread;
    return javaThread;
}

// Constructs the record's Thread object in the system group under the record's name and
// takes the name back from it.
void ConstructInSystemGroup(ooThread* thread) {
    Construct(ooWK_java_lang_Thread_ctor, thread->fJavaThread, *SystemGroupSlot(), thread->fName);
    thread->fName = JavaThread_Name(thread->fJavaThread);
}

}  // namespace

ooObject* JavaThread_Name(ooObject* javaThread) { return Reference(ooWK_java_lang_Thread_name, javaThread); }

int32_t JavaThread_Priority(ooObject* javaThread) {
    return *At<int32_t>(ooWK_java_lang_Thread_priority, javaThread);
}

void JavaThread_SetNativeThread(ooObject* javaThread, ooThread* thread) { SetNativeThread(javaThread, thread); }
void JavaThread_SetDead(ooObject* javaThread) { SetFlag(ooWK_java_lang_Thread_dead, javaThread, true); }
bool JavaThread_IsDead(ooObject* javaThread) { return Flag(ooWK_java_lang_Thread_dead, javaThread); }
bool JavaThread_IsDaemon(ooObject* javaThread) { return Flag(ooWK_java_lang_Thread_daemon, javaThread); }
ooObject* JavaThread_Sleeper(ooObject* javaThread) { return Reference(ooWK_java_lang_Thread_sleeper, javaThread); }
ooObject* JavaThread_Parker(ooObject* javaThread) { return Reference(ooWK_java_lang_Thread_parker, javaThread); }

void JavaThread_Run(ooObject* javaThread) {
    reinterpret_cast<ThreadMethod>(ooWK_java_lang_Thread_run)(javaThread);
}

void JavaThread_HandleUncaught(ooObject* javaThread, ooObject* exception) {
    reinterpret_cast<ThreadThrowableMethod>(ooWK_java_lang_Thread_handleUncaughtException)(javaThread, exception);
}

void JavaThread_End(ooObject* javaThread) {
    reinterpret_cast<ThreadMethod>(ooWK_java_lang_Thread_end)(javaThread);
}

void CreateMainJavaObjects(ooThread* thread) {
    if (!JavaObjectsAvailable()) return;
    ooGCFrame frame;
    ooObject* slots[3];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = Intern("main");
    slots[1] = ooObject_New(WellKnownClass(ooWK_java_lang_ThreadGroup), true);
    gObjectHeap->AddObjectRef(slots[1]);
    *SystemGroupSlot() = slots[1];
    slots[2] = ooObject_New(WellKnownClass(ooWK_java_lang_ThreadGroup), false);
    Construct(ooWK_java_lang_ThreadGroup_ctor, slots[2], slots[1], slots[0]);
    // The group slot now holds the main group; the system group is held by its static.
    slots[1] = slots[2];
    slots[2] = ooObject_New(WellKnownClass(ooWK_java_lang_Thread), false);
    thread->fJavaThread = slots[2];
    *At<int32_t>(ooWK_java_lang_Thread_priority, slots[2]) = thread->fPriority;
    SetNativeThread(slots[2], thread);
    SetFlag(ooWK_java_lang_Thread_ismain, slots[2], true);
    Construct(ooWK_java_lang_Thread_ctor, slots[2], slots[1], slots[0]);
    thread->fName = JavaThread_Name(slots[2]);
    UnlinkGCFrame(&frame);
}

void CreateServiceJavaThread(ooThread* thread) {
    if (!JavaObjectsAvailable()) return;
    if (thread->fName == nullptr) {
        // Thread names are never null: an unnamed service thread goes by "system", as
        // ooThread_CurrentName calls it.
        thread->fName = Intern(thread->fNativeName != nullptr ? thread->fNativeName : "system");
    }
    ooObject* javaThread = NewHeldThreadObject(thread);
    SetFlag(ooWK_java_lang_Thread_daemon, javaThread, thread->fIsDaemon != 0);
    SetFlag(ooWK_java_lang_Thread_issystem, javaThread, true);
    ConstructInSystemGroup(thread);
}

void CreateAttachedJavaThread(ooThread* thread, bool recycled) {
    if (!JavaObjectsAvailable()) return;
    thread->fName = Intern(thread->fNativeName != nullptr ? thread->fNativeName : "threadtracker");
    if (recycled && thread->fJavaThread != nullptr) {
        ooObject* javaThread = thread->fJavaThread;
        SetFlag(ooWK_java_lang_Thread_dead, javaThread, false);
        *At<int32_t>(ooWK_java_lang_Thread_priority, javaThread) = thread->fPriority;
        SetNativeThread(javaThread, thread);
        thread->fInterrupted = 0;
    } else {
        NewHeldThreadObject(thread);
    }
    SetFlag(ooWK_java_lang_Thread_daemon, thread->fJavaThread, false);
    ConstructInSystemGroup(thread);
}
