// Entering, leaving, waiting on and notifying object monitors; the identity hash; the
// function words ooJMonitor_Enter and ooJMonitor_Exit and the thread system's calls.
#include "Memory/Objects/ooMonitor.h"

#include <cstdio>
#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooSemaphore.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

const char kIllegalMonitorState[] = "java/lang/IllegalMonitorStateException";

[[noreturn]] void ThrowIllegalMonitorState() {
    ThrowVMException(NewIllegalMonitorStateException(), kIllegalMonitorState);
}

bool IsOutOfMemoryError(ooObject* object) {
    return std::strcmp(ooObject_ClassName(object), "java/lang/OutOfMemoryError") == 0;
}

// The record to attach: from the active cache (made on first use when start-up has not
// chosen one yet). Called with the allocation lock held.
Condition* TakeRecord(ooObject* object, bool forLocking) {
    if (ooMonitor::ActiveFixedCache() == nullptr && !ooMonitor::HasResizableCache()) ooMonitor::Initialize();
    if (ooMonitor::FixedSizeCache* fixed = ooMonitor::ActiveFixedCache()) {
        bool reserve = false;
        if (forLocking) {
            if (gCmdLineArgs.fVerboseMonitors) {
                std::printf("[verbose-monitors] Creating monitor for '%s' (Monitors used: %d / %d)\n",
                            ooObject_ClassName(object), fixed->GetUsedMonitors(), fixed->GetMaxMonitors());
            }
            reserve = fixed->GetUsedMonitors() + 10 > fixed->GetMaxMonitors() && IsOutOfMemoryError(object);
        }
        return fixed->New(reserve);
    }
    return ooMonitor::NewResizable();
}

// The object's record, attached now when it has none. Taking a record may run a
// collection that lets go of the allocation lock for a while; another thread may attach a
// record to the same object meanwhile, and then the one taken here goes back unused.
Condition* Attach(ooObject* object, bool forLocking) {
    if (Condition* record = MonitorOf(object)) return record;
    ooMonitor::Lock();
    Condition* record = MonitorOf(object);
    if (record == nullptr) {
        Condition* fresh = TakeRecord(object, forLocking);
        record = MonitorOf(object);
        if (record == nullptr) {
            fresh->fKey = object;
            // The back-pointer is written before the object names the record: a reader
            // without the lock trusts a record only when its key is the object.
            __atomic_store_n(&object->fMonitor, static_cast<void*>(fresh), __ATOMIC_RELEASE);
            ooMonitor::CountAttached();
            record = fresh;
        } else {
            ooMonitor::GiveBack(fresh);
        }
    }
    ooMonitor::Unlock();
    return record;
}

bool OwnedBy(Condition* record, uint32_t owner) {
    return record != nullptr && record->fSection.fEnterCount > 0 && record->fSection.fOwningThread == owner;
}

[[noreturn]] void ThrowNullPointer() { ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException"); }

// Enters the monitor's section. When another thread holds it, the caller is BLOCKED for
// Thread.getState until it gets the section; the look at the owner is only a hint for that
// state (the section decides who gets in), so a race with the owner's exit is harmless.
void EnterSection(Condition* record, uint32_t address) {
    ooCriticalSectionMD* section = &record->fSection;
    uint32_t self = ooThread_LinuxID();
    uint32_t owner = __atomic_load_n(&section->fOwningThread, __ATOMIC_RELAXED);
    ooThread* thread = owner != 0 && owner != self ? ooThread_Current() : nullptr;
    if (thread == nullptr) {
        ooCriticalSection_EnterEx(section, address);
        return;
    }
    int32_t before = thread->fState;
    thread->fState = kThreadBlocked;
    ooCriticalSection_EnterEx(section, address);
    thread->fState = before;
}

void JMonitorEnter(ooObject* object) {
    if (object == nullptr) ThrowNullPointer();
    Condition* record = Attach(object, true);
    EnterSection(record, reinterpret_cast<uint32_t>(__builtin_return_address(0)));
}

ooObject* ExitOwned(ooObject* object, uint32_t owner, int noThrow) {
    if (object == nullptr) ThrowNullPointer();
    Condition* record = MonitorOf(object);
    if (!OwnedBy(record, owner)) {
        ooObject* exception = NewIllegalMonitorStateException();
        if (noThrow) return exception;
        ThrowVMException(exception, kIllegalMonitorState);
    }
    ooCriticalSection_Leave(&record->fSection);
    return nullptr;
}

ooObject* JMonitorExit(ooObject* object, int noThrow) { return ExitOwned(object, ooThread_LinuxID(), noThrow); }

void NoMonitorEnter(ooObject*) {}
ooObject* NoMonitorExit(ooObject*, int) { return nullptr; }
ooObject* NoMonitorExitFor(ooThread*, ooObject*, int) { return nullptr; }

ooObject* (*sExitFor)(ooThread*, ooObject*, int) = NoMonitorExitFor;

ooObject* WorkingExitFor(ooThread* thread, ooObject* object, int noThrow) {
    return ExitOwned(object, ooJThread::LinuxID(thread), noThrow);
}

// Leaves the section as often as it is entered and returns that count.
int LeaveCompletely(Condition* record) {
    int count = record->fSection.fEnterCount;
    for (int i = 0; i < count; i++) ooCriticalSection_Leave(&record->fSection);
    return count;
}

// After a wait: the first enter may find the monitor taken by the notifier, and the thread
// is then BLOCKED like any other contender.
void ReenterTimes(Condition* record, int count) {
    if (count == 0) return;
    EnterSection(record, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(__builtin_return_address(0))));
    for (int i = 1; i < count; i++) ooCriticalSection_Enter(&record->fSection);
}

