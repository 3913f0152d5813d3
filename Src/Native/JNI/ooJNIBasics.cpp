// The JNI functions on exceptions, classes, identity and monitors, and the version.
#include <cstdio>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallByName.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIFrame.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {
// Answers native code's questions about classes, object identity and the pending exception, and
// enters and leaves monitors for it. A jclass given out here is the class record's own address,
// while objects go out as registered local references. The exception functions share one piece of
// state, the thread's fPendingException: throwing sets it, native code carries on running, and the
// value stays until it is cleared or replaced. MonitorEnter and MonitorExit form a pair, the first
// taking a local reference that the second gives back.
const char* NameOf(ooClass* cls) { return cls != nullptr ? cls->fName->UTFChars() : "NULL"; }
}  // namespace

jint ooJNI_GetVersion(JNIEnv* env) {
    JNITraceCall("ooJNI_GetVersion(0x%08X)\n", W(env));
    JNICheckEnv(env);
    JNITrace("[JNI] GetVersion : %d\n", JNI_VERSION_1_4);
    return JNI_VERSION_1_4;
}

// An interface answers null even though its record may name a superclass, as JNI asks. A null
// class also answers null, but with NullPointerException pending.
jclass ooJNI_GetSuperclass(JNIEnv* env, jclass clazz) {
    JNITraceCall("ooJNI_GetSuperclass(0x%08X, 0x%08X)\n", W(env), W(clazz));
    if (JNICheckOn()) CheckClassRef("GetSuperclass", clazz);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooClass* cls = UnwrapClass(clazz);
    ooClass* super = nullptr;
    if (cls == nullptr) PendNullPointer(thread);
    else if (!cls->IsInterface()) super = cls->fSuperClass;
    JNILeave(thread);
    JNITrace("[JNI] GetSuperclass(0x%08X) : 0x%08X\n", W(clazz), W(super));
    return reinterpret_cast<jclass>(super);
}

// The order of the arguments turns round on the way: JNI asks whether first can be cast to second,
// while ooClass::IsAssignableFrom takes the target first. With String as first and Object as
// second the answer is true. A null class gives false and no exception.
jboolean ooJNI_IsAssignableFrom(JNIEnv* env, jclass first, jclass second) {
    JNITraceCall("ooJNI_IsAssignableFrom(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(first), W(second));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        CheckClassRef("IsAssignableFrom", first);
        CheckClassRef("IsAssignableFrom", second);
    }
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooClass* a = UnwrapClass(first);
    ooClass* b = UnwrapClass(second);
    bool result = a != nullptr && b != nullptr && (a == b || ooClass::IsAssignableFrom(b, a));
    JNILeave(thread);
    JNITrace("[JNI] IsAssignableFrom(0x%08X, 0x%08X) : %d\n", W(first), W(second), result ? 1 : 0);
    return result ? JNI_TRUE : JNI_FALSE;
}

// Records the exception and returns to the native caller; there is no jump. A null throwable
// returns 1 and leaves whatever was pending as it was.
jint ooJNI_Throw(JNIEnv* env, jthrowable throwable) {
    JNITraceCall("ooJNI_Throw(0x%08X, 0x%08X)\n", W(env), W(throwable));
    JNICheckEnv(env);
    if (JNICheckOn() && throwable != nullptr) CheckObjectRef("Throw", throwable);
    ooObject* object = Unwrap(throwable);
    jint result = 1;
    if (object != nullptr) {
        SetPending(EnvThread(env), object);
        result = 0;
    }
    JNITrace("[JNI] Throw(0x%08X) : %d\n", W(throwable), result);
    return result;
}

