// How a thread blocks and is woken: the timed wait on its wake-up semaphore under every
// monitor wait, Thread.sleep, and park and unpark. Every blocking step runs with the
// thread's MustComplete lock released, so stop-the-world never waits for these threads.
//
// Threads with a java.lang.Thread object sleep and park on the monitors of its sleeper
// and parker objects; records without one (service threads, threads of C code) block on
// their wake-up semaphore directly.
#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooMonitor.h"
#include "Native/Threads/ooJavaThreadObjects.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

int64_t TimeOut(uint32_t low, int32_t high) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low);
}

// The semaphore wait in milliseconds for a monitor wait's time-out (0 = none).
uint32_t SemaphoreMillis(int64_t timeOut, uint32_t low) {
    if (timeOut >= 0xFFFFFFFFLL) return 0xFFFFFFFEu;
    if (timeOut < 0) return low == 0xFFFFFFFFu ? 0 : low;
    return static_cast<uint32_t>(timeOut);
}

// Returns whether the wait ended by time-out or error.
bool WaitOnWakeup(ooThread* thread, uint32_t low, int32_t high) {
    int64_t timeOut = TimeOut(low, high);
    thread->fStatus = kStatusWaiting;
    thread->fState = timeOut == 0 ? kThreadWaiting : kThreadTimedWaiting;
    bool timedOut = false;
    if (thread->fThreadDeathException == nullptr) {
        uint32_t ms = timeOut == 0 ? 0 : SemaphoreMillis(timeOut, low);
        timedOut = ooSemaphore_Wait(&thread->fWakeupSemaphore, ms) != 0;
    }
    thread->fStatus = kStatusRunning;
    thread->fState = kThreadRunnable;
    return timedOut;
}

// Sleeps the C way: until the time has passed or something is pending for the thread.
void SleepOnWakeup(ooThread* thread, int64_t timeOut) {
    int depth = ooJThread::LeaveMCCompletely(thread);
    const int64_t kLongestSleep = int64_t{1} << 42;  // about 139 years, safe in nanoseconds
    if (timeOut > kLongestSleep) timeOut = kLongestSleep;
    int64_t deadline = PlatformNanoTime() + timeOut * 1000000;
    while (thread->fThreadDeathException == nullptr) {
        // Rounded up: a sleep never ends before its time.
        int64_t remaining = (deadline - PlatformNanoTime() + 999999) / 1000000;
        if (remaining <= 0) break;
        uint32_t ms = remaining > 0xFFFFFFFELL ? 0xFFFFFFFEu : static_cast<uint32_t>(remaining);
        ooSemaphore_Wait(&thread->fWakeupSemaphore, ms);
    }
    ooJThread::EnterMCMultiple(thread, depth);
}

// Parks the C way: one wait that ends by unpark, time-out or a pending exception.
void ParkOnWakeup(ooThread* thread, int64_t timeOut) {
    if (thread->fParkPermit) {
        // The permit already carries the unpark: its wake-up unit must not end the next park.
        ooSemaphore_TryTake(&thread->fWakeupSemaphore);
    } else if (thread->fThreadDeathException == nullptr) {
        uint32_t ms = timeOut == 0 ? 0 : (timeOut > 0xFFFFFFFELL ? 0xFFFFFFFEu : static_cast<uint32_t>(timeOut));
        int depth = ooJThread::LeaveMCCompletely(thread);
        ooSemaphore_Wait(&thread->fWakeupSemaphore, ms);
        ooJThread::EnterMCMultiple(thread, depth);
    }
    thread->fParkPermit = 0;
}

ooObject* CaughtException(const ooCatchHandler& record) {
    if (record.fValue != nullptr && IsJavaObjectThrow(record.fType)) {
        return static_cast<ooObject*>(record.fValue);
    }
    return NewInternalError("ooJThread", 0);
}

// The monitor wait of the Java sleep and park; returns the exception that ended it.
ooObject* WaitOnObject(ooThread* thread, ooObject* object, uint32_t low, int32_t high,
                       int interruptible, bool park) {
    ooObject* volatile kept = nullptr;
    bool volatile caught = false;
    MonitorEnter(object);
    ooCatchHandler record;
    if (OO_TRY(record)) {
        if (!park || !thread->fParkPermit) MonitorWait(object, low, high, interruptible);
        if (park) thread->fParkPermit = 0;
    } else {
        caught = true;
        kept = CaughtException(record);
    }
    PopInterpreterTryFrame(&record);
    MonitorExit(object);
    if (caught && kept == nullptr) kept = NewInternalError("ooJThread", 0);
    return kept;
}

