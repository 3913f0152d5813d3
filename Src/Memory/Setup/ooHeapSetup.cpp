// InitMemorySystem and InitHeaps: the system heap, then the object, native and code-copy
// heaps sized by -Xms, -Xmx, -Xnms and -Xnmx or by the embedder's regions.
#include "Memory/Setup/ooHeapSetup.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooGCHandOff.h"
#include "Memory/Collector/ooYoungGeneration.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Objects/ooObjectPrintfSupport.h"
#include "Memory/Heap/ooPurgeProcs.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "Runtime/Utilities/ooKeyTableHeader.h"
#include "varne.h"

namespace {

// Creates the VM's heaps in two stages. The first builds the system heap's record in this static
// storage, as there is no heap yet to allocate it from. The second takes the records of the other
// heaps and the mark stack out of the system heap, so it fails to work unless the first has run.
// Embedder regions only take part if they are registered before the second stage, where their
// sizes replace those from the options. The results are published through globals, and the object
// and native heaps share the system heap's lock.
alignas(ooMemory) unsigned char sSystemHeapStorage[sizeof(ooMemory)];

// Borrows the embedder's array: only the pointer is kept, so the array must stay valid until
// InitHeaps has threaded its regions.
struct RegionList {
    const VarneHeapRegion* fRegions;
    int fCount;
};
RegionList sObjectRegions;
RegionList sNativeRegions;

// The part of a region that can hold blocks: aligned to 4 bytes at both ends, and small
// enough that its one free block fits a header.
bool UsableRegion(const VarneHeapRegion& region, uint8_t** start, uint32_t* size) {
    // Rounds the start up and the length down. Address 0x1003 with 5000 bytes gives start 0x1004,
    // one byte lost, and 4999 rounded down to 4996 usable bytes.
    uintptr_t from = (reinterpret_cast<uintptr_t>(region.address) + 3) & ~uintptr_t(3);
    uint32_t lost = static_cast<uint32_t>(from - reinterpret_cast<uintptr_t>(region.address));
    if (region.address == nullptr || region.size < lost + 4096) return false;
    uint32_t usable = (region.size - lost) & ~3u;
    if (usable > 0x1FFFF000u) usable = 0x1FFFF000u;
    *start = reinterpret_cast<uint8_t*>(from);
    *size = usable;
    return true;
}

// Counts what ThreadEmbedderRegion will add to fHeapSize for the same list, which is 8 bytes less
// than each usable region. The sum is kept in 64 bits because several large regions together can
// pass 32 bits before the cap applies.
uint32_t SumOfRegions(const RegionList& list) {
    uint64_t sum = 0;
    for (int i = 0; i < list.fCount; i++) {
        uint8_t* start;
        uint32_t size;
        if (UsableRegion(list.fRegions[i], &start, &size)) sum += size - 8;
    }
    return sum > kLargestHeap ? kLargestHeap : static_cast<uint32_t>(sum);
}

void ThreadRegions(ooMemory* heap, const RegionList& list) {
    for (int i = 0; i < list.fCount; i++) {
        uint8_t* start;
        uint32_t size;
        // Skips by the same test as SumOfRegions, so a rejected region adds neither memory nor
        // size.
        if (!UsableRegion(list.fRegions[i], &start, &size)) {
            std::printf("Ignoring heap region at 0x%08X of %u bytes: it holds less than 4096 bytes.\n",
                        static_cast<unsigned>(reinterpret_cast<uintptr_t>(list.fRegions[i].address)),
                        static_cast<unsigned>(list.fRegions[i].size));
            continue;
        }
        ThreadEmbedderRegion(heap, start, size);
    }
}

// Clamps to the range from kSmallestHeap to kLargestHeap. Zero would be raised as well, so callers
// deal with an option that was not given before they call this.
uint32_t InitialSizeOption(uint32_t value) {
    if (value < kSmallestHeap) {
        std::printf("The specified initial heap size is too small - using %d bytes.\n", kSmallestHeap);
        return kSmallestHeap;
    }
    if (value > kLargestHeap) {
        std::printf("The specified initial heap size is too large - using %d bytes.\n", kLargestHeap);
        return kLargestHeap;
    }
    return value;
}

// Checks the upper bound only; the lower one comes from the callers, which compare the maximum
// with the initial size.
uint32_t TooLargeMaximum(uint32_t value) {
    if (value <= kLargestHeap) return value;
    std::printf("The specified maximum heap size is too large - using %d bytes.\n", kLargestHeap);
    return kLargestHeap;
}

// The option record keeps -Xss as it was given; thread creation takes the checked value
// as its default stack size.
void CheckStackSize() {
    uint32_t size = gCmdLineArgs.fStackSize;
    // Zero passes through unchanged and without a message.
    if (size != 0 && size < kSmallestThreadStack) {
        std::printf("The specified default thread stack size is too small - using %d bytes.\n",
                    kSmallestThreadStack);
        size = kSmallestThreadStack;
    }
    SetDefaultStackSize(size);
}

void SizeNativeHeap(uint32_t* initial, uint32_t* maximum) {
    *initial = gCmdLineArgs.fNativeHeapInitial;
    *maximum = gCmdLineArgs.fNativeHeapMaximum;
    // A zero in either size is kept, since InitHeaps reads it as a request for no separate native
    // heap.
    if (*initial != 0) *initial = InitialSizeOption(*initial);
    if (*maximum != 0) {
        if (*maximum < *initial) {
            std::printf("The specified maximum heap size -Xnmx must be greater than the initial heap size - "
                        "using %d bytes).\n", static_cast<int>(*initial));
            *maximum = *initial;
        }
        *maximum = TooLargeMaximum(*maximum);
    }
}

void SizeObjectHeap(uint32_t* initial, uint32_t* maximum) {
    *initial = gCmdLineArgs.fHeapInitial ? InitialSizeOption(gCmdLineArgs.fHeapInitial) : kDefaultHeapInitial;
    *maximum = gCmdLineArgs.fHeapMaximum ? gCmdLineArgs.fHeapMaximum : kDefaultHeapMaximum;
    // The default replaces a maximum below the initial size, but may itself be too small. With an
    // initial size of 0x8000000 and a maximum of 0x1000000, the maximum first becomes 0x4000000
    // and the last step then raises it to 0x8000000.
    if (*maximum < *initial) {
        std::printf("The specified maximum heap size -Xmx must be greater than the initial heap size - "
                    "using %d bytes).\n", kDefaultHeapMaximum);
        std::printf("The default initial and maximum heap sizes are %d and %d bytes.\n", kDefaultHeapInitial,
                    kDefaultHeapMaximum);
        *maximum = kDefaultHeapMaximum;
    }
    *maximum = TooLargeMaximum(*maximum);
    if (*initial > *maximum) *maximum = *initial;
}

// Returns raw memory with no constructor run, or null when the system heap is full; the caller
// must call Init before using any field.
ooMemory* NewHeapRecord() {
    void* record = gSystemHeap->TryAllocRaw(sizeof(ooMemory));
    return static_cast<ooMemory*>(record);
}

ooMemory* MakeNativeHeap(uint32_t initial, uint32_t maximum) {
    ooMemory* heap = NewHeapRecord();
    if (heap == nullptr) return nullptr;
    // With regions the size parameters go unused: the maximum becomes exactly what was threaded,
    // so it can only be read after ThreadRegions.
    if (sNativeRegions.fCount > 0) {
        heap->Init(0, 0, true);
        heap->fHasInitialRegion = 1;
        ThreadRegions(heap, sNativeRegions);
        heap->fMaxSize = heap->fHeapSize;
    } else {
        heap->Init(0x100000, 0x100000, false);
        heap->fInitialSize = initial;
        heap->fMaxSize = maximum;
    }
    return heap;
}

// Leaves the initial and maximum sizes to InitHeaps, which sets them for both branches before it
// marks the heap ready.
ooMemory* MakeObjectHeap() {
    ooMemory* heap = NewHeapRecord();
    if (heap == nullptr) return nullptr;
    if (sObjectRegions.fCount > 0) {
        heap->Init(0, 0, true);
        heap->fHasInitialRegion = 1;
        // Published before its regions are threaded, so that they get their bitmap
        // blocks and card tables.
        gObjectHeap = heap;
        ThreadRegions(heap, sObjectRegions);
    } else {
        heap->Init(0x100000, 0x100000, true);
    }
    return heap;
}

bool MakeMarkStack(ooMemory* heap) {
    void* stack = gSystemHeap->TryAllocRaw(kMarkStackEntries * sizeof(ooObject*));
    if (stack == nullptr) return false;
    heap->fMarkStackCapacity = kMarkStackEntries;
    heap->fMarkStackBase = static_cast<ooObject**>(stack);
    heap->fMarkStackTop = heap->fMarkStackBase;
    // The limit lies 16 entries before the real end, at entry 4080 of 4096, so a few slots remain
    // beyond it.
    heap->fMarkStackLimit = heap->fMarkStackBase + kMarkStackEntries - 16;
    return true;
}

}  // namespace

