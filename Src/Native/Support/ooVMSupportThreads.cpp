// VMSupport's thread natives: identity, priority, the Thread fields the VM reads, threads
// made without starting them, parking, the socket a thread is blocked on, CPU times.
//
// A Thread reaches its record through nativeThread, which the record's own thread clears
// under the thread-queue lock before the record goes away; so every native that looks at
// another thread's record holds that lock, through a critical-section frame that a Java
// exception releases.
#include "Native/Support/ooVMSupportNatives.h"

#include <sys/socket.h>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Threads/ooJavaThreadFields.h"
#include "Runtime/Dumps/ooThreadCpuProfile.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooJThread.h"
#include "Native/Threads/ooThreadQueueGuard.h"

using namespace ooThreadFields;

namespace {

[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

ooObject* NonNull(ooObject* object) {
    if (object == nullptr) ThrowNullPointer();
    return object;
}

// An interruption ends a park without an exception, as LockSupport promises: the wait
// under the park throws the pending InterruptedException, which is dropped here, and the
// interrupt status stays set (the park's wait does not clear it) for Thread.interrupted.
// A stop clears the status, so its exception goes on to the caller.
void Park(int64_t millis) {
    ooThread* self = ooThread_Current();
    uint64_t bits = static_cast<uint64_t>(millis);
    ooObject* thrown = ooJThread::Park(self, static_cast<uint32_t>(bits), static_cast<int32_t>(bits >> 32));
    if (thrown != nullptr && !self->fInterrupted) ooThrowException(kThrowTagObject, thrown);
}

typedef void (*ThreadInit)(ooObject* thread, ooObject* group, ooObject* runnable, ooObject* name, int64_t stackSize);

}  // namespace

int64_t ParkMillisForNanos(int64_t nanoseconds) {
    if (nanoseconds < 0) return -1;
    if (nanoseconds == 0) return ooJThread::kUnlimitedParkMillis;
    return nanoseconds / 1000000 + (nanoseconds % 1000000 > 0 ? 1 : 0);
}

int64_t orvo_lang_VMSupport::nativeGetId(ooObject* thread) {
    RequireBootCallerOfVMSupport();
    NonNull(thread);
    ooThreadQueueGuard lock;
    ooThread* record = NativeThread(thread);
    return record != nullptr ? record->fThreadId : 0;
}

void orvo_lang_VMSupport::setPriority(ooObject* thread, int32_t priority) {
    RequireBootCallerOfVMSupport();
    NonNull(thread);
    ooThreadQueueGuard lock;
    ooThread* record = NativeThread(thread);
    if (record != nullptr && priority >= 1 && priority <= 13) ooJThread::SetPriority(record, priority);
}

void orvo_lang_VMSupport::setThreadStackSize(ooObject* thread, int64_t size) {
    RequireBootCallerOfVMSupport();
    *At<int64_t>(ooWK_java_lang_Thread_stackSize, NonNull(thread)) = size;
}

void orvo_lang_VMSupport::setThreadInterruptListener(ooObject* thread, ooObject* listener) {
    RequireBootCallerOfVMSupport();
    SetReference(ooWK_java_lang_Thread_interruptListener, NonNull(thread), listener);
}

ooObject* orvo_lang_VMSupport::createThread(ooObject* group, ooObject* runnable, ooString* name, int64_t stackSize) {
    RequireBootCallerOfVMSupport();
    ooGCFrame frame;
    ooObject* slots[4];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = group;
    slots[1] = runnable;
    slots[2] = reinterpret_cast<ooObject*>(name);
    slots[3] = ooObject_New(WellKnownClass(ooWK_java_lang_Thread), false);
    reinterpret_cast<ThreadInit>(ooWK_java_lang_Thread_init)(slots[3], slots[0], slots[1], slots[2], stackSize);
    return ooGCFrame_Pop(&frame, slots[3]);
}

// Wakes a thread blocked on a socket by shutting the socket down, both ways; the blocked
// call fails and its owner closes the descriptor itself. Shutting down does not block,
// and is done under the thread-queue lock, so the descriptor is still the one the record
// names (the owner clears it under that lock before it closes it).
void orvo_lang_VMSupport::closeSocket(ooObject* thread) {
    RequireBootCallerOfVMSupport();
    NonNull(thread);
    ooThreadQueueGuard lock;
    ooThread* record = NativeThread(thread);
    if (record != nullptr && record->fBlockedSocket != -1) shutdown(record->fBlockedSocket, SHUT_RDWR);
}

void orvo_lang_VMSupport::parkThreadFor(int64_t nanoseconds) {
    RequireBootCallerOfVMSupport();
    int64_t millis = ParkMillisForNanos(nanoseconds);
    if (millis >= 0) Park(millis);
}

void orvo_lang_VMSupport::parkThreadUntil(int64_t deadline) {
    RequireBootCallerOfVMSupport();
    int64_t millis = deadline - PlatformCurrentTimeMillis();
    if (millis > 0) Park(millis);
}

void orvo_lang_VMSupport::unpark(ooObject* thread) {
    RequireBootCallerOfVMSupport();
    NonNull(thread);
    // The thread-queue lock keeps the record alive while the permit is set, and is let go
    // before the parker's monitor is entered: a parked thread, inside that monitor, takes
    // the thread-queue lock to wait, so holding both the other way round deadlocks.
    ooThreadQueueGuard lock;
    ooThread* record = NativeThread(thread);
    if (record == nullptr) return;
    if (record->fJavaThread == nullptr) {
        ooJThread::Unpark(record);
        return;
    }
    record->fParkPermit = 1;
    lock.Leave();
    ooJThread::NotifyParker(thread);
}

// The process's user CPU time, in nanoseconds whatever the name says.
int64_t orvo_lang_VMSupport::currentThreadUsedTimeMicros() {
    RequireBootCallerOfVMSupport();
    return GetProcessCpuTimeNanos();
}

int32_t orvo_lang_VMSupport::processProfilerStart() {
    RequireBootCallerOfVMSupport();
    return ThreadCpuProfileStart();
}

void orvo_lang_VMSupport::processProfilerStop(int32_t handle) {
    RequireBootCallerOfVMSupport();
    if (handle != 0) ThreadCpuProfileReport(handle);
}