[[noreturn]] void ThrowIllegalArgument() {
    ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
}

}  // namespace

int ooJThread::WaitTimed(ooThread* thread, uint32_t low, int32_t high) {
    thread->fWaitCount++;
    thread->fInWait = 1;
    thread->fWaitStart = PlatformCurrentTimeMillis();
    int depth = LeaveMCCompletely(thread);
    bool timedOut = WaitOnWakeup(thread, low, high);
    if (timedOut) {
        // A thread that timed out while the world is stopped does not return before it
        // is resumed.
        EnterThreadQueueLock();
        LeaveThreadQueueLock();
    }
    thread->fState = kThreadRunnable;
    thread->fInWait = 0;
    int64_t waited = PlatformCurrentTimeMillis() - thread->fWaitStart;
    if (thread->fWaitTime < 0) thread->fWaitTime = 0;
    thread->fWaitTime += waited > 0 ? waited : 0;
    thread->fWaitStart = 0;
    EnterMCMultiple(thread, depth);
    ApplyLastUserThreadRule();
    return timedOut ? 1 : 0;
}

void ooJThread::Wakeup(ooThread* thread) { ooSemaphore_Signal(&thread->fWakeupSemaphore); }

void ooJThread::Sleep(ooThread* thread, uint32_t low, int32_t high) {
    if (thread != ooThread_Current()) return;
    int64_t timeOut = TimeOut(low, high);
    if (timeOut < 0) ThrowIllegalArgument();
    if (timeOut == 0) {
        EnterMCMultiple(thread, LeaveMCCompletely(thread));  // a safe point only
        return;
    }
    thread->fStatus = kStatusSleeping;
    thread->fState = kThreadTimedWaiting;
    ooObject* kept = nullptr;
    if (ooObject* javaThread = thread->fJavaThread) {
        ooObject* sleeper = JavaThread_Sleeper(javaThread);
        if (sleeper == nullptr) ThrowInternalError("ooJThread::Sleep");
        kept = WaitOnObject(thread, sleeper, low, high, 1, false);
    } else {
        SleepOnWakeup(thread, timeOut);
    }
    thread->fStatus = kStatusRunning;
    thread->fState = kThreadRunnable;
    if (kept != nullptr) ThrowVMException(kept, "java/lang/Throwable");
    if (ooObject* pending = thread->fThreadDeathException) {
        thread->fThreadDeathException = nullptr;
        ThrowVMException(pending, "java/lang/InterruptedException");
    }
}

ooObject* ooJThread::Park(ooThread* thread, uint32_t low, int32_t high) {
    if (thread != ooThread_Current()) return nullptr;
    int64_t timeOut = TimeOut(low, high);
    if (timeOut < 0) ThrowIllegalArgument();
    if (timeOut >= kUnlimitedParkMillis) {
        // A park without a limit waits like Object.wait(0): it is WAITING, not TIMED_WAITING.
        low = 0;
        high = 0;
        timeOut = 0;
    }
    ooObject* kept = nullptr;
    if (ooObject* javaThread = thread->fJavaThread) {
        kept = WaitOnObject(thread, JavaThread_Parker(javaThread), low, high, 0, true);
    } else {
        ParkOnWakeup(thread, timeOut);
    }
    // An interruption wakes a parked thread without an exception (fInterrupted stays set
    // for Thread.interrupted); an asynchronous exception such as ThreadDeath stays pending.
    if (kept == nullptr && thread->fInterrupted && thread->fThreadDeathException != nullptr) {
        thread->fThreadDeathException = nullptr;
    }
    return kept;
}

void ooJThread::Unpark(ooThread* thread) {
    if (ooObject* javaThread = thread->fJavaThread) {
        ooObject* parker = JavaThread_Parker(javaThread);
        MonitorEnter(parker);
        MonitorNotifyAll(parker);
        thread->fParkPermit = 1;
        MonitorExit(parker);
        return;
    }
    thread->fParkPermit = 1;
    Wakeup(thread);
}

// A park checks the permit and starts waiting inside the parker's monitor, so a permit set
// before this notification is either seen by that check or followed by the notification.
void ooJThread::NotifyParker(ooObject* javaThread) {
    ooObject* parker = JavaThread_Parker(javaThread);
    MonitorEnter(parker);
    MonitorNotifyAll(parker);
    MonitorExit(parker);
}
