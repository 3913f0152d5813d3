/*
 * Keeps growable arrays of object pointers, with add and remove on every list serialised by one
 * process-wide lock. Initialize has to run first for that, since the guard does nothing while the
 * lock pointer is null.
 */
#include "Runtime/ooNativeThreadGroup.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/ooLifeCycleServices.h"

namespace {

constexpr int32_t kGrowth = 20;
ooCriticalSection* sGroupLock;

}  // namespace

void ooNativeThreadGroup::Initialize() {
    if (sGroupLock != nullptr) return;
    void* memory = std::malloc(sizeof(ooCriticalSection));
    if (memory != nullptr) sGroupLock = new (memory) ooCriticalSection("ThreadGroup::Lock");
}

void InitThreadGroupLock() { ooNativeThreadGroup::Initialize(); }

ooNativeThreadGroup::AutoLock::AutoLock() {
    if (sGroupLock != nullptr) sGroupLock->Enter();
}

ooNativeThreadGroup::AutoLock::~AutoLock() {
    if (sGroupLock != nullptr) sGroupLock->Leave();
}

// fCapacity is computed from fArray, so the class must declare fArray first. If calloc fails,
// capacity 0 makes the first add try again with 20 slots.
ooNativeThreadGroup::List::List()
    : fArray(static_cast<ooObject**>(std::calloc(kGrowth, sizeof(ooObject*)))),
      fCapacity(fArray != nullptr ? kGrowth : 0),
      fCount(0) {}

ooNativeThreadGroup::List::~List() { std::free(fArray); }

bool ooNativeThreadGroup::List::add(ooObject* object) {
    AutoLock lock;
    if (fCount == fCapacity) {
        size_t capacity = static_cast<size_t>(fCapacity) + kGrowth;
        ooObject** grown = static_cast<ooObject**>(std::calloc(capacity, sizeof(ooObject*)));
        // On failure the old array, count and capacity are unchanged.
        if (grown == nullptr) return false;
        if (fCount > 0) std::memcpy(grown, fArray, static_cast<size_t>(fCount) * sizeof(ooObject*));
        std::free(fArray);
        fArray = grown;
        fCapacity = static_cast<int32_t>(capacity);
    }
    fArray[fCount++] = object;
    return true;
}

void ooNativeThreadGroup::List::remove(ooObject* object) {
    AutoLock lock;
    for (int32_t i = 0; i < fCount; i++) {
        if (fArray[i] != object) continue;
        // Closes the gap and keeps the order: removing index 1 of 4 moves two pointers. Only the
        // first match goes, so an object added twice stays once.
        std::memmove(&fArray[i], &fArray[i + 1], static_cast<size_t>(fCount - i - 1) * sizeof(ooObject*));
        fCount--;
        return;
    }
}
