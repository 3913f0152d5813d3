// The conventions every JNI function shares: tracing, the environment check, unwrapping
// weak references, local references of results, the pending exception and the
// MustComplete bracket.
#include <cstdio>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Collector/ooReferences.h"
#include "Memory/Objects/ooObject.h"
#include "Native/JNI/ooJNIFrame.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

bool JNITraceOn() { return gCmdLineArgs.fVerboseJNI; }
bool JNICheckOn() { return gCmdLineArgs.fVerifyJNI; }

// Starts a trace line with the thread's name; the thread is looked up first because an unattached
// one has no record to take a name from.
void JNITraceCall(const char* format, ...) {
    if (!JNITraceOn()) return;
    const char* name = ooThread_Current() != nullptr ? ooThread_CurrentName() : "<unattached>";
    // A null name is printed as empty, since passing null to %s is undefined.
    std::printf("[JNI:%s] ", name != nullptr ? name : "");
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

// Prints no thread prefix, unlike JNITraceCall. Flushing each time keeps the output even if the
// process dies right afterwards.
void JNITrace(const char* format, ...) {
    if (!JNITraceOn()) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

// Compares env with the queued thread records by address and never reads through it, so a wild
// pointer does no harm here. The environment of another attached thread is accepted as well.
void JNICheckEnv(JNIEnv* env) {
    if (!JNITraceOn() && !JNICheckOn()) return;
    if (ooThread_Current() == nullptr && JNITraceOn()) std::printf("JNI call made from unattached thread!.\n");
    bool found = false;
    ooJThread::LockThreadQueue();
    for (ooThread* t = ooJThread::ThreadQueue(); t != nullptr; t = t->fThreadQueue_next)
        if (reinterpret_cast<JNIEnv*>(t) == env) found = true;
    // The queue is released before the report, because JNICheckFailed does not return and would
    // leave it locked.
    ooJThread::UnlockThreadQueue();
    if (!found && JNITraceOn()) std::printf("Illegal JNI environment pointer!.\n");
    if (!found && JNICheckOn()) JNICheckFailed("JNIEnv", "not the environment of an attached thread");
}

// Follows one level only: a Reference object yields its target, which may be null, and other
// objects yield themselves.
ooObject* Unwrap(ooObject* object) {
    if (object == nullptr) return nullptr;
    ooClass* cls = object->Class();
    if (cls == nullptr || !IsReferenceClass(cls)) return object;
    uint32_t* target = static_cast<uint32_t*>(WellKnownField(ooWK_java_lang_ref_Reference_target, object));
    // The target is held as a 32-bit address, so this relies on 4-byte pointers.
    return reinterpret_cast<ooObject*>(*target);
}

// Null comes back both for a null object and when no reference could be added; only the second
// case leaves an exception pending.
jobject NewLocal(ooObject* object) {
    if (object == nullptr) return nullptr;
    ooThread* thread = ooThread_Current();
    if (ooJNIFrame_AddReference(thread, object)) return AsRef(object);
    JNITrace("[JNI] ooJNIFrame_AddReference failed (OutOfMemory)!\n");
    // The error object already exists, so reporting the shortage needs no further allocation.
    SetPending(thread, GetPreallocatedOutOfMemoryError());
    return nullptr;
}

// Replaces whatever was pending before; a null exception clears it.
void SetPending(ooThread* thread, ooObject* exception) { thread->fPendingException = exception; }

void PendNullPointer(ooThread* thread) { SetPending(thread, NewNullPointerException()); }

// Each JNIEnter needs a JNILeave on the same thread on every path out.
void JNIEnter(ooThread* thread) { ooJThread::EnterMC(thread); }
void JNILeave(ooThread* thread) { ooJThread::LeaveMC(thread); }

// Takes the exception out of the record before popping the frame, then leaves it pending for the
// native caller to find.
void JNICaught(ooCatchHandler* record, ooThread* thread) {
    ooObject* caught = TakeCaughtException(record);
    PopInterpreterTryFrame(record);
    SetPending(thread, caught);
}

// Threads made by the VM get the table with their record.
const void* JNIFunctionTable() { return &kJNIFunctionTable; }
