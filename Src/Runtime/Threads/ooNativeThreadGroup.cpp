/*
 * Stores the child groups and threads of a thread group in growable arrays on the native heap. One
 * lock, shared by all lists, is held for the whole of each add and remove. Initialize has to come
 * first, because AutoLock does nothing while the lock is null. Failed allocations surface as a
 * capacity of 0 or a false result from add.
 */
#include "Runtime/Threads/ooNativeThreadGroup.h"

#include <cstring>
#include <new>

#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

constexpr int32_t kGrowth = 20;
ooCriticalSection* sGroupLock;

// A cleared array of the native heap, or null when none can be had (the list then reports
// that it cannot grow).
ooObject** NewArray(int32_t capacity) {
    uint32_t bytes = static_cast<uint32_t>(capacity) * sizeof(ooObject*);
    void* array = SafeNativeAlloc(bytes);
    if (array != nullptr) std::memset(array, 0, bytes);
    return static_cast<ooObject**>(array);
}

}  // namespace

void ooNativeThreadGroup::Initialize() {
    if (sGroupLock != nullptr) return;
    void* memory = SafeNativeAlloc(sizeof(ooCriticalSection));
    if (memory != nullptr) sGroupLock = new (memory) ooCriticalSection("ThreadGroup::Lock");
}

void InitThreadGroupLock() { ooNativeThreadGroup::Initialize(); }

ooNativeThreadGroup::AutoLock::AutoLock() {
    if (sGroupLock != nullptr) sGroupLock->Enter();
}

ooNativeThreadGroup::AutoLock::~AutoLock() {
    if (sGroupLock != nullptr) sGroupLock->Leave();
}

ooNativeThreadGroup::List::List()
    : fArray(NewArray(kGrowth)),
      fCapacity(fArray != nullptr ? kGrowth : 0),
      fCount(0) {}

ooNativeThreadGroup::List::~List() { NativeFree(fArray); }

bool ooNativeThreadGroup::List::add(ooObject* object) {
    AutoLock lock;
    if (fCount == fCapacity) {
        // Keeps the byte size within int32_t: the largest capacity, 536870911, takes 2147483644
        // bytes at 4 each.
        if (fCapacity > INT32_MAX / 4 - kGrowth) return false;
        int32_t capacity = fCapacity + kGrowth;
        // The old array is freed only after the copy, so a failed growth leaves the list
        // unchanged.
        ooObject** grown = NewArray(capacity);
        if (grown == nullptr) return false;
        if (fCount > 0) std::memcpy(grown, fArray, static_cast<size_t>(fCount) * sizeof(ooObject*));
        NativeFree(fArray);
        fArray = grown;
        fCapacity = capacity;
    }
    fArray[fCount++] = object;
    return true;
}

void ooNativeThreadGroup::List::remove(ooObject* object) {
    AutoLock lock;
    for (int32_t i = 0; i < fCount; i++) {
        if (fArray[i] != object) continue;
        // Closes the gap and keeps the order: removing B from A, B, C moves one entry. Only the
        // first match goes; duplicates stay.
        std::memmove(&fArray[i], &fArray[i + 1], static_cast<size_t>(fCount - i - 1) * sizeof(ooObject*));
        fCount--;
        return;
    }
}