// Needs a 4-byte aligned address and a size that is a multiple of 4, as UsableRegion delivers,
// because the end words are found by dividing by 4. The new region goes to the front of fHeapList,
// so the last one threaded is the first in the list.
void ThreadEmbedderRegion(ooMemory* heap, void* address, uint32_t size) {
    HeapRegion* region = static_cast<HeapRegion*>(address);
    uint32_t* words = static_cast<uint32_t*>(address);
    region->fNext = heap->fHeapList;
    heap->fHeapList = region;
    heap->fHeapSize += size - 8;
    region->fSize = size - 8;
    region->fZeroTag = 0;
    // Lays out one free block with its size at both ends and a zero word after it. For 4096 bytes,
    // the block starts at offset 12 with size 4076, repeats the size at offset 4084, and ends at
    // offset 4088, where the zero is written.
    words[3] = size - 20;
    words[(size - 12) / 4] = size - 20;
    words[(size - 8) / 4] = 0;
    // The comparison works only if the object heap is already published; other heaps just widen
    // their address bounds here.
    if (heap == gObjectHeap) {
        heap->RegisterRegionSpan(region, size - 8);
    } else {
        uint8_t* low = static_cast<uint8_t*>(address);
        if (heap->fLowAddress == nullptr || low < heap->fLowAddress) heap->fLowAddress = low;
        if (low + size > heap->fHighAddress) heap->fHighAddress = low + size;
    }
    heap->FreeTreeInsert(words + 3);
}

