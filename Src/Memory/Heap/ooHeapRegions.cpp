// Regions of system memory, the object-start bitmap and the card tables' address span.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooSystemMemory.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

const uint32_t kCardSpanShift = 12;  // one card word for every 4096 bytes of span

uint32_t CardTableBytes(uint32_t span) { return (span >> kCardSpanShift) * 4 + 4; }

void MakeExecutable(void* start, uint32_t size) {
    uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t from = reinterpret_cast<uintptr_t>(start) & ~(page - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(start) + size + page - 1) & ~(page - 1);
    mprotect(reinterpret_cast<void*>(from), to - from, PROT_READ | PROT_WRITE | PROT_EXEC);
}

// Copies an old card table into a new one based at a lower or equal address.
void CopyCards(uint32_t* to, const uint32_t* from, uint32_t fromWords, uint32_t shiftWords) {
    if (from) std::memcpy(to + shiftWords, from, fromWords * 4);
}

}  // namespace

HeapRegion* ooMemory::AllocRegion(uint32_t size) {
    if (size < 32 || size > kMaxBlockSize || fHeapSize > fMaxSize || size > fMaxSize - fHeapSize) {
        return nullptr;
    }
    // N + 8 bytes: one word links the chunk into the chain of system blocks, the region
    // follows and ends with its 0 word. The heap carves its blocks from the region itself,
    // so the address sanitizer sees one allocation and checks only the region's bounds
    // (Runtime/Utilities/ooSanitizer.h).
    void** chunk = static_cast<void**>(SystemChunkAlloc(size + 8));
    if (chunk == nullptr) return nullptr;
    HeapRegion* region = reinterpret_cast<HeapRegion*>(chunk + 1);
    if (fExecutable) MakeExecutable(region, size + 4);
    if (fGCAllowed && !RegisterRegionSpan(region, size)) {
        SystemChunkFree(chunk);
        return nullptr;
    }
    if (!fGCAllowed) {
        uint8_t* low = reinterpret_cast<uint8_t*>(region);
        uint8_t* high = low + size + 4;
        if (fLowAddress == nullptr || low < fLowAddress) fLowAddress = low;
        if (high > fHighAddress) fHighAddress = high;
    }
    LinkSystemBlock(chunk);
    return region;
}

uint32_t* ooMemory::FormatRegion(HeapRegion* region, uint32_t size) {
    region->fNext = fHeapList;
    fHeapList = region;
    region->fSize = size;
    region->fZeroTag = 0;
    uint32_t* block = region->Blocks();
    *block = size - 12;
    SetBoundaryTag(block, size - 12);
    *region->End() = 0;
    fHeapSize += size;
    return block;
}

