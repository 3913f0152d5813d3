/*
 * Builds two critical sections on demand and publishes them through one atomic state word. The
 * creating thread stores both pointers before it releases the ready state, so a thread that reads
 * that state with acquire also sees the pointers. Enter and Leave index the table without checking
 * the state, so a successful create call must come first.
 */
#include "Numeric/Decimal/ooNumericLocks.h"

#include <sched.h>

#include <new>

#include "Numeric/Decimal/ooNumericMemory.h"
#include "Runtime/Threads/ooCriticalSection.h"

namespace {

// 0: no locks, 1: one thread is creating them, 2: ready.
enum : int { kAbsent = 0, kCreating = 1, kReady = 2 };
int sState = kAbsent;
ooCriticalSection* sLocks[2] = {nullptr, nullptr};
const char* const kNames[2] = {"Numeric::FreeListLock", "Numeric::P5SLock"};

ooCriticalSection* NewLock(const char* name) {
    void* memory = ooNumericAlloc(sizeof(ooCriticalSection));
    if (memory == nullptr) return nullptr;
    return new (memory) ooCriticalSection(name);
}

void DeleteLock(ooCriticalSection* lock) {
    if (lock == nullptr) return;
    // Placement new built the object, so the destructor is called by hand before the block returns
    // to its allocator.
    lock->~ooCriticalSection();
    ooNumericFree(lock);
}

}  // namespace

bool ooNumericLocks_Create() {
    for (;;) {
        int state = __atomic_load_n(&sState, __ATOMIC_ACQUIRE);
        if (state == kReady) return true;
        int expected = kAbsent;
        // Just one thread can turn 0 into 1 and leave the loop. The others yield and read again:
        // they find 2, or 0 after a failed allocation, and then one of them tries the creation
        // itself.
        if (state == kAbsent &&
            __atomic_compare_exchange_n(&sState, &expected, kCreating, false, __ATOMIC_ACQ_REL,
                                        __ATOMIC_ACQUIRE)) {
            break;
        }
        sched_yield();  // another thread is creating them
    }
    ooCriticalSection* freeList = NewLock(kNames[kFreeListLock]);
    ooCriticalSection* powers = NewLock(kNames[kPowersOfFiveLock]);
    if (freeList == nullptr || powers == nullptr) {
        DeleteLock(freeList);
        DeleteLock(powers);
        __atomic_store_n(&sState, kAbsent, __ATOMIC_RELEASE);
        return false;
    }
    sLocks[kFreeListLock] = freeList;
    sLocks[kPowersOfFiveLock] = powers;
    __atomic_store_n(&sState, kReady, __ATOMIC_RELEASE);
    return true;
}

void ooNumericLocks_Enter(ooNumericLock lock) { sLocks[lock]->Enter(); }

void ooNumericLocks_Leave(ooNumericLock lock) { sLocks[lock]->Leave(); }

void ooNumericLocks_Delete() {
    if (__atomic_load_n(&sState, __ATOMIC_ACQUIRE) != kReady) return;
    DeleteLock(sLocks[kFreeListLock]);
    DeleteLock(sLocks[kPowersOfFiveLock]);
    sLocks[kFreeListLock] = sLocks[kPowersOfFiveLock] = nullptr;
    __atomic_store_n(&sState, kAbsent, __ATOMIC_RELEASE);
}
