// Thread dumps: the thread section (names, OS identities and Java stacks), the waiter
// section (the locked monitors and the threads in monitor waits) and the lock section
// (every owned critical section with its owner and the code that took it).
#include "Runtime/Dumps/ooThreadDump.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/LifeCycle/ooVarne.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooCriticalSectionList.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

const char kShortRule[] = "------------------------------------------------------------\n";
const char kDoubleRule[] =
    "===============================================================================\n";

void Put(ooOutputStream* out, const char* text) { out->Write(text, static_cast<int>(std::strlen(text))); }

// Thread dumps show service threads only when they stand for an attached native thread.
bool Shown(ooThread* thread) { return !thread->fIsSystem || thread->fIsThreadTracker; }

// A VM string as text; the unsafe variant reads the record's own name word only.
const char* Text(ooObject* string) {
    // Null stands both for a missing string and for one whose text StringUTF8 does not give, so
    // callers test the result before printing it.
    const char* text = string != nullptr ? StringUTF8(string) : nullptr;
    return text;
}

// The Java name wins and fNativeName is the fallback. The result can still be null when neither is
// set, which is why callers print an empty string in that case.
const char* NameOf(ooThread* thread, bool unsafe) {
    const char* name = Text(unsafe ? thread->fName : ooJThread::GetName(thread));
    if (name == nullptr) name = thread->fNativeName;
    return name;
}

const char* ThreadClassName(ooObject* object) { return object != nullptr ? ooObject_ClassName(object) : "<none>"; }

// The text after a lock's owner that says where it was taken.
void CallerText(uint32_t address, char* text, size_t size) {
    // Starting from an empty text lets the caller append the result unconditionally: a lock with
    // no recorded address simply gets no suffix.
    text[0] = 0;
    if (address == 0) return;
    if (address == 0xFFFFFFFFu) {
        std::snprintf(text, size, " locked from Java");
        return;
    }
    Dl_info info;
    // dladdr answers 0 when no loaded object contains the address, so only the bare number can be
    // shown.
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0) {
        std::snprintf(text, size, " PC:0x%08X", address);
        return;
    }
    const char* symbol = info.dli_sname != nullptr ? info.dli_sname : "<unknown>";
    const char* file = info.dli_fname != nullptr ? info.dli_fname : "";
    uint32_t start = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(info.dli_saddr));
    // The symbol start is 0 when the object is known but no symbol matches; then, as for an exact
    // hit, no distance is printed. Otherwise the smaller address is subtracted from the larger, so
    // the unsigned difference cannot wrap: address 0x08001234 with start 0x08001200 prints
    // "+0x34".
    if (start != 0 && start != address) {
        bool above = address > start;
        std::snprintf(text, size, " PC:0x%08X[%s%c0x%0X:%s]", address, symbol, above ? '+' : '-',
                      above ? address - start : start - address, file);
    } else {
        std::snprintf(text, size, " PC:0x%08X[%s:%s]", address, symbol, file);
    }
}

// A profiler agent may ask to hear of every dump: data dump and data reset requests.
void PostDumpEvents() {
    if (!JVMPIEventsEnabled()) return;
    JVMPIPostEvent(44);
    JVMPIPostEvent(45);
}

}  // namespace

// The longest result is 31 characters (4 for "pid:", 11 for a negative ten-digit number, 8 for "
// OSID:0x", 8 hex digits), so kOSThreadTextSize leaves room for the terminator. Returning the
// buffer lets callers use the call directly as a Printf argument.
const char* DescribeOSThread(ooThread* thread, char* buffer, size_t size) {
    std::snprintf(buffer, size, "pid:%d OSID:0x%08X", thread->fPID, thread->fCSECThreadID);
    return buffer;
}

// The safe variant needs the caller to have a thread record and checks that before it suspends
// anything, so the early return leaves no thread stopped. The unsafe variant walks the same queue
// while the threads keep running.
void DumpThreadStackInfo(ooOutputStream* out, bool unsafe) {
    if (!unsafe) {
        if (ooThread_Current() == nullptr) {
            Put(out, "Illegal call into ooJThread::DumpThreadStackInfo() from non java thread.\n");
            return;
        }
        ooJThread::SuspendAll(false, false);
    }
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) {
        if (!Shown(thread)) continue;
        const char* name = NameOf(thread, unsafe);
        char os[kOSThreadTextSize];
        out->Printf("%s [%s]", name != nullptr ? name : "", DescribeOSThread(thread, os, sizeof os));
        if (unsafe) out->Printf(" [mc:%d]", thread->fMCCounter);
        if (thread->fNeedCSec != nullptr) {
            out->Printf(" [blocked on:0x%08X]", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(thread->fNeedCSec)));
        }
        Put(out, kDumpRule);
        out->Printf("--- Java Stack for %s:\n", name != nullptr ? name : "");
        ooPlatform_x86::StackTraceIterator frames(thread);
        frames.PrintStackTrace(out);
        Put(out, kShortRule);
    }
    // Takes the same arguments as the SuspendAll above. The loop has no early exit, so a safe dump
    // that stopped the world also restarts it.
    if (!unsafe) ooJThread::ResumeAll(false, false);
}

