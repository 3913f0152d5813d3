// The VM's recursive, named lock.
//
// An atomic contention word decides the uncontended enter and leave without a system
// call; contended threads block on a POSIX semaphore inside the record and are handed the
// section directly by the leaving owner. Every initialised section is on one global list
// so that dumps can show who owns what. A thread that blocks on a section first gives up
// its MustComplete lock, so a stop-the-world never waits for a thread waiting for a lock.
//
// The interpreter inlines the fast path and compiled code enters through
// ooCriticalSection_EnterEx, so the layout and meaning of every field are fixed.
#ifndef OO_CRITICAL_SECTION_H
#define OO_CRITICAL_SECTION_H

#include <semaphore.h>

#include <cstddef>
#include <cstdint>

// The section record (48 bytes). A zero-filled record has a null fSemaphore, which marks
// it as never initialised.
struct ooCriticalSectionMD {
    // -1 when free; every enter adds 1 and every leave subtracts 1, and a thread that must
    // block is counted before it blocks. After the owner's last leave, 0 or more means
    // somebody waits.
    volatile int32_t fLockCount;
    int32_t fEnterCount;              // recursion depth of the owner, 0 when free
    volatile uint32_t fOwningThread;  // ooThread_LinuxID of the owner, 0 when free
    // Address recorded at the outermost enter: the caller of ooCriticalSection_Enter, the
    // value given to ooCriticalSection_EnterEx, -1 for a Java monitor taken by the
    // interpreter, or 0 after a blocking acquisition that no enter completed.
    uint32_t fRetAddr;
    sem_t* fSemaphore;  // points at fSemaphoreData; null for a never-initialised section
    sem_t fSemaphoreData;
    const char* fName;  // owned by the caller; never copied or freed
    ooCriticalSectionMD* fNext;
    ooCriticalSectionMD* fPrev;
};
static_assert(sizeof(sem_t) == 16, "the semaphore occupies 16 bytes");
static_assert(offsetof(ooCriticalSectionMD, fLockCount) == 0, "published offset");
static_assert(offsetof(ooCriticalSectionMD, fEnterCount) == 4, "published offset");
static_assert(offsetof(ooCriticalSectionMD, fOwningThread) == 8, "published offset");
static_assert(offsetof(ooCriticalSectionMD, fRetAddr) == 12, "published offset");
static_assert(offsetof(ooCriticalSectionMD, fSemaphore) == 16, "semaphore pointer");
static_assert(offsetof(ooCriticalSectionMD, fSemaphoreData) == 20, "semaphore data");
static_assert(offsetof(ooCriticalSectionMD, fName) == 36, "published offset");
static_assert(offsetof(ooCriticalSectionMD, fNext) == 40, "published offset");
static_assert(offsetof(ooCriticalSectionMD, fPrev) == 44, "published offset");
static_assert(sizeof(ooCriticalSectionMD) == 48, "a critical section is 48 bytes");

// Caller addresses are recorded in fRetAddr (published in the key table).
#define ooCRITICALSECTION_RETADDR 1

// The value of fRetAddr for a monitor taken by the interpreter ("locked from Java").
constexpr uint32_t kRetAddrFromJava = 0xFFFFFFFFu;

extern "C" {
void ooCriticalSection_Init(ooCriticalSectionMD* cs, const char* name);
// Takes the section off the global list and gives it a fresh semaphore; counters, owner
// and name stay. Returns the status of re-initialising the semaphore.
int ooCriticalSection_Release(ooCriticalSectionMD* cs);
void ooCriticalSection_Enter(ooCriticalSectionMD* cs);
void ooCriticalSection_Leave(ooCriticalSectionMD* cs);
// The blocking slow path of Enter: called after the caller's increment of fLockCount found
// the section owned by another thread; returns with the caller as owner at depth 1.
void ooCriticalSection_Wait(ooCriticalSectionMD* cs);
// The slow path of Leave: wakes one waiter. Returns the semaphore post status.
int ooCriticalSection_Signal(ooCriticalSectionMD* cs);
// Sleeps 200 nanoseconds; for spin loops. Returns the sleep status.
int ooCriticalSection_Yield(void);
}

// Enter that records pc instead of the caller's address (compiled code's monitor enter).
extern "C" void ooCriticalSection_EnterEx(ooCriticalSectionMD* cs, uint32_t pc);
// Enters only when that needs no waiting (the section is free or the caller owns it).
bool ooCriticalSection_TryEnter(ooCriticalSectionMD* cs);

// The class form: constructed and destroyed through the C interface.
class ooCriticalSection : public ooCriticalSectionMD {
public:
    explicit ooCriticalSection(const char* name) { ooCriticalSection_Init(this, name); }
    ~ooCriticalSection() { ooCriticalSection_Release(this); }
    ooCriticalSection(const ooCriticalSection&) = delete;
    ooCriticalSection& operator=(const ooCriticalSection&) = delete;

    void Enter() { ooCriticalSection_Enter(this); }
    void Leave() { ooCriticalSection_Leave(this); }
};
static_assert(sizeof(ooCriticalSection) == 48, "the class adds nothing to the record");

// The oldest initialised section of the list every section joins (ooCriticalSectionList.h),
// for lock dumps outside the thread system; walk it with fNext under the thread-queue lock.
ooCriticalSectionMD* CriticalSectionListHead();

#endif  // OO_CRITICAL_SECTION_H