// The wait itself: the caller owns the record's section.
void ConditionWait(Condition* record, int64_t millis, int clearInterrupt) {
    ooThread* thread = ooThread_Current();
    if (thread == nullptr) ThrowInternalError("Condition::Wait");
    ooObject* object = record->fKey;

    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    // A wake-up left over from an earlier wait that timed out while it was notified must
    // not end this one. Interruptions are not lost: they stay pending in the record.
    while (ooSemaphore_TryTake(&thread->fWakeupSemaphore)) {
    }
    bool wasReady = thread->fOnReadyQueue != 0;
    if (wasReady) ooJThread::ReadyQueueRemove(thread);
    if (object != nullptr) ooJThread::EnqueueWaiter(thread, object);
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);

    if (object == nullptr) {
        depth = ooThread_LeaveMCCompletely();
        EnterThreadQueueLock();
        if (wasReady) ooJThread::ReadyQueueAdd(thread);
        LeaveThreadQueueLock();
        ooThread_EnterMCMultiple(depth);
        ThrowIllegalMonitorState();
    }

    int count = LeaveCompletely(record);
    uint64_t bits = static_cast<uint64_t>(millis);
    ooJThread::WaitTimed(thread, static_cast<uint32_t>(bits), static_cast<int32_t>(bits >> 32));
    ReenterTimes(record, count);

    depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    bool notified = thread->fWaitObject == nullptr;
    ooJThread::DequeueWaiter(thread);
    if (wasReady) ooJThread::ReadyQueueAdd(thread);
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
    if (notified) ooJThread::WaitNotified();

    if (ooObject* pending = thread->fThreadDeathException) {
        if (clearInterrupt) thread->fInterrupted = 0;
        thread->fThreadDeathException = nullptr;
        thread->fState = kThreadRunnable;
        ThrowVMException(pending, "java/lang/InterruptedException");
    }
}

void ConditionNotify(ooObject* object, bool all) {
    while (ooThread* waiter = ooJThread::TakeWaiterFor(object)) {
        ooJThread::Wakeup(waiter);
        if (!all) break;
    }
}

}  // namespace

extern "C" {
ooJMonitorEnterProc ooJMonitor_Enter = NoMonitorEnter;
ooJMonitorExitProc ooJMonitor_Exit = NoMonitorExit;
}

void SetMonitorFunctions() {
    ooJMonitor_Enter = JMonitorEnter;
    ooJMonitor_Exit = JMonitorExit;
    sExitFor = WorkingExitFor;
}

void SetNullMonitorFunctions() {
    ooJMonitor_Enter = NoMonitorEnter;
    ooJMonitor_Exit = NoMonitorExit;
    sExitFor = NoMonitorExitFor;
}

void EnableMonitors() { SetMonitorFunctions(); }
void DisableMonitors() { SetNullMonitorFunctions(); }
void InitMonitorCache() { ooMonitor::Initialize(); }