// Makes the message string, allocates the exception, runs its String constructor and sets it
// pending. The result is 0 on success and -1 for a null class.
jint ooJNI_ThrowNew(JNIEnv* env, jclass clazz, const char* message) {
    JNITraceCall("ooJNI_ThrowNew(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz), W(message));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckClassRef("ThrowNew", clazz);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooClass* cls = UnwrapClass(clazz);
    // The starting value -2 is what remains when the string, the allocation or the constructor
    // throws; that exception is then the pending one. It is volatile because it is written under
    // the handler and read after it.
    volatile jint result = -2;
    if (cls == nullptr) {
        PendNullPointer(thread);
        result = -1;
    } else {
        ooGCFrame frame;
        ooObject* slots[2];
        // Both objects sit in frame slots because each later step can allocate and so collect: the
        // string must outlive the allocation of the exception, and both must outlive the
        // constructor call.
        ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
        ooCatchHandler record;
        if (OO_TRY(record)) {
            if (message != nullptr) slots[0] = ooString::NewFromCString(message, -1);
            slots[1] = AllocInstance(cls);
            if (slots[1] == nullptr) {
                PendNullPointer(thread);
                result = -3;
            } else {
                // A null message still runs this constructor, with a null String; the constructor
                // without parameters is not used.
                CallNonvirtualByName(cls, "<init>", "(Ljava/lang/String;)V", slots[1], slots[0]);
                // Set only after the constructor has returned, so a half-made exception does not
                // become pending.
                SetPending(thread, slots[1]);
                result = 0;
            }
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
        // Reached from both branches, since the frame was pushed before the try and has to come
        // off whichever way it ended.
        ooGCFrame_Pop(&frame, nullptr);
    }
    JNITrace("[JNI] ThrowNew(\"%s\", \"%s\") : %d\n", cls != nullptr ? NameOf(cls) : "<NULL>",
             message != nullptr ? message : "<NULL>", result);
    JNILeave(thread);
    return result;
}

jthrowable ooJNI_ExceptionOccurred(JNIEnv* env) {
    JNITraceCall("ooJNI_ExceptionOccurred(0x%08X)\n", W(env));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // Kept apart from the result so that a failed registration can be told from there being no
    // exception. Asking does not clear the exception.
    ooObject* pending = thread->fPendingException;
    jobject result = NewLocal(pending);
    // A failed registration made an OutOfMemoryError pending; the caller still learns
    // that something is pending.
    if (result == nullptr && pending != nullptr) result = AsRef(thread->fPendingException);
    JNILeave(thread);
    JNITrace("[JNI] ExceptionOccurred() : 0x%08X\n", W(result));
    return result;
}

// printStackTrace runs Java code, which may throw in turn (a broken stream, no memory):
// that throw is dropped and the described exception stays pending.
void ooJNI_ExceptionDescribe(JNIEnv* env) {
    JNITraceCall("ooJNI_ExceptionDescribe(0x%08X)\n", W(env));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    ooObject* pending = thread->fPendingException;
    // Returns before JNIEnter and the frame push, so this path has nothing to undo.
    if (pending == nullptr) return;
    JNIEnter(thread);
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The slot takes over as the root that keeps the exception alive while the thread's field is
    // cleared for the Java call.
    slots[0] = pending;
    thread->fPendingException = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        // A virtual call, so a class that overrides printStackTrace prints in its own way.
        CallVirtualByName(pending->Class(), "printStackTrace", "()V", pending);
        PopInterpreterTryFrame(&record);
    } else {
        // Takes the exception and drops it, where JNICaught would have made it pending in place of
        // the one being described.
        TakeCaughtException(&record);
        PopInterpreterTryFrame(&record);
    }
    // Read back from the slot and not from an earlier local, and before the frame is popped. It
    // also replaces anything the Java call left pending.
    thread->fPendingException = slots[0];
    ooGCFrame_Pop(&frame, nullptr);
    JNILeave(thread);
}

void ooJNI_ExceptionClear(JNIEnv* env) {
    JNITraceCall("ooJNI_ExceptionClear(0x%08X)\n", W(env));
    JNICheckEnv(env);
    EnvThread(env)->fPendingException = nullptr;
}

void ooJNI_FatalError(JNIEnv* env, const char* message) {
    JNITraceCall("ooJNI_FatalError(0x%08X, 0x%08X)\n", W(env), W(message));
    // Buffered standard output is written first, so what the program printed before the failure is
    // not lost and comes ahead of the panic message.
    std::fflush(stdout);
    std::fprintf(stderr, "JNI Panic : %s\n", message != nullptr ? message : "<NULL>");
    std::fflush(stderr);
    VarneExitRuntime(1296, 0);
}

// Compares the unwrapped objects and not the references, so two different references to one object
// are the same. Two nulls are also the same.
jboolean ooJNI_IsSameObject(JNIEnv* env, jobject a, jobject b) {
    JNITraceCall("ooJNI_IsSameObject(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(a), W(b));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        if (a != nullptr) CheckObjectRef("IsSameObject", a);
        if (b != nullptr) CheckObjectRef("IsSameObject", b);
    }
    bool same = Unwrap(a) == Unwrap(b);
    JNITrace("[JNI] IsSameObject(0x%08X, 0x%08X) : %d\n", W(a), W(b),
             same ? 1 : 0);
    return same ? JNI_TRUE : JNI_FALSE;
}

// A null object gives a null class and leaves no exception pending.
jclass ooJNI_GetObjectClass(JNIEnv* env, jobject object) {
    JNITraceCall("ooJNI_GetObjectClass(0x%08X, 0x%08X)\n", W(env), W(object));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckObjectRef("GetObjectClass", object);
    ooObject* o = Unwrap(object);
    ooClass* cls = o != nullptr ? o->Class() : nullptr;
    JNITrace("[JNI] GetObjectClass(0x%08X) : 0x%08X\n", W(object), W(cls));
    return reinterpret_cast<jclass>(cls);
}

// Null counts as an instance of every class here, because it can be cast to any; this is the JNI
// rule and differs from Java's instanceof. A null class gives false.
jboolean ooJNI_IsInstanceOf(JNIEnv* env, jobject object, jclass clazz) {
    JNITraceCall("ooJNI_IsInstanceOf(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(object), W(clazz));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        if (object != nullptr) CheckObjectRef("IsInstanceOf", object);
        CheckClassRef("IsInstanceOf", clazz);
    }
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* o = Unwrap(object);
    ooClass* cls = UnwrapClass(clazz);
    bool result = cls != nullptr && (o == nullptr || ooClass::IsAssignableFrom(cls, o->Class()));
    JNILeave(thread);
    JNITrace("[JNI] IsInstanceOf(0x%08X, 0x%08X) : %d\n", W(object), W(clazz), result ? 1 : 0);
    return result ? JNI_TRUE : JNI_FALSE;
}

jint ooJNI_MonitorEnter(JNIEnv* env, jobject object) {
    JNITraceCall("ooJNI_MonitorEnter(0x%08X, 0x%08X)\n", W(env), W(object));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckObjectRef("MonitorEnter", object);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* o = Unwrap(object);
    jint result = -1;
    if (o == nullptr) {
        // The local reference is registered before the lock is taken and keeps the object
        // reachable while it is locked. If registering fails, the monitor is not entered and the
        // result stays -1.
        PendNullPointer(thread);
    } else if (NewLocal(o) != nullptr) {
        ooJMonitor_Enter(o);
        result = 0;
    }
    JNILeave(thread);
    JNITrace("[JNI] MonitorEnter(0x%08X) : %d\n", W(object), result);
    return result;
}

jint ooJNI_MonitorExit(JNIEnv* env, jobject object) {
    JNITraceCall("ooJNI_MonitorExit(0x%08X, 0x%08X)\n", W(env), W(object));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckObjectRef("MonitorExit", object);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* o = Unwrap(object);
    jint result = -1;
    if (o == nullptr) {
        PendNullPointer(thread);
    } else {
        // A thread that does not own the monitor gets -1 and no exception.
        result = ooJMonitor_Exit(o, 1) == nullptr ? 0 : -1;
    }
    // Gives back the local reference taken by ooJNI_MonitorEnter. It comes after the exit so that
    // the object is still held while its monitor is being used.
    ooJNIFrame_RemoveReference(thread, o);
    JNILeave(thread);
    JNITrace("[JNI] MonitorExit(0x%08X) : %d\n", W(object), result);
    return result;
}

jint ooJNI_GetJavaVM(JNIEnv* env, JavaVM** vm) {
    JNITrace("[JNI] ooJNI_GetJavaVM(0x%08X, 0x%08X)\n", W(env), W(vm));
    JNICheckEnv(env);
    if (vm == nullptr) return -1;
    *vm = JNIJavaVM();
    return 0;
}

// Answers the same question as ooJNI_ExceptionOccurred without making a local reference, so it can
// be asked often and cannot itself fail for lack of memory.
jboolean ooJNI_ExceptionCheck(JNIEnv* env) {
    JNITraceCall("ooJNI_ExceptionCheck(0x%08X)\n", W(env));
    JNICheckEnv(env);
    jboolean result = EnvThread(env)->fPendingException != nullptr ? JNI_TRUE : JNI_FALSE;
    JNITrace("[JNI] ExceptionCheck() : %d\n", result);
    return result;
}