void ForgetEmbedderRegions() {
    sObjectRegions = RegionList{nullptr, 0};
    sNativeRegions = RegionList{nullptr, 0};
}

// Replaces any earlier list. A count of zero or less, or a null array, leaves the list empty, and
// InitHeaps then goes by the options. The result is 0 in each case.
extern "C" int VarneInitHeaps(int count, const VarneHeapRegion* regions) {
    sObjectRegions = RegionList{count > 0 ? regions : nullptr, count > 0 && regions ? count : 0};
    return 0;
}

extern "C" int VarneInitNativeHeaps(int count, const VarneHeapRegion* regions) {
    sNativeRegions = RegionList{count > 0 ? regions : nullptr, count > 0 && regions ? count : 0};
    return 0;
}

// A repeated call sets up the purger lock and the semaphores again but keeps the existing system
// heap.
bool InitMemorySystem() {
    InitPurgerLock();
    InitCollectorSemaphores();
    // The system heap and its lock are made once per process: its lock is on the global
    // list of sections and must not be cleared under it.
    if (gSystemHeap != nullptr) return true;
    gSystemHeap = reinterpret_cast<ooMemory*>(sSystemHeapStorage);
    gSystemHeap->Init(kSystemHeapSize, kSystemHeapSize, false);
    gSystemHeap->fReady = 1;
    return true;
}

