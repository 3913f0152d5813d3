// The natives of java.lang.Thread. A Thread reaches its record through its nativeThread
// field, which the record's own thread clears under the thread-queue lock before the
// record goes away; so every native that looks at another thread's record holds that
// lock (through a critical-section frame, which a Java exception releases) while it does.
#include "Native/Threads/ooThreadNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Native/Net/ooSocketCall.h"
#include "Native/Threads/ooJavaThreadFields.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooNativeThreadName.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "Native/Threads/ooThreadQueueGuard.h"

using namespace ooThreadFields;

namespace {

// Another thread's stack may be walked only while that thread stands at a MustComplete
// boundary: the world is stopped around the walk (the caller itself keeps running), and
// the stopper keeps the queue lock, so the record cannot go away meanwhile.
class WorldStopped {
public:
    explicit WorldStopped(bool needed) : fNeeded(needed) {
        if (fNeeded) ooJThread::SuspendAll(false, false);
    }
    ~WorldStopped() {
        if (fNeeded) ooJThread::ResumeAll(false, false);
    }
    WorldStopped(const WorldStopped&) = delete;
    WorldStopped& operator=(const WorldStopped&) = delete;

private:
    bool fNeeded;
};

struct FrameInfo {
    ooMethod* fMethod;
    ooClass* fClass;
    int32_t fLine;
};

// Walks the Java frames of the Thread's record, innermost first (native-method frames are
// skipped), stores the first `capacity` of them at out and returns how many there are (0
// without a record). Nothing here allocates or throws: another thread's stack is read
// while the world is stopped, and a throw would leave it stopped.
uint32_t WalkJavaFrames(ooObject* self, FrameInfo* out, uint32_t capacity) {
    ooThread* caller = ooThread_Current();
    if (caller == nullptr) return 0;
    bool own = NativeThread(self) == caller;
    WorldStopped stopped(!own);
    ooThread* thread = NativeThread(self);
    if (thread == nullptr) return 0;
    ooPlatform_x86::StackTraceIterator walk(own ? nullptr : thread);
    uint32_t count = 0;
    while (walk.NextJava(true)) {
        ooMethod* method = walk.Method();
        if (method == nullptr || (method->IsNative() && (method->fFlags & ooCOMPILEDNATIVE) == 0)) continue;
        if (count < capacity) out[count] = {method, walk.Class(), walk.LineNumber(0, true)};
        ++count;
    }
    return count;
}

// The Java frames of the Thread's record in a native-heap block held in the caller's
// pointer frame (slot 0), so that a throw while the caller works with them frees it; their
// number in *count. Another thread's stack may grow between the walk that counts and the
// walk that stores: the walks are then made again with room for all.
FrameInfo* JavaFrames(ooObject* self, void** slot, uint32_t* count) {
    uint32_t room = WalkJavaFrames(self, nullptr, 0);
    for (;;) {
        FrameInfo* frames = static_cast<FrameInfo*>(NativeAlloc((room != 0 ? room : 1) * sizeof(FrameInfo)));
        *slot = frames;
        uint32_t seen = WalkJavaFrames(self, frames, room);
        if (seen <= room) {
            *count = seen;
            return frames;
        }
        *slot = nullptr;
        NativeFree(frames);
        room = seen;
    }
}

// A Java string of a class's name as Java code writes it ('.' between packages).
ooObject* DottedClassName(ooClass* cls) { return ooString::ConvertClassName(cls->fName, true); }

typedef void (*StackTraceElementConstructor)(ooObject* element, ooObject* declaringClass,
                                             ooObject* methodName, ooObject* fileName,
                                             int32_t line, int32_t native);

// Whether "thread.stop.closesocket" is set, read once.
bool StopClosesSocket() {
    static int sAnswer = -1;
    if (sAnswer < 0) sAnswer = GetProperty("thread.stop.closesocket") != nullptr ? 1 : 0;
    return sAnswer != 0;
}

// The blocked socket of a stopped thread is closed outside MustComplete, so that the
// target's blocked call fails at once.
void CloseBlockedSocket(ooObject* self) {
    int32_t fd = -1;
    {
        ooThreadQueueGuard lock;
        if (ooThread* thread = NativeThread(self)) fd = thread->fBlockedSocket;
    }
    if (fd == -1) return;
    int depth = ooThread_LeaveMCCompletely();
    // Through the socket list: the descriptor is released only once the blocked call has
    // returned, so the number cannot be reused under it.
    CloseSocketOfBlockedCall(fd);
    if (depth != 0) {
        ooThread_EnterMCMultiple(depth);
        ooThread_PulseMC();
    }
}

}  // namespace

