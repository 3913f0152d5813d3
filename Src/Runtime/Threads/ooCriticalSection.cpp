/*
 * Implements the lock around fLockCount: an enter that raises it from -1 to 0 owns the section at
 * once, and other threads block in ooCriticalSection_Wait until a leave posts the semaphore.
 * Ownership passes with that post, while the waiter's own count is still in fLockCount, so
 * newcomers cannot slip in between. The owner, depth and return address are plain fields that the
 * owning thread maintains.
 */
#include "Runtime/Threads/ooCriticalSection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Threads/ooCriticalSectionList.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

uint32_t CallerAddress(void* address) {
    // The record's asserted layout gives pointers 4 bytes, so the narrowing loses nothing there.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

[[noreturn]] void ReportBadSection(ooCriticalSectionMD* cs) {
    static const char kRule[] = "===================================================";
    std::printf("%s\n", kRule);
    std::printf("BAD CriticalSection: 0x%08X [%d]\n", CallerAddress(cs), cs->fLockCount);
    std::printf("%s\n", kRule);
    ooThread_DumpStackTrace();
    std::fflush(nullptr);
    std::exit(1);
}

// The enter paths share everything but the recorded address.
inline void EnterRecording(ooCriticalSectionMD* cs, uint32_t address) {
    uint32_t id = ooThread_LinuxID();
    // Example: A enters a free section (-1 to 0) and owns it; B enters (0 to 1) and waits. A's
    // leave brings the count back to 0, which is not negative, so it posts, and B owns the section
    // without adding again.
    if (__atomic_add_fetch(&cs->fLockCount, 1, __ATOMIC_ACQUIRE) == 0) {
        cs->fEnterCount = 1;
        cs->fOwningThread = id;
        cs->fRetAddr = address;
        return;
    }
    // Reading the owner without a lock works because a thread's own id is stored only by that
    // thread and cleared before its last leave gives up the count.
    if (cs->fOwningThread == id) {
        // The contention word keeps the extra count; the matching leave removes it.
        cs->fEnterCount++;
        return;
    }
    ooCriticalSection_Wait(cs);
    cs->fEnterCount = 1;
    cs->fOwningThread = ooThread_LinuxID();
    // Wait leaves fRetAddr at 0, so the address is filled in here, after ownership has been
    // gained.
    cs->fRetAddr = address;
}

// Blocks until the leaving owner posts the semaphore. Returns 0, or the error of a wait
// that failed for another reason than a signal.
int WaitForHandOver(ooCriticalSectionMD* cs) {
    while (sem_wait(cs->fSemaphore) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// A waiter whose semaphore wait failed withdraws its count, so the section does not look
// contended for ever. When that leaves the section free with nobody waiting, a hand-over
// post that the failed wait could not take must not linger for the next contender.
void WithdrawWaiter(ooCriticalSectionMD* cs) {
    // With A owning and B and C waiting the count is 2. A's leave makes it 1 and posts; if B then
    // withdraws it becomes 0, and the post stays for C. Only a result of -1 means that nobody is
    // left to take it.
    if (__atomic_sub_fetch(&cs->fLockCount, 1, __ATOMIC_ACQ_REL) != -1) return;
    while (sem_trywait(cs->fSemaphore) == 0) {
    }
}

}  // namespace

extern "C" void ooCriticalSection_Init(ooCriticalSectionMD* cs, const char* name) {
    cs->fLockCount = -1;
    cs->fEnterCount = 0;
    cs->fOwningThread = 0;
    cs->fRetAddr = 0;
    cs->fSemaphore = nullptr;
    cs->fNext = nullptr;
    cs->fPrev = nullptr;
    cs->fName = name;
    sem_init(&cs->fSemaphoreData, 0, 0);
    cs->fSemaphore = &cs->fSemaphoreData;
    // Joins the list last, so a dump that walks it finds the fields already set.
    CriticalSectionListAppend(cs);
}

extern "C" int ooCriticalSection_Release(ooCriticalSectionMD* cs) {
    CriticalSectionListUnlink(cs);
    // No thread may still be blocked on the section here: destroying a semaphore that has waiters
    // is undefined.
    if (cs->fSemaphore != nullptr) sem_destroy(cs->fSemaphore);
    int status = sem_init(&cs->fSemaphoreData, 0, 0);
    cs->fSemaphore = &cs->fSemaphoreData;
    return status;
}

// Must stay out of line: inlined, the return address would be that of the enclosing function's
// caller, not of the code that entered.
extern "C" __attribute__((noinline)) void ooCriticalSection_Enter(ooCriticalSectionMD* cs) {
    EnterRecording(cs, CallerAddress(__builtin_return_address(0)));
}

extern "C" void ooCriticalSection_EnterEx(ooCriticalSectionMD* cs, uint32_t pc) {
    EnterRecording(cs, pc);
}

bool ooCriticalSection_TryEnter(ooCriticalSectionMD* cs) {
    uint32_t id = ooThread_LinuxID();
    int32_t free = -1;
    // Swaps -1 for 0 instead of adding 1, so a failed attempt leaves no count behind that the
    // owner's leave would take for a waiter.
    if (__atomic_compare_exchange_n(&cs->fLockCount, &free, 0, false, __ATOMIC_ACQUIRE,
                                    __ATOMIC_RELAXED)) {
        cs->fEnterCount = 1;
        cs->fOwningThread = id;
        cs->fRetAddr = CallerAddress(__builtin_return_address(0));
        return true;
    }
    if (cs->fOwningThread != id) return false;
    __atomic_add_fetch(&cs->fLockCount, 1, __ATOMIC_ACQUIRE);
    cs->fEnterCount++;
    return true;
}

extern "C" void ooCriticalSection_Leave(ooCriticalSectionMD* cs) {
    // The caller must own the section, as nothing checks it. An inner leave lowers both counts and
    // never posts, even when others wait.
    if (--cs->fEnterCount > 0) {
        __atomic_sub_fetch(&cs->fLockCount, 1, __ATOMIC_RELEASE);
        return;
    }
    // Cleared before the count drops: afterwards another thread may already have stored its id,
    // and a late clear would erase it.
    cs->fOwningThread = 0;
    if (__atomic_sub_fetch(&cs->fLockCount, 1, __ATOMIC_RELEASE) >= 0) {
        ooCriticalSection_Signal(cs);
    }
}

extern "C" void ooCriticalSection_Wait(ooCriticalSectionMD* cs) {
    ooObject* monitored = MonitorObjectOf(cs);
    bool contentionEvents = monitored != nullptr && JVMPIMonitorContentionEnabled();
    if (contentionEvents) JVMPIPostMonitorContendedEnter(monitored);
    if (cs->fSemaphore == nullptr) ReportBadSection(cs);

    ooThread* thread = ooThread_Current();
    int depth = 0;
    if (thread != nullptr) {
        // Every MustComplete level is given up before blocking, and the depth is kept so that the
        // same number can be restored. A thread without a record has none to give up and keeps
        // depth 0.
        depth = ooThread_LeaveMCCompletely();
        thread->fNeedCSec = cs;
    }
    int failure = WaitForHandOver(cs);
    if (thread != nullptr) thread->fNeedCSec = nullptr;
    if (failure == 0) {
        // The owner fields are set before MustComplete is taken again, so the section already
        // shows its new owner if that step blocks.
        cs->fEnterCount = 1;
        cs->fOwningThread = ooThread_LinuxID();
        cs->fRetAddr = 0;
        if (depth > 0) EnterMCMultipleReacquiring(depth, cs);
    } else {
        // The count is withdrawn and the MustComplete depth restored before the error is raised,
        // so the section no longer counts this thread.
        WithdrawWaiter(cs);
        if (depth > 0) ooThread_EnterMCMultiple(depth);
        ThrowInternalError("ooCriticalSection_Wait");
    }
    if (contentionEvents) JVMPIPostMonitorContendedEntered(monitored);
}

extern "C" int ooCriticalSection_Signal(ooCriticalSectionMD* cs) {
    ooObject* monitored = MonitorObjectOf(cs);
    if (monitored != nullptr && JVMPIMonitorContentionEnabled()) {
        // Posted ahead of the semaphore, so the exit event precedes the wake-up it belongs to.
        JVMPIPostMonitorContendedExit(monitored);
    }
    if (cs->fSemaphore == nullptr) ReportBadSection(cs);
    return sem_post(cs->fSemaphore);
}

extern "C" int ooCriticalSection_Yield(void) {
    struct timespec pause = {0, 200};
    // A signal can end the sleep early with -1; the remaining time is dropped, which a spin loop
    // can tolerate because it tests its condition again.
    return nanosleep(&pause, nullptr);
}