// Returns 1 on success and 0 as soon as a heap record or the mark stack cannot be allocated; what
// was made before that point stays in place.
int InitHeaps() {
    CheckStackSize();
    uint32_t nativeInitial, nativeMaximum, initial, maximum;
    SizeNativeHeap(&nativeInitial, &nativeMaximum);
    SizeObjectHeap(&initial, &maximum);
    gSmallHeapDisabled = gCmdLineArgs.fDisableSmallHeap;
    int32_t divisor = gCmdLineArgs.fGCFreeSpaceDivisor;
    // A divisor outside 1 to 9 is stored as 0.
    if (divisor < 1 || divisor > 9) divisor = 0;
    // Regions override the options, so a native heap can come about even when its options are
    // zero.
    if (sObjectRegions.fCount > 0) initial = maximum = SumOfRegions(sObjectRegions);
    if (sNativeRegions.fCount > 0) nativeInitial = nativeMaximum = SumOfRegions(sNativeRegions);

    gNativeHeap = nullptr;
    if (nativeInitial != 0 && nativeMaximum != 0) {
        gNativeHeap = MakeNativeHeap(nativeInitial, nativeMaximum);
        if (gNativeHeap == nullptr) return 0;
    }
    gObjectHeap = MakeObjectHeap();
    if (gObjectHeap == nullptr) return 0;
    // Readers of memory images reach the object heap's record through the key table.
    VMKeyTable.fWords[kKeyWordObjectHeap] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(gObjectHeap));
    // Without a native heap of its own, native allocation shares the object heap, and both globals
    // then name one record. This must follow MakeObjectHeap.
    if (gNativeHeap == nullptr) gNativeHeap = gObjectHeap;
    // One lock serves the system, object and native heaps.
    gObjectHeap->fLock = gSystemHeap->fLock;
    gNativeHeap->fLock = gSystemHeap->fLock;
    if (!MakeMarkStack(gObjectHeap)) return 0;
    ReadGCStressSetting();
    InstallGenerationalSupport();

    gObjectHeap->fInitialSize = initial;
    gObjectHeap->fMaxSize = maximum;
    // A tenth of the maximum: 67108864 gives 6710886. The product is taken in 64 bits because the
    // largest maximum times 10 does not fit in 32.
    gObjectHeap->fSoftRefThreshold = static_cast<uint32_t>(uint64_t(maximum) * 10 / 100);
    gObjectHeap->fFreeDivisor = static_cast<uint32_t>(divisor);
    gObjectHeap->fCompact = gCmdLineArgs.fCompactGC;
    gObjectHeap->fCompactAggressive = gCmdLineArgs.fCompactGCAggressive;
    gObjectHeap->fCompactRatio = gCmdLineArgs.fCompactRatio;
    // Set only after the sizes, lock and mark stack are in place.
    gObjectHeap->fReady = 1;
    gNativeHeap->fReady = 1;
    gHeapFreesDisabled = false;

    gCodeCopyHeap = NewHeapRecord();
    if (gCodeCopyHeap == nullptr) return 0;
    gCodeCopyHeap->Init(kCodeCopyHeapSize, kCodeCopyHeapSize, false);
    gCodeCopyHeap->fReady = 1;

    if (gCmdLineArgs.fCompactGC) {
        // The table is built by placement new in memory from NativeAlloc, so it cannot be released
        // with a plain delete.
        void* table = NativeAlloc(sizeof(ooMemory::ForwardRefTable));
        gObjectHeap->fForwardRefs = new (table) ooMemory::ForwardRefTable(ForwardTableSizeFromEnvironment());
    }
    PrepareGCLog(gObjectHeap);
    InstallObjectPrintfSupport();
    return 1;
}

// Sets the flag that InitHeaps clears, so running the set-up again turns frees back on.
void DisableHeapFrees() { gHeapFreesDisabled = true; }

// Leaves *size untouched when it returns false.
bool ObjectHeapMaxSize(uint32_t* size) {
    if (gObjectHeap == nullptr) return false;
    *size = gObjectHeap->fMaxSize;
    return true;
}