ooObject* java_lang_Thread_currentThread() {
    ooThread* thread = ooThread_Current();
    return thread != nullptr ? thread->fJavaThread : nullptr;
}

void java_lang_Thread_setNameNative(ooObject* self, ooString* name) {
    bool named = false;
    {
        ooThreadQueueGuard lock;
        if (ooThread* thread = NativeThread(self)) {
            thread->fName = name;
            named = true;
        }
    }
    if (named) SetNativeThreadName();
}

int64_t java_lang_Thread_getId(ooObject* self) {
    ooThreadQueueGuard lock;
    ooThread* thread = NativeThread(self);
    return thread != nullptr ? thread->fThreadId : 0;
}

ooObject* java_lang_Thread_nativeGetState(ooObject* self) {
    int32_t code = kThreadTerminated;
    if (!Flag(ooWK_java_lang_Thread_dead, self)) {
        ooThreadQueueGuard lock;
        ooThread* thread = NativeThread(self);
        code = thread != nullptr ? thread->fState : kThreadNew;
    }
    return reinterpret_cast<ooObject* (*)(ooObject*, int32_t)>(ooWK_java_lang_Thread_createStateObject)(self, code);
}

void java_lang_Thread_yield() { ooThread_Yield(); }

void java_lang_Thread_sleep(int64_t millis) {
    uint64_t bits = static_cast<uint64_t>(millis);
    ooJThread::Sleep(ooThread_Current(), static_cast<uint32_t>(bits), static_cast<int32_t>(bits >> 32));
}

void java_lang_Thread_start_native(ooObject* self) {
    if (NativeThread(self) != nullptr || Flag(ooWK_java_lang_Thread_dead, self)) {
        ThrowVMException(NewIllegalThreadStateException(), "java/lang/IllegalThreadStateException");
    }
    int64_t* stackSize = At<int64_t>(ooWK_java_lang_Thread_stackSize, self);
    if (*stackSize == 0) *stackSize = -1;  // the default size
    ooThread_New(self, ooJThread::Start, static_cast<int32_t>(*stackSize));
}

void java_lang_Thread_pell_restoreObject(ooObject*) {}

int32_t java_lang_Thread_isInterrupted(ooObject* self, int32_t clear) {
    ooThreadQueueGuard lock;
    ooThread* thread = NativeThread(self);
    if (thread == nullptr || !thread->fInterrupted) return 0;
    if (clear) {
        thread->fInterrupted = 0;
        thread->fThreadDeathException = nullptr;
    }
    return 1;
}

int32_t java_lang_Thread_isAlive(ooObject* self) {
    ooThreadQueueGuard lock;
    return NativeThread(self) != nullptr && !Flag(ooWK_java_lang_Thread_dead, self) ? 1 : 0;
}

int32_t java_lang_Thread_countStackFrames(ooObject* self) {
    return static_cast<int32_t>(WalkJavaFrames(self, nullptr, 0));
}

ooArray* java_lang_Thread_getStackTraceElements(ooObject* self) {
    // The frames stay in their block while the elements are made; a throw meanwhile frees
    // the block through the pointer frame.
    ooPointerFrame blocks;
    void* block[1];
    PushPointerFrame(&blocks, block, sizeof block);
    uint32_t count = 0;
    FrameInfo* frames = JavaFrames(self, &block[0], &count);
    ooGCFrame frame;
    ooObject* slots[6];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooArray* array = ooArrayOf_New(WellKnownClass(ooWK_java_lang_StackTraceElement), static_cast<int32_t>(count));
    slots[0] = array;
    for (uint32_t i = 0; i < count; ++i) {
        const FrameInfo& info = frames[i];
        slots[1] = ooObject_New(WellKnownClass(ooWK_java_lang_StackTraceElement), false);
        slots[2] = DottedClassName(info.fClass != nullptr ? info.fClass : info.fMethod->fClass);
        slots[3] = info.fMethod->fName;
        ooClass* cls = info.fClass != nullptr ? info.fClass : info.fMethod->fClass;
        slots[4] = cls->SourceFile();
        reinterpret_cast<StackTraceElementConstructor>(ooWK_java_lang_StackTraceElement_ctor)(
            slots[1], slots[2], slots[3], slots[4], info.fLine, info.fMethod->IsNative() ? 1 : 0);
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), static_cast<int32_t>(i), slots[1]);
    }
    array = static_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
    PopPointerFrame(&blocks);
    NativeFree(frames);
    return array;
}

