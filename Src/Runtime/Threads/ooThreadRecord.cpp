/*
 * Builds thread records, ties them to the threads that run on them and takes them apart again. A
 * record is allocated, initialised, and then given its ids, stack bounds and lock-owner identity;
 * BindRecordToCallingThread does this last part for a thread that already runs. The current record
 * is held both in a thread-local variable and under a thread-specific key, and SetCurrentThread
 * keeps the two equal. Teardown leaves the critical sections that the thread still owns.
 */
#include "Runtime/Threads/ooThreadRecord.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Native/Threads/ooJavaThreadObjects.h"
#include "Runtime/Platform/ooBoardSupport.h"
#include "Runtime/Threads/ooCriticalSectionList.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "Runtime/Threads/ooThreadingModel.h"

namespace {

pthread_key_t sCurrentThreadKey;
pthread_once_t sKeyOnce = PTHREAD_ONCE_INIT;
volatile bool sKeyReady;
uint32_t sThreadSerial;
// The default stack size once known: -Xss (checked by the heap set-up), else the board's
// first non-zero answer. 0 while neither gave one.
uint32_t sDefaultStackSize;

void CreateKey() {
    // No destructor: a record is freed by its own thread, never by the key.
    sKeyReady = pthread_key_create(&sCurrentThreadKey, nullptr) == 0;
}

int32_t GetTid() {
    long id = syscall(SYS_gettid);
    return static_cast<int32_t>(id);
}

}  // namespace

__thread ooThread* tCurrentThread;

extern "C" ooThread* ooThread_Current(void) { return tCurrentThread; }

extern "C" __attribute__((noinline)) ooThread* GetCurrentThread(void) { return ooThread_Current(); }

// Prefers the Java name, then the native name, and never returns null: a thread without a record,
// or without either name, is called "system".
extern "C" const char* ooThread_CurrentName(void) {
    ooThread* thread = ooThread_Current();
    if (thread == nullptr) return "system";
    if (thread->fName != nullptr) {
        if (const char* text = StringUTF8(thread->fName)) return text;
    }
    return thread->fNativeName != nullptr ? thread->fNativeName : "system";
}

void SetCurrentThread(ooThread* thread) {
    // The key is created by whichever thread gets here first. If that fails, the thread-local
    // variable still works and CurrentThreadFromKey returns null.
    pthread_once(&sKeyOnce, CreateKey);
    if (sKeyReady) pthread_setspecific(sCurrentThreadKey, thread);
    tCurrentThread = thread;
}

extern "C" ooThread* CurrentThreadFromKey(void) {
    if (!sKeyReady) return nullptr;
    return static_cast<ooThread*>(pthread_getspecific(sCurrentThreadKey));
}

ooThread* AllocThreadRecord() {
    // Records live on the native heap; they are freed only by the thread that owns them
    // (attached records are kept for reuse). The null-returning form serves an attaching
    // native thread too, which has no catch record yet.
    void* block = SafeNativeAlloc(sizeof(ooThread));
    if (block != nullptr) std::memset(block, 0, sizeof(ooThread));
    return static_cast<ooThread*>(block);
}

void FreeThreadRecord(ooThread* thread) { NativeFree(thread); }

void InitThreadRecord(ooThread* thread) {
    // Wipes everything, so this must come before ids, stack bounds or semaphores are stored in the
    // record.
    std::memset(thread, 0, sizeof *thread);
    // Points into the record itself, so a record must not be copied or moved once it is
    // initialised.
    thread->fMCLock = &thread->fMCLockData;
    thread->fWaitStart = 0;
    thread->fWaitCount = 0;
    thread->fWaitTime = -1;
    thread->fMCEnabled = 1;
    ooCriticalSection_Init(&thread->fMCLockData, "Thread::MustComplete");
    thread->fJNIFunctions = JNIFunctionTable();
    thread->fBlockedSocket = -1;
}

void InitThreadSemaphores(ooThread* thread) {
    ooSemaphore_Init(&thread->fWakeupSemaphore, 0, 1);
    ooSemaphore_Init(&thread->fResumeSemaphore, 0, 1);
}

void DestroyThreadSemaphores(ooThread* thread) {
    ooSemaphore_Destroy(&thread->fWakeupSemaphore);
    ooSemaphore_Destroy(&thread->fResumeSemaphore);
}

// The first number given out is 1. The addition is atomic, so creating threads need no lock to get
// different numbers.
uint32_t NextThreadNumber() { return __atomic_add_fetch(&sThreadSerial, 1, __ATOMIC_RELAXED); }

uint32_t GetDefaultStackSize() {
    if (sDefaultStackSize != 0) return sDefaultStackSize;
    BSP* bsp = CurrentBSP();
    if (bsp != nullptr && bsp->GetDefaultStackSize != nullptr) {
        int size = bsp->GetDefaultStackSize(bsp);
        if (size > 0) {
            sDefaultStackSize = static_cast<uint32_t>(size);
            return sDefaultStackSize;
        }
    }
    // Not stored, so the board is asked again next time.
    return kFallbackStackSize;
}

