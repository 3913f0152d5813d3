// The JNI functions on local frames and on local, global and weak global references.
// A global reference is a counted hold in the object heap's reference table; a weak global
// reference is a java.lang.ref.WeakReference to the object, itself held globally, which
// every JNI function unwraps back to its referent.
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIFrame.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"

namespace {
// Creates and releases local, global and weak global references for native code. Work on frames
// and reference counts runs between JNIEnter and JNILeave. NewGlobal and DeleteGlobal serve strong
// and weak references alike, their unwrap flag choosing whether the referent or the passed object
// itself is counted. The two statics cache the WeakReference class and constructor for
// NewWeakGlobalRef. When a local frame cannot be had or grown, an OutOfMemoryError is left pending
// on the thread beside the failing result.
jclass sWeakReferenceClass;
jmethodID sWeakReferenceInit;

// With unwrap true, a weak reference puts the hold on its referent; with false, the hold falls on
// the very object passed, which is how NewWeakGlobalRef keeps its WeakReference alive. Null adds
// no hold.
jobject NewGlobal(JNIEnv* env, jobject reference, bool unwrap) {
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* object = unwrap ? Unwrap(reference) : AsObject(reference);
    if (object != nullptr) gObjectHeap->AddObjectRef(object);
    JNILeave(thread);
    return AsRef(object);
}

// The flag has to match the one the hold was added with, or the count of a different object goes
// down. Null is ignored.
void DeleteGlobal(JNIEnv* env, jobject reference, bool unwrap) {
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* object = unwrap ? Unwrap(reference) : AsObject(reference);
    if (object != nullptr) gObjectHeap->RemoveObjectRef(object);
    JNILeave(thread);
}
}  // namespace

jint ooJNI_PushLocalFrame(JNIEnv* env, jint capacity) {
    JNITraceCall("ooJNI_PushLocalFrame(0x%08X, %d)\n", W(env), capacity);
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    jint result = 0;
    // The limit is tested first, so an oversized capacity never reaches the push. No caller
    // storage is passed, since this frame has to outlive the function. Both failures end alike,
    // with the error pending and JNI_ENOMEM returned.
    if (capacity > kJNIMaxLocalCapacity || ooJNIFrame_Push(thread, nullptr, capacity) == nullptr) {
        SetPending(thread, GetPreallocatedOutOfMemoryError());
        result = JNI_ENOMEM;
    }
    JNILeave(thread);
    JNITrace("[JNI] PushLocalFrame(%d) : %d\n", capacity, result);
    return result;
}

jobject ooJNI_PopLocalFrame(JNIEnv* env, jobject result) {
    JNITraceCall("ooJNI_PopLocalFrame(0x%08X, 0x%08X)\n", W(env), W(result));
    JNICheckEnv(env);
    if (JNICheckOn() && result != nullptr) CheckObjectRef("PopLocalFrame", result);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // Unwrapped before the pop, while the frame that may hold the reference is still in place; the
    // plain pointer then carries the object across.
    ooObject* object = Unwrap(result);
    ooJNIFrame_Pop(thread, object, false);
    // The result lives on as a local reference of the frame that is current now.
    jobject local = NewLocal(object);
    // Cleared after NewLocal, by which time the object has a local reference in the current frame.
    thread->fResultObject = nullptr;
    JNILeave(thread);
    JNITrace("[JNI] PopLocalFrame(0x%08X) : 0x%08X\n", W(result), W(local));
    return local;
}

jobject ooJNI_NewGlobalRef(JNIEnv* env, jobject reference) {
    JNITraceCall("ooJNI_NewGlobalRef(0x%08X, 0x%08X)\n", W(env), W(reference));
    JNICheckEnv(env);
    if (JNICheckOn() && reference != nullptr) CheckObjectRef("NewGlobalRef", reference);
    // Unwrapping makes a global reference taken from a weak one strong: it holds the referent, not
    // the WeakReference.
    jobject result = NewGlobal(env, reference, true);
    if (JNITraceOn()) {
        ooObject* o = AsObject(result);
        JNITrace("[JNI] NewGlobalRef(0x%08X [%s]) : 0x%08X\n", W(reference),
                 o != nullptr ? o->Class()->fName->UTFChars() : "NULL", W(result));
    }
    return result;
}

void ooJNI_DeleteGlobalRef(JNIEnv* env, jobject reference) {
    JNITraceCall("ooJNI_DeleteGlobalRef(0x%08X, 0x%08X)\n", W(env), W(reference));
    JNICheckEnv(env);
    if (JNICheckOn() && reference != nullptr) CheckObjectRef("DeleteGlobalRef", reference);
    DeleteGlobal(env, reference, true);
    JNITrace("[JNI] DeleteGlobalRef(0x%08X)\n", W(reference));
}