// For a collected heap: the region's bitmap block, the widened address span and, with
// generational collection configured, card tables that cover the new span. Nothing
// changes when any of it cannot be had.
//
// The span's ends are kept on 4096-byte boundaries: a card word covers 4096 bytes from the
// base, so only a base that moves by whole card words lets the old cards be copied over
// unchanged.
bool ooMemory::RegisterRegionSpan(HeapRegion* region, uint32_t size) {
    uint8_t* low = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(region) & ~uintptr_t(4095));
    uint64_t end = (uint64_t(reinterpret_cast<uintptr_t>(region)) + size + 4 + 4095) & ~uint64_t(4095);
    uint8_t* high = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(end > 0xFFFFF000u ? 0xFFFFF000u : end));
    uint8_t* newLow = (fLowAddress == nullptr || low < fLowAddress) ? low : fLowAddress;
    uint8_t* newHigh = high > fHighAddress ? high : fHighAddress;
    bool generational = gCmdLineArgs.fGenerationalGC;

    uint32_t* older = nullptr;
    uint32_t* newer = nullptr;
    uint32_t cardBytes = 0;
    if (generational) {
        uint32_t span = static_cast<uint32_t>(newHigh - newLow);
        cardBytes = CardTableBytes(span);
        if (cardBytes + 8 > kMaxBlockSize) return false;
        older = static_cast<uint32_t*>(gSystemHeap->TryAllocRaw(cardBytes));
        newer = older ? static_cast<uint32_t*>(gSystemHeap->TryAllocRaw(cardBytes)) : nullptr;
        if (newer == nullptr) {
            gSystemHeap->Free(older);
            return false;
        }
        std::memset(older, 0, cardBytes);
        std::memset(newer, 0, cardBytes);
    }
    uint32_t mapBytes = size / 32 + 1;
    Block* map = static_cast<Block*>(gSystemHeap->TryAllocRaw(size / 32 + 25));
    if (map == nullptr) {
        if (older) gSystemHeap->Free(older);
        if (newer) gSystemHeap->Free(newer);
        return false;
    }
    map->fStart = reinterpret_cast<uint8_t*>(region->Blocks());
    map->fEnd = map->fStart + size;
    map->fMinWord = UINT32_MAX;  // nothing set yet
    map->fMaxWord = 0;
    map->fObjectMap = reinterpret_cast<uint32_t*>(map + 1);
    std::memset(map->fObjectMap, 0, mapBytes);
    map->fNext = fHblocks;
    fHblocks = map;

    if (generational) {
        uint32_t shiftWords = fLowAddress ? static_cast<uint32_t>(fLowAddress - newLow) >> kCardSpanShift : 0;
        uint32_t oldWords = fLowAddress ? CardTableBytes(static_cast<uint32_t>(fHighAddress - fLowAddress)) / 4 : 0;
        CopyCards(older, fOlderCardTable, oldWords, shiftWords);
        CopyCards(newer, fNewerCardTable, oldWords, shiftWords);
        if (fOlderCardTable) gSystemHeap->Free(fOlderCardTable);
        if (fNewerCardTable) gSystemHeap->Free(fNewerCardTable);
        fOlderCardTable = older;
        fNewerCardTable = newer;
        if (fFirstDirtyCard != -1) {
            fFirstDirtyCard += shiftWords;
            fLastDirtyCard += shiftWords;
        }
    }
    fLowAddress = newLow;
    fHighAddress = newHigh;
    return true;
}

bool ooMemory::Contains(const void* p) {
    if (p == nullptr) return false;
    const uint8_t* address = static_cast<const uint8_t*>(p);
    for (HeapRegion* region = fHeapList; region; region = region->fNext) {
        const uint8_t* start = reinterpret_cast<const uint8_t*>(region->Blocks());
        const uint8_t* end = reinterpret_cast<const uint8_t*>(region->End());
        if (address >= start && address < end) return true;
    }
    return false;
}

ooMemory::Block* ooMemory::FindBlockFor(const void* p) {
    const uint8_t* address = static_cast<const uint8_t*>(p);
    for (Block* map = fHblocks; map; map = map->fNext) {
        if (address >= map->fStart && address < map->fEnd) {
            fLastBitmapBlock = map;
            return map;
        }
    }
    return nullptr;
}

bool ooMemory::IsObject(const void* p) {
    if (p == nullptr || (reinterpret_cast<uintptr_t>(p) & 3) != 0) return false;
    if (fHblocks == nullptr) return Contains(p);
    Block* map = BlockFor(p);
    if (map == nullptr) return false;
    if (!map->BitIsSet(p)) return false;
    uint32_t header = *HeaderOf(const_cast<void*>(p));
    if (HeaderIsObject(header)) return true;
    std::printf("FAKE OBJECT POINTER : 0x%08X\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)));
    return false;
}

// The card of a new young object in the newer card table, widening the dirty range.
void ooMemory::MarkCard(uint32_t* header) {
    if (fNewerCardTable == nullptr) return;
    uint32_t offset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(PayloadOf(header)) - fLowAddress);
    int32_t word = static_cast<int32_t>(offset >> 12);
    fNewerCardTable[word] |= 1u << ((offset >> 7) & 31);
    if (fFirstDirtyCard == -1 || word < fFirstDirtyCard) fFirstDirtyCard = word;
    if (word > fLastDirtyCard) fLastDirtyCard = word;
}