void MonitorEnter(ooObject* object) { ooJMonitor_Enter(object); }
void MonitorExit(ooObject* object) { ooJMonitor_Exit(object, 0); }
void MonitorNotifyAll(ooObject* object) { ooJMonitor_Notify(object, 1); }

void MonitorWait(ooObject* object, uint32_t low, int32_t high, int interruptible) {
    int64_t millis = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low);
    ooJMonitor_Wait(object, millis, interruptible);
}

extern "C" ooObject* JMonitorExitFor(ooThread* thread, ooObject* object, int noThrow) {
    return sExitFor(thread, object, noThrow);
}

extern "C" void ooJMonitor_Wait(ooObject* object, int64_t millis, int clearInterrupt) {
    if (object == nullptr) ThrowNullPointer();
    Condition* record = MonitorOf(object);
    if (!OwnedBy(record, ooThread_LinuxID())) ThrowIllegalMonitorState();
    ooThread* thread = ooThread_Current();
    uint32_t waitedID = sJVMPIProfilerActive ? JVMPIPostMonitorWait(object, millis) : 0;
    if (thread != nullptr) thread->fState = millis == 0 ? kThreadWaiting : kThreadTimedWaiting;
    if (waitedID == 0) {
        ConditionWait(record, millis, clearInterrupt);
    } else {
        // The agent hears the end of every wait it heard begin, also of one that ends by
        // InterruptedException: the throw is caught here, reported and thrown on.
        ooCatchHandler caught;
        bool waited = OO_TRY(caught);
        if (waited) ConditionWait(record, millis, clearInterrupt);
        PopInterpreterTryFrame(&caught);
        JVMPIPostMonitorWaited(waitedID, millis);
        if (!waited) ooThrowException(caught.fType, caught.fValue);
    }
    if (thread != nullptr) thread->fState = kThreadRunnable;
}

extern "C" void ooJMonitor_Notify(ooObject* object, int all) {
    if (object == nullptr) ThrowNullPointer();
    if (!OwnedBy(MonitorOf(object), ooThread_LinuxID())) ThrowIllegalMonitorState();
    ConditionNotify(object, all != 0);
}

extern "C" void RawMonitorWait(ooObject* object, int64_t millis) {
    Condition* record = object != nullptr ? MonitorOf(object) : nullptr;
    if (record == nullptr || record->fSection.fEnterCount == 0) return;
    ConditionWait(record, millis, 1);
}

extern "C" void RawMonitorNotifyAll(ooObject* object) {
    Condition* record = object != nullptr ? MonitorOf(object) : nullptr;
    if (record == nullptr || record->fSection.fEnterCount == 0) return;
    ConditionNotify(object, true);
}

// An ending thread lets go of every monitor it still holds, so that threads blocked on
// them can go on.
void ExitAllMonitors(ooThread* thread) {
    uint32_t owner = ooJThread::LinuxID(thread);
    // Without a cache no record was ever handed out.
    if (owner == 0 || (ooMonitor::ActiveFixedCache() == nullptr && !ooMonitor::HasResizableCache())) return;
    ooMonitor::Iterator records;
    while (Condition* record = records.Next()) {
        if (record->fKey == nullptr || record->fSection.fEnterCount == 0) continue;
        if (record->fSection.fOwningThread != owner) continue;
        LeaveCompletely(record);
    }
}

extern "C" void ooJMonitor_ExitAll(void) {
    if (ooThread* thread = ooThread_Current()) ExitAllMonitors(thread);
}

ooObject* MonitorObjectOf(ooCriticalSectionMD* cs) {
    if (cs == nullptr || cs->fName != kMonitorSectionName) return nullptr;
    return reinterpret_cast<Condition*>(cs)->fKey;
}

// In a heap that moves objects the address cannot be the hash; the record, which never
// moves and stays attached while the object lives, stands in for it.
extern "C" int32_t ooObject_HashCode(ooObject* object) {
    if (object == nullptr) ThrowNullPointer();
    bool (*compacts)() = ooObjectModel_Services().fHeapCompacts;
    uintptr_t identity = reinterpret_cast<uintptr_t>(object);
    if (compacts != nullptr && compacts()) identity = reinterpret_cast<uintptr_t>(Attach(object, false));
    return static_cast<int32_t>(static_cast<uint32_t>(identity) >> 3);
}
