// Test heaps and a full consistency check of a heap's structures against a shadow model
// of the blocks the test holds.
#ifndef HEAP_TEST_SUPPORT_H
#define HEAP_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooMemory.h"

// Whether a caught throw is what the allocator throws when memory runs out: the
// preallocated OutOfMemoryError, or, while the VM's exceptions do not exist (as in these
// tests), the class name as text.
inline bool IsOutOfMemoryThrow(const char* tag, const void* value) {
    if (tag == nullptr || value == nullptr) return false;
    ooObject* error = GetPreallocatedOutOfMemoryError();
    if (error != nullptr) return std::strcmp(tag, kThrowTagObject) == 0 && value == error;
    return std::strcmp(tag, kThrowTagConstText) == 0 &&
           std::strcmp(static_cast<const char*>(value), "java/lang/OutOfMemoryError") == 0;
}

// A heap record outside the VM's own heaps (no collection triggers reach it). Its locks
// leave the process-wide list of sections before the record goes: an ending VM thread
// walks that list.
struct RawDelete {
    void operator()(ooMemory* heap) const {
        ooCriticalSection_Release(&heap->fAllocLock);
        ooCriticalSection_Release(&heap->fMMrefLock);
        ::operator delete(heap);
    }
};
struct TestHeap {
    // Raw storage: the record is made by ooMemory::Init, never by a constructor.
    std::unique_ptr<ooMemory, RawDelete> fRecord;
    TestHeap(uint32_t growth, uint32_t initial, uint32_t maximum, bool collected);
    ooMemory* operator->() { return fRecord.get(); }
    ooMemory* get() { return fRecord.get(); }
};

// The blocks a test holds: header address -> block size and kind.
struct ShadowBlock {
    uint32_t fSize;
    uint32_t fKind;
};
typedef std::map<uint32_t*, ShadowBlock> Shadow;

// Walks every region and checks: the blocks tile each region exactly; every large block's
// boundary tag repeats its size; sub-heaps end with their sentinel and tag; no two free
// large blocks are neighbours; the free tree holds exactly the free large blocks, in size
// order with consistent parent links; the size lists hold exactly the free small blocks
// (besides the sub-heap cursor and 4-byte rests); the allocated blocks are exactly the
// shadow's; fUsed and fRawBytes add up.
::testing::AssertionResult HeapIsConsistent(ooMemory* heap, const Shadow& shadow);

// Sets up the system heap once for the whole test program.
void EnsureMemorySystem();
// Makes the VM's heaps anew from the option record (after resetting its size fields to
// the given values); returns InitHeaps' result.
int MakeHeaps(uint32_t heapInitial = 0, uint32_t heapMaximum = 0, uint32_t nativeInitial = 0,
              uint32_t nativeMaximum = 0);

#endif  // HEAP_TEST_SUPPORT_H