void SetDefaultStackSize(uint32_t size) { sDefaultStackSize = size; }

// For example, 0 becomes 16384 and 20000 becomes 20480, which is five pages.
uint32_t NormalizeStackSize(int32_t requested) {
    uint32_t size = requested == -1 ? GetDefaultStackSize() : static_cast<uint32_t>(requested);
    // Negative sizes other than -1 and values too small both become the minimum.
    if (requested < -1 || size < kMinimumStackSize) size = kMinimumStackSize;
    // The cap is itself a whole number of pages, so rounding up cannot pass it and the result
    // still fits a signed 32-bit value.
    if (size > 0x7FFFF000u) size = 0x7FFFF000u;
    return (size + 4095u) & ~4095u;
}

int32_t CurrentOSThreadId() { return UsesProcessPerThread() ? getpid() : GetTid(); }

void RecordOSIds(ooThread* thread) {
    thread->fPID = CurrentOSThreadId();
    thread->fThreadId = thread->fPID;
    thread->fPThread = pthread_self();
}

// With 149504 usable bytes the full 51200 are reserved. With 40000, the 23616 left after the Java
// room exceed half the stack and are used; with 20000 only 3616 would be left, so half, 10000, is
// taken.
uint32_t OutOfStackReserve(uint32_t usableBytes) {
    if (usableBytes >= kOutOfStackReserve + kSmallStackJavaRoom) return kOutOfStackReserve;
    uint32_t half = usableBytes / 2;
    uint32_t rest = usableBytes > kSmallStackJavaRoom ? usableBytes - kSmallStackJavaRoom : 0;
    return rest > half ? rest : half;
}

void RecordStackBounds(ooThread* thread) {
    void* address = nullptr;
    size_t size = 0;
    size_t guard = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstack(&attributes, &address, &size);
        pthread_attr_getguardsize(&attributes, &guard);
        pthread_attr_destroy(&attributes);
    }
    // The address of a local stands in for the stack top when the system cannot report the stack.
    uint32_t local = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&local));
    if (thread->fStackSize == 0) thread->fStackSize = size != 0 ? size : GetDefaultStackSize();
    thread->fStackTop = address != nullptr
                            ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) + size)
                            : local;
    // The guard pages cannot be used, so the limit lies above them. A 153600-byte stack with a
    // 4096-byte guard has its limit 149504 bytes below the top and its out-of-stack limit 98304
    // below.
    uint32_t usable = thread->fStackSize - static_cast<uint32_t>(guard);
    thread->fStackLimit = thread->fStackTop - usable;
    thread->fOutOfStackLimit = thread->fStackLimit + OutOfStackReserve(usable);
}

void BindRecordToCallingThread(ooThread* thread) {
    RecordOSIds(thread);
    SetCurrentThread(thread);
    // Cleared so that RecordStackBounds takes the real size of this stack rather than keep an
    // earlier one.
    thread->fStackSize = 0;
    RecordStackBounds(thread);
    thread->fCSECThreadID = ooThread_LinuxID();
}

void TearDownThreadRecord(ooThread* thread) {
    if (!thread->fIsMain) {
        thread->fMCEnabled = 0;
        ooCriticalSection_Release(thread->fMCLock);
    }
    uint32_t id = thread->fCSECThreadID;
    EnterThreadQueueLock();
    ooCriticalSectionMD* queueLock = ThreadQueueLock();
    ooCriticalSectionMD* head = CriticalSectionListHead();
    for (ooCriticalSectionMD* cs = head; cs != nullptr; cs = cs->fNext) {
        // A section linked to itself or back to the head would make this walk endless while the
        // queue lock is held.
        if (cs->fNext == cs || (cs->fNext != nullptr && cs->fNext == head)) {
            std::printf("ERROR CIRCULAR ENTRY IN WAIT QUEUE.\n");
            break;
        }
        // The queue lock protects the list being walked and is left after the loop; the record's
        // own lock was dealt with above.
        if (cs == queueLock || cs == thread->fMCLock) continue;
        // A section entered several times needs one leave for each entry. An id of 0 matches
        // nothing, so unowned sections are not left by mistake.
        while (id != 0 && cs->fOwningThread == id && cs->fEnterCount > 0) {
            ooCriticalSection_Leave(cs);
        }
    }
    LeaveThreadQueueLock();
}

ooObject* ooJThread::GetName(ooThread* thread) {
    // Read afresh from the Java object, so a renamed thread shows its new name; without an object
    // the last stored name is returned.
    if (thread->fJavaThread != nullptr) thread->fName = JavaThread_Name(thread->fJavaThread);
    return thread->fName;
}

void ooJThread::Kill(ooThread* thread) {
    if (thread->fPThread != 0) pthread_kill(thread->fPThread, SIGKILL);
}