// Locked monitors come first, then the wait queue. The safe variant holds the thread-queue lock
// across both, so queue links and wait objects stay put while they are printed.
void DumpWaiters(ooOutputStream* out, bool unsafe) {
    if (!unsafe) ooJThread::LockThreadQueue();
    ooMonitor::Dump(out, unsafe);
    // Read once before the walk, so all waits are measured against the same moment: a wait begun
    // at 1000 with now at 3500 prints 2500 ms.
    int64_t now = PlatformCurrentTimeMillis();
    bool any = false;
    ooThread* head = ooJThread::WaitQueue();
    for (ooThread* thread = head; thread != nullptr; thread = thread->fWaitQueue_next) {
        ooObject* object = thread->fWaitObject;
        // A queue entry without a wait object is skipped and does not count as a waiter, so
        // "Nobody is waiting" can appear even though the queue has entries.
        if (object != nullptr) {
            const char* name = Text(thread->fName);
            out->Printf("[%s] (%s) is waiting for 0x%08X (%s) for %d ms\n", name != nullptr ? name : "<noname>",
                        ThreadClassName(thread->fJavaThread), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)),
                        ooObject_ClassName(object), static_cast<int>(now - thread->fWaitStart));
            any = true;
        }
        // Tested after the entry has been printed, so a queue A, B that links back to A shows both
        // once, then the error, and the walk ends instead of repeating.
        if (thread->fWaitQueue_next == thread || thread->fWaitQueue_next == head) {
            Put(out, "ERROR circular entry in wait queue\n");
            break;
        }
    }
    if (!any) Put(out, "Nobody is waiting\n");
    Put(out, kDoubleRule);
    if (!unsafe) ooJThread::UnlockThreadQueue();
}

void DumpLocks(ooOutputStream* out, bool unsafe) {
    if (!unsafe) ooJThread::LockThreadQueue();
    Put(out, kDoubleRule);
    ooCriticalSectionMD* head = CriticalSectionListHead();
    for (ooCriticalSectionMD* cs = head; cs != nullptr; cs = cs->fNext) {
        // The owner is copied once, so the test, the record lookup and the printed id agree even
        // if the section changes hands during an unsafe dump.
        uint32_t ownerId = cs->fOwningThread;
        if (ownerId != 0) {
            char caller[300];
            CallerText(cs->fRetAddr, caller, sizeof caller);
            // The unlocked lookup keeps the unsafe variant free of locks, since the thread that
            // holds them may never release them.
            ooThread* owner =
                unsafe ? ooJThread::FindByLinuxIDUnlocked(ownerId) : ooJThread::FindByLinuxID(ownerId);
            ooObject* object = nullptr;
            // Sections that belong to Java monitors all carry the same name, so the object's
            // address and class are shown instead. When no object is found, the text falls back to
            // the section name.
            if (cs->fName != nullptr && std::strcmp(cs->fName, kMonitorSectionName) == 0) object = MonitorObjectOf(cs);
            uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cs));
            char what[200];
            if (object != nullptr) {
                std::snprintf(what, sizeof what, "0x%08X:%s", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)),
                              ooObject_ClassName(object));
            } else {
                std::snprintf(what, sizeof what, "%s", cs->fName != nullptr ? cs->fName : "");
            }
            // An owner without a thread record is identified by its OS id alone.
            if (owner != nullptr) {
                const char* name = Text(owner->fName);
                char os[kOSThreadTextSize];
                out->Printf("0x%08X [%s:%d:%d] is owned by (%s:0x%08X %s)%s\n", address, what, cs->fLockCount,
                            cs->fEnterCount, name != nullptr ? name : "", ownerId,
                            DescribeOSThread(owner, os, sizeof os), caller);
            } else {
                out->Printf("0x%08X [%s:%d:%d] is owned by (OSID:0x%08X)%s\n", address, what, cs->fLockCount,
                            cs->fEnterCount, ownerId, caller);
            }
        }
        // The same guard as in the waiter section: a link to itself or to the head ends the walk
        // after the current section is printed.
        if (cs->fNext == cs || cs->fNext == head) {
            Put(out, "ERROR circular entry in wait queue\n");
            break;
        }
    }
    Put(out, kDoubleRule);
    if (!unsafe) ooJThread::UnlockThreadQueue();
}