void java_lang_Thread_setPriorityNative(ooObject* self, int32_t priority) {
    {
        ooThreadQueueGuard lock;
        ooThread* thread = NativeThread(self);
        if (thread != nullptr && priority >= 1 && priority <= 13) ooJThread::SetPriority(thread, priority);
    }
    SetNativeThreadName();
}

int32_t java_lang_Thread_isWaiting(ooObject* self) {
    ooThreadQueueGuard lock;
    ooThread* thread = NativeThread(self);
    return thread != nullptr && thread->fInWait ? 1 : 0;
}

void java_lang_Thread_stopOrInterrupt(ooObject* self, ooObject* throwable, int32_t interrupt) {
    ooGCFrame frame;
    ooObject* slots[3] = {self, throwable, nullptr};
    ooGCFrame_Push(&frame, slots, sizeof slots);
    if (!interrupt && StopClosesSocket()) CloseBlockedSocket(slots[0]);
    ooThreadQueueGuard lock;
    ooThread* thread = NativeThread(slots[0]);
    if (thread != nullptr && !Flag(ooWK_java_lang_Thread_dead, slots[0])) {
        thread->fInterrupted = interrupt ? 1 : 0;
        if (!interrupt) SetFlag(ooWK_java_lang_Thread_stopping, slots[0], true);
        if (thread == ooThread_Current()) {
            if (!interrupt) {
                lock.Leave();
                ThrowVMException(slots[1], "java/lang/ThreadDeath");
            }
            thread->fThreadDeathException = slots[1];
        } else {
            thread->fThreadDeathException = slots[1];
            if (!interrupt) {
                // A pass through a stopped world brings the target to a safe point, where
                // the exception is delivered.
                ooJThread::SuspendAll(false, false);
                ooJThread::ResumeAll(false, false);
            }
            // A target blocked in a wait sees its interruption or pending exception once
            // it is woken; its monitor is entered without the queue lock.
            if (ooObject* waitObject = thread->fWaitObject) {
                slots[2] = waitObject;
                lock.Leave();
                MonitorEnter(slots[2]);
                MonitorNotifyAll(slots[2]);
                MonitorExit(slots[2]);
                lock.Enter();
            }
        }
    }
    lock.Leave();
    UnlinkGCFrame(&frame);
}

void java_lang_Thread_suspendNative(ooObject* self) {
    ooThreadQueueGuard lock;
    ooThread* thread = NativeThread(self);
    if (thread == nullptr) return;
    // A thread that suspends itself blocks at once: not while it holds the queue lock.
    if (thread == ooThread_Current()) lock.Leave();
    ooJThread::Suspend(thread);
}

void java_lang_Thread_resumeNative(ooObject* self) {
    ooThreadQueueGuard lock;
    if (ooThread* thread = NativeThread(self)) ooJThread::Resume(thread);
}

int32_t java_lang_Thread_holdsLock(ooObject* object) {
    if (object == nullptr) return 0;
    Condition* record = MonitorOf(object);
    if (record == nullptr) return 0;
    return record->fSection.fEnterCount != 0 && record->fSection.fOwningThread == ooThread_LinuxID() ? 1 : 0;
}

namespace {
#define OO_ROW(name, signature) {#name, signature, reinterpret_cast<void*>(java_lang_Thread_##name)}
const ooNativeMethodRow kThreadRows[] = {
    OO_ROW(currentThread, "()Ljava/lang/Thread;"),
    OO_ROW(setNameNative, "(Ljava/lang/String;)V"),
    OO_ROW(getId, "()J"),
    OO_ROW(nativeGetState, "()Ljava/lang/Thread$State;"),
    OO_ROW(yield, "()V"),
    OO_ROW(sleep, "(J)V"),
    OO_ROW(start_native, "()V"),
    OO_ROW(pell_restoreObject, "()V"),
    OO_ROW(isInterrupted, "(Z)Z"),
    OO_ROW(isAlive, "()Z"),
    OO_ROW(countStackFrames, "()I"),
    OO_ROW(getStackTraceElements, "()[Ljava/lang/StackTraceElement;"),
    OO_ROW(setPriorityNative, "(I)V"),
    OO_ROW(isWaiting, "()Z"),
    OO_ROW(stopOrInterrupt, "(Ljava/lang/Throwable;Z)V"),
    OO_ROW(suspendNative, "()V"),
    OO_ROW(resumeNative, "()V"),
    OO_ROW(holdsLock, "(Ljava/lang/Object;)Z"),
    {nullptr, nullptr, nullptr},
};
#undef OO_ROW
}  // namespace

ooNativeTable kNatives_java_lang_Thread = {"java/lang/Thread", kThreadRows, nullptr, nullptr};
