// The heap record's set-up and the small helpers shared by carving and freeing.
#include "Memory/Heap/ooMemory.h"

#include <cstring>

ooMemory* gSystemHeap;
ooMemory* gObjectHeap;
ooMemory* gNativeHeap;
ooMemory* gCodeCopyHeap;
bool gSmallHeapDisabled;
bool gHeapFreesDisabled;
bool gGenerationalActive;

void ooMemory::Init(uint32_t growIncrement, uint32_t initialSize, bool collected) {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    ooCriticalSection_Init(&fAllocLock, "Memory::AllocLock");
    ooCriticalSection_Init(&fMMrefLock, "Memory::fMMrefLock");
    fLock = &fAllocLock;
    fGrowIncrement = growIncrement;
    fInitialSize = initialSize;
    fGCAllowed = collected;
    fMaxSize = 0x4000000;
    fGCDisableCount = 1;
    fMarkParity = 1;
    fFirstDirtyCard = -1;
}

void ooMemory::SetBoundaryTag(uint32_t* block, uint32_t size) {
    block[size / 4 - 1] = size;
}

// Cuts a request from the front of a free large block that is no longer in the tree; a
// rest of kMinSplitRest bytes or more becomes a free block of its own.
uint32_t* ooMemory::SplitLarge(uint32_t* block, uint32_t request) {
    uint32_t size = HeaderSize(*block);
    if (size - request >= kMinSplitRest) {
        uint32_t* rest = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + request);
        *rest = size - request;
        SetBoundaryTag(rest, size - request);
        FreeTreeInsert(rest);
        size = request;
    }
    *block = size;
    SetBoundaryTag(block, size);
    return block;
}