void ooJNI_DeleteLocalRef(JNIEnv* env, jobject reference) {
    JNITraceCall("ooJNI_DeleteLocalRef(0x%08X, 0x%08X)\n", W(env), W(reference));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* object = Unwrap(reference);
    // This search serves the trace alone; the removal below is called whether or not the frame
    // holds the object.
    if (object != nullptr && JNITraceOn() && !ooJNIFrame_Holds(thread, object))
        JNITrace("[JNI] Warning: ooJNIFrame_RemoveReference - reference 0x%p not found.\n", static_cast<void*>(object));
    ooJNIFrame_RemoveReference(thread, object);
    JNILeave(thread);
    JNITrace("[JNI] DeleteLocalRef(0x%08X)\n", W(reference));
}

jobject ooJNI_NewLocalRef(JNIEnv* env, jobject reference) {
    JNITraceCall("ooJNI_NewLocalRef(0x%08X, 0x%08X)\n", W(env), W(reference));
    JNICheckEnv(env);
    if (JNICheckOn() && reference != nullptr) CheckObjectRef("NewLocalRef", reference);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // A local reference made from a weak one names the referent itself, so native code can work
    // with it as an ordinary local.
    jobject result = NewLocal(Unwrap(reference));
    JNILeave(thread);
    JNITrace("[JNI] NewLocalRef(0x%08X) : 0x%08X\n", W(reference), W(result));
    return result;
}

jint ooJNI_EnsureLocalCapacity(JNIEnv* env, jint count) {
    JNITraceCall("ooJNI_EnsureLocalCapacity(0x%08X, %d)\n", W(env), count);
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // The limit comes first in the condition, so a count above kJNIMaxLocalCapacity gives -1
    // without an attempt to grow the frame.
    jint result = count <= kJNIMaxLocalCapacity && EnsureJNIFrameCapacity(thread, count) ? 0 : -1;
    if (result != 0) SetPending(thread, GetPreallocatedOutOfMemoryError());
    JNILeave(thread);
    JNITrace("[JNI] EnsureLocalCapacity(%d) : %d\n", count, result);
    return result;
}

jweak ooJNI_NewWeakGlobalRef(JNIEnv* env, jobject reference) {
    JNITraceCall("ooJNI_NewWeakGlobalRef(0x%08X, 0x%08X)\n", W(env), W(reference));
    JNITrace("[JNI] NewWeakGlobalRef(0x%08X)\n", W(reference));
    JNICheckEnv(env);
    if (JNICheckOn() && reference != nullptr) CheckObjectRef("NewWeakGlobalRef", reference);
    ooObject* object = Unwrap(reference);
    if (object == nullptr) return nullptr;
    // The statics are set only after both lookups have succeeded, so a failed lookup leaves them
    // null and the next call tries again.
    if (sWeakReferenceClass == nullptr || sWeakReferenceInit == nullptr) {
        jclass cls = ooJNI_FindClass(env, "java/lang/ref/WeakReference");
        if (cls == nullptr) return nullptr;
        jmethodID init = ooJNI_GetMethodID(env, cls, "<init>", "(Ljava/lang/Object;)V");
        if (init == nullptr) return nullptr;
        sWeakReferenceClass = cls;
        sWeakReferenceInit = init;
    }
    jobject weak = ooJNI_NewObject(env, sWeakReferenceClass, sWeakReferenceInit, AsRef(object));
    // A constructor can leave an exception pending although an object came back, so both are
    // tested before a hold is added.
    if (weak == nullptr || EnvThread(env)->fPendingException != nullptr) return nullptr;
    // False puts the hold on the WeakReference. With true the referent would be held, and the
    // reference would no longer be weak.
    NewGlobal(env, weak, false);
    return weak;
}

void ooJNI_DeleteWeakGlobalRef(JNIEnv* env, jweak reference) {
    JNITraceCall("ooJNI_DeleteWeakGlobalRef(0x%08X, 0x%08X)\n", W(env), W(reference));
    JNITrace("[JNI] DeleteWeakGlobalRef(0x%08X)\n", W(reference));
    JNICheckEnv(env);
    // False mirrors NewWeakGlobalRef: unwrapping here would take a hold from the referent and
    // leave the WeakReference held.
    if (reference != nullptr) DeleteGlobal(env, reference, false);
}
