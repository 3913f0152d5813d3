// The native heap's API: VM records and buffers, embedders' blocks and zlib's state.
#include "Memory/Heap/ooNativeHeap.h"

#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooMemory.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// Before the heaps exist, blocks come from system memory (see ooMemory::AllocRaw).
ooMemory* NativeHeap() { return gNativeHeap; }

void* AllocOnNativeHeap(uint32_t size) {
    ooMemory* heap = NativeHeap();
    return heap != nullptr ? heap->AllocRaw(size) : AllocEarlyRaw(size);
}

}  // namespace

namespace {

// Whether p is an allocated raw block of the heap; the heap lock is held.
bool IsRawBlockOfLocked(ooMemory* heap, const void* p) {
    if ((reinterpret_cast<uintptr_t>(p) & 3) != 0) return false;
    const uint8_t* payload = static_cast<const uint8_t*>(p);
    for (HeapRegion* region = heap->fHeapList; region; region = region->fNext) {
        const uint8_t* start = reinterpret_cast<const uint8_t*>(region->Blocks());
        const uint8_t* end = reinterpret_cast<const uint8_t*>(region->End());
        if (payload < start + 4 || payload >= end) continue;
        const uint32_t* header = HeaderOf(const_cast<void*>(p));
        uint32_t size = HeaderSize(*header);
        // The heap's own blocks look raw too: a sub-heap's end sentinel (no raw block is
        // smaller than 12 bytes) and the free blocks held in a thread's allocation cache.
        if (HeaderKind(*header) != kBlockRaw || (*header & kBlockPinned) != 0 || size < 12 ||
            size > static_cast<uint32_t>(end - payload) + 4) {
            return false;
        }
        // A large block's boundary tag repeats its size; small blocks have none.
        return (SmallListsOn() && size <= kSmallBlockMax) || header[size / 4 - 1] == size;
    }
    return false;
}

}  // namespace

bool IsNativeHeapBlock(const void* p) {
    ooMemory* heap = NativeHeap();
    if (heap == nullptr || !heap->fReady) return false;
    return heap->WithLock([heap, p] { return IsRawBlockOfLocked(heap, p); });
}

int FreeRawBlockOf(ooMemory* heap, void* p) {
    if (p == nullptr || heap == nullptr || !heap->fReady || gHeapFreesDisabled) return 0;
    // Checked and freed under one hold of the lock.
    return heap->WithLock([heap, p] {
        if (!IsRawBlockOfLocked(heap, p)) return -1;
        heap->FreeLocked(p);
        return 0;
    });
}

void* TryAllocRawOrEarly(ooMemory* heap, uint32_t size) {
    if (heap != nullptr && heap->fReady) return heap->TryAllocRaw(size);
    return TryAllocEarlyRaw(size);
}

extern "C" void* VarneAlloc(uint32_t size) { return AllocOnNativeHeap(size); }

extern "C" int VarneFree(void* p) { return FreeRawBlockOf(NativeHeap(), p); }

void* NativeAlloc(uint32_t size) {
    void* block;
    do {
        block = AllocOnNativeHeap(size);
    } while (block == nullptr);
    return block;
}

void NativeFree(void* p) {
    if (p != nullptr) VarneFree(p);
}

void* NativeAllocBuffer(uint32_t size) { return NativeAlloc(size); }

void NativeFreeBuffer(void* p) { NativeFree(p); }

void* SafeNativeAlloc(uint32_t size) {
    // A thread without a record has no catch record that could receive the road's throw.
    if (ooThread_Current() == nullptr) return TryAllocRawOrEarly(NativeHeap(), size);
    void* volatile result = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) result = AllocOnNativeHeap(size);
    PopInterpreterTryFrame(&record);
    return result;
}

uint32_t NativeBlockSize(const void* payload) {
    ooMemory* heap = NativeHeap();
    if (heap == nullptr) return 0;
    return heap->BlockSizeOf(payload);
}

void* ZlibAlloc(uint32_t size) { return VarneAlloc(size); }

void ZlibFree(void* p) { VarneFree(p); }

void* ZlibAllocHook(void*, unsigned items, unsigned size) {
    uint64_t bytes = uint64_t(items) * size;
    if (bytes > 0xFFFFFFFFu) return nullptr;
    return SafeNativeAlloc(static_cast<uint32_t>(bytes));
}

void ZlibFreeHook(void*, void* address) { NativeFree(address); }