void DumpThreads(ooOutputStream* out, bool unsafe) {
    if (unsafe) {
        DumpThreadsUnsafe(out);
    } else {
        DumpThreadsSafe(out);
    }
}

void DumpThreadsSafe(ooOutputStream* out) {
    if (!IsVMRunning()) return;
    // Attaching comes first because the stack section refuses a caller without a thread record.
    // The result is remembered so that the tracker is ended only when this call obtained one.
    bool attached = ooThread_NewTrackerThread() != nullptr;
    // Lock order: the heap's allocation lock (it guards the monitor cache), then the
    // thread-queue lock; the stacks are read with the world stopped.
    ooMonitor::Lock();
    // The waiter and lock sections take this lock again themselves, so it has to be re-entrant.
    // Holding it here keeps the thread list unchanged from one section to the next.
    ooJThread::LockThreadQueue();
    DumpThreadStackInfo(out, false);
    DumpWaiters(out, false);
    DumpLocks(out, false);
    ooJThread::UnlockThreadQueue();
    ooMonitor::Unlock();
    out->Flush();
    // Posted only after both locks are released, so an agent's handler does not run with them
    // held. The tracker record is kept until after this call.
    PostDumpEvents();
    if (attached) ooThread_TerminateThreadTracker();
}

// No attach is needed here, because the unsafe stack section never asks for the current thread.
void DumpThreadsUnsafe(ooOutputStream* out) {
    if (!IsVMRunning()) return;
    DumpThreadStackInfo(out, true);
    DumpWaiters(out, true);
    DumpLocks(out, true);
    out->Flush();
    PostDumpEvents();
}

// Under the thread-queue lock: a thread that ends while the list is written would free
// its record under the walk.
void ListThreads(ooOutputStream* out) {
    // Counts only the threads that are shown, so numbers have no gaps: three shown threads are
    // numbered 0, 1 and 2, and the total reads 3.
    int count = 0;
    ooJThread::LockThreadQueue();
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) {
        if (!Shown(thread)) continue;
        const char* name = Text(thread->fName);
        char os[kOSThreadTextSize];
        out->Printf("%d: [%s] %s\n", count++, DescribeOSThread(thread, os, sizeof os), name != nullptr ? name : "");
    }
    ooJThread::UnlockThreadQueue();
    out->Printf("total threads: %d\n", count);
    Put(out, "==========================================================\n");
}

void DumpAllThreads(FILE* file) {
    // The stream writes to the descriptor and not through the FILE, so text still buffered there
    // must go out first or it would appear after the dump.
    std::fflush(file);
    ooFileOutputStream out(fileno(file));
    DumpThreads(&out, false);
    out.SetFD(-1);  // the descriptor stays the caller's
}

extern "C" void ooThread_DumpThreadStackInfo(void) {
    std::fflush(stdout);
    ooFileOutputStream out(1);
    DumpThreadsSafe(&out);
}

// Runs without attaching, locking or suspending, which suits a crash or signal path where waiting
// for a lock could hang.
extern "C" void ooThread_DumpThreadStackInfoUnsafe(void) {
    std::fflush(stdout);
    ooFileOutputStream out(1);
    DumpThreadsUnsafe(&out);
}

void WriteDumpRule(ooOutputStream* out) {
    Put(out, kDumpRule);
    out->Flush();
}

void WriteDumpHeading(ooOutputStream* out, const char* text) {
    WriteDumpRule(out);
    Put(out, text);
    WriteDumpRule(out);
}

void PrintBanner(int width, const char* text) {
    char rule[80];
    // The array holds 80 bytes, so 79 rule characters plus the terminator is the most that fits.
    if (width > 79) width = 79;
    std::memset(rule, '=', static_cast<size_t>(width));
    rule[width] = '\0';
    std::printf("%s\n%s\n%s\n", rule, text, rule);
}

void PrintUnsafeDumpWarning() {
    PrintBanner(73, "VARNE_DUMPUNSAFE enabled! If VM process is active this may cause crashes!");
}

void DumpWaitersToStdout(bool unsafe) {
    std::fflush(stdout);
    ooFileOutputStream out(1);
    DumpWaiters(&out, unsafe);
}

void CopyCurrentThreadName(char* buffer, size_t size) {
    // With no room even for a terminator, the buffer is left untouched.
    if (size == 0) return;
    ooThread* thread = ooThread_Current();
    const char* name = thread != nullptr ? Text(thread->fName) : nullptr;
    // The name is looked for in three steps: the record's Java name, its native name, then
    // "system", which also covers a thread without a record.
    if (name == nullptr && thread != nullptr) name = thread->fNativeName;
    if (name == nullptr) name = "system";
    std::snprintf(buffer, size, "%s", name);
}
