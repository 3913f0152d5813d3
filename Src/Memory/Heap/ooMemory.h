// The heap record: one instance for the object heap, the native heap, the system heap and
// the code-copy heap (and the compiler's code heap).
//
// A heap is a list of regions of system memory. Every block in a region carries a header
// word (ooBlockHeader.h); blocks outside sub-heaps also carry a copy of their size in their
// last word (the boundary tag), so that a block being freed finds and merges its free
// neighbours. Free large blocks sit in a splay tree ordered by size; free small blocks
// (8 to 48 bytes) in eleven size lists fed by 16 KB sub-heaps.
//
// Every operation on the free structures runs under the heap's lock (fLock); the object,
// native and system heaps share the system heap's lock.
#ifndef OO_MEMORY_H
#define OO_MEMORY_H

#include <cstddef>
#include <cstdint>

#include "Memory/Heap/ooBlockHeader.h"
#include "Runtime/Threads/ooCriticalSection.h"

struct ooObject;
struct ooThread;
class MMPointerTable;
class ooOutputStream;

// A run of system memory added to a heap. Word 1 is the region size N; the blocks start at
// word 3 and take N - 12 bytes, followed by one 0 word.
struct HeapRegion {
    HeapRegion* fNext;
    uint32_t fSize;
    uint32_t fZeroTag;   // stands where a preceding block's boundary tag would be
    uint32_t fFirstBlock[1];

    uint32_t* Blocks() { return fFirstBlock; }
    uint32_t* End() { return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(this) + fSize); }
};
static_assert(offsetof(HeapRegion, fFirstBlock) == 12, "blocks start at word 3");

// What a collection request asks for (RequestGC, CollectGarbage); the bits combine. With
// none set the collection is a young one while the young generation is active, else full.
enum ooGCRequest : int {
    kGCNormal = 0,
    kGCMarkOnly = 0x1,   // mark, clear references and queue finalizable objects; sweep nothing
    kGCCompact = 0x2,    // a full collection whose sweep compacts
    kGCFull = 0x4,       // a full collection
};

// fGCFlags: what the next collection does beyond its request.
enum ooGCFlags : uint32_t {
    kGCFlagClearSoftReferences = 0x1,  // soft references are cleared like weak ones
};

// A free large block's first four words, reused as its node in the free tree.
struct ooFreeBlock {
    uint32_t fSize;        // the header word: the bare block size
    ooFreeBlock* fParent;
    ooFreeBlock* fLeft;    // smaller or equal sizes
    ooFreeBlock* fRight;   // greater or equal sizes
};
static_assert(sizeof(ooFreeBlock) == 16, "tree node is four words");

struct ooMemory {
    // Object-start bitmap of one region of a collected heap: bit (31 - i % 32) of word
    // i / 32 stands for the heap word at fStart + 4 i.
    struct Block {
        uint8_t* fStart;
        uint8_t* fEnd;
        uint32_t fMinWord;
        uint32_t fMaxWord;
        uint32_t* fObjectMap;
        Block* fNext;

        // The bitmap word and bit that stand for the heap word at p.
        uint32_t WordOf(const void* p) const {
            return static_cast<uint32_t>(static_cast<const uint8_t*>(p) - fStart) / 128;
        }
        uint32_t BitOf(const void* p) const {
            return 0x80000000u >> ((static_cast<uint32_t>(static_cast<const uint8_t*>(p) - fStart) / 4) & 31);
        }
        bool BitIsSet(const void* p) const { return (fObjectMap[WordOf(p)] & BitOf(p)) != 0; }
    };
    static_assert(sizeof(Block) == 24, "bitmap block header is six words");

    class ObjectTable;
    class PurgerTable;
    class ForwardRefTable;

    void* fGCLog;
    uint8_t fReady;
    uint8_t fExecutable;
    uint8_t fPad0[2];
    ooCriticalSectionMD* fLock;
    ooCriticalSectionMD fAllocLock;
    ooFreeBlock* fFreeTree;
    uint32_t fGrowIncrement;
    uint32_t fObjectCount;
    uint32_t fClassObjectCount;
    uint32_t fLastReclaimed;
    uint32_t fLastFreedBytes;
    HeapRegion* fHeapList;
    uint32_t* fSmallLists[kSmallListCount];
    uint32_t* fSmallListTails[kSmallListCount];
    uint32_t* fSubHeapCursor;
    uint32_t* fSpareChunks;
    uint32_t* fSpareChunksTail;
    uint32_t* fFreeHint;
    uint32_t fHeapSize;
    uint32_t fUsed;
    uint32_t fInitialSize;
    uint8_t fHasInitialRegion;
    uint8_t fPad1[3];
    uint32_t fMaxSize;
    uint8_t fCompact;
    uint8_t fCompactAggressive;
    uint8_t fPad2[2];
    int32_t fCompactRatio;
    uint8_t fSweeping;
    uint8_t fPad3[3];
    uint8_t* fHighAddress;
    uint8_t* fLowAddress;
    uint32_t fFreeDivisor;
    uint32_t* fOlderCardTable;
    uint32_t* fNewerCardTable;
    int32_t fFirstDirtyCard;
    int32_t fLastDirtyCard;
    uint32_t fGCNumber;
    uint32_t fFreedBytes;
    uint32_t fFinalizeBytes;
    uint32_t fGCDisableCount;
    uint32_t fRawBytes;
    uint32_t fObjectBytesSinceGC;
    uint32_t fYoungBytes;
    uint32_t fHeldBytes;
    ObjectTable* fObjectRefs;
    uint32_t fObjectRefCount;
    PurgerTable* fPurgers;
    uint32_t fPurgerCount;
    ForwardRefTable* fForwardRefs;
    uint32_t fForwardRefCount;
    ooObject* fFinalizableList;
    ooObject* fFinalizeQueue;
    uint32_t fFinalizeCount;
    uint8_t fFinalizing;
    uint8_t fStopFinalizer;
    uint8_t fGCAllowed;
    uint8_t fPad4;
    ooThread* fFinalizerThread;
    ooThread* fGCThread;
    void* fStringClass;
    void* fClassClass;
    uint32_t fMarkStackCapacity;
    ooObject** fMarkStackTop;
    ooObject** fMarkStackLimit;
    ooObject** fMarkStackBase;
    Block* fHblocks;
    ObjectTable* fGlobalRefs;
    uint32_t fGlobalRefCount;
    uint32_t fMarkParity;
    uint32_t fFinalizableCount;
    MMPointerTable* fPointerTable;
    ooCriticalSectionMD fMMrefLock;
    uint32_t fGCResult;
    uint32_t fGCRequest;
    ooObject* fThresholdObject;
    uint32_t fThresholdValue;
    uint32_t fGCFlags;
    uint32_t fSoftRefThreshold;
    // Management counters.
    int64_t fCollectionUsageThreshold;
    int64_t fCollectionUsageThresholdExceeded;
    int64_t fCollectionUsageThresholdCount;
    int64_t fUsageThreshold;
    uint8_t fUsageThresholdExceeded;
    uint8_t fPad5[3];
    int64_t fUsageThresholdCount;
    int64_t fPeakUsage;
    int64_t fUsageAfterLastGC;
    int64_t fNormalGCCount;
    int64_t fNormalGCMillis;
    int64_t fOtherGCCount;
    int64_t fOtherGCMillis;
    void* fNotifier;
    // The bitmap block found last: allocation and freeing mostly stay in one region.
    Block* fLastBitmapBlock;
    // Room for the collector's own state (discovered references and the like).
    uint32_t fReserved[16];

    // ---- Set-up (ooMemory.cpp)
    void Init(uint32_t growIncrement, uint32_t initialSize, bool collected);
    void AllocLock() { ooCriticalSection_Enter(fLock); }
    void AllocUnlock() { ooCriticalSection_Leave(fLock); }

    // ---- Regions (ooHeapRegions.cpp); the heap lock is held.
    HeapRegion* AllocRegion(uint32_t size);
    // Links a region whose memory was obtained (word 0 onwards, N = size) and formats it
    // as one free block, which is returned (not yet in the tree).
    uint32_t* FormatRegion(HeapRegion* region, uint32_t size);
    // Bitmap block, address span and card tables for a region of a collected heap.
    bool RegisterRegionSpan(HeapRegion* region, uint32_t size);
    template <class F>
    auto WithLock(F work) {
        AllocLock();
        auto result = work();
        AllocUnlock();
        return result;
    }
    bool Contains(const void* p);
    bool ContainsLocked(const void* p) { return WithLock([this, p] { return Contains(p); }); }
    bool IsObject(const void* p);
    bool IsObjectLocked(const void* p) { return WithLock([this, p] { return IsObject(p); }); }
    Block* BlockFor(const void* p) {
        const uint8_t* address = static_cast<const uint8_t*>(p);
        Block* last = fLastBitmapBlock;
        if (last != nullptr && address >= last->fStart && address < last->fEnd) return last;
        return FindBlockFor(p);
    }
    Block* FindBlockFor(const void* p);
    // Objects (not raw blocks) are marked at their payload address. The bitmap words are
    // written atomically: threads allocating from their caches set bits without the lock.
    // The search hints are widened under the lock only; a cached block was inside them
    // when it was taken.
    void SetObjectBit(uint32_t* header) {
        Block* map = BlockFor(header + 1);
        if (map == nullptr) return;
        uint32_t word = map->WordOf(header + 1);
        __atomic_fetch_or(&map->fObjectMap[word], map->BitOf(header + 1), __ATOMIC_RELAXED);
    }
    void WidenBitmapHints(uint32_t* header) {
        Block* map = BlockFor(header + 1);
        if (map == nullptr) return;
        uint32_t word = map->WordOf(header + 1);
        if (word < map->fMinWord) map->fMinWord = word;
        if (word > map->fMaxWord) map->fMaxWord = word;
    }
    void ClearObjectBit(uint32_t* header) {
        Block* map = BlockFor(header + 1);
        if (map != nullptr) {
            __atomic_fetch_and(&map->fObjectMap[map->WordOf(header + 1)], ~map->BitOf(header + 1), __ATOMIC_RELAXED);
        }
    }

    // ---- Free tree (ooFreeTree.cpp); the heap lock is held.
    void FreeTreeInsert(uint32_t* block);
    ooFreeBlock* FreeTreeBestFit(uint32_t size);
    void FreeTreeRemove(uint32_t* block);
    uint32_t LargestFreeBlock();
    uint32_t LargestFreeBlockScan();

    // ---- Carving and freeing (ooCarveBlock.cpp, ooHeapFree.cpp).
    uint32_t* CarveBlock(uint32_t blockSize, bool noGrow);
    void Free(void* payload);
    void FreeLocked(void* payload);
    uint32_t BlockSizeOf(const void* payload);

    // ---- Allocation road (ooAllocBlock.cpp).
    void* AllocBlock(ooThread* thread, uint32_t size, uint32_t kind, bool zero, uint32_t classWord);
    // AllocBlock that also, under the same hold of the lock, raises *counter (when given)
    // and links a finalizable object.
    void* AllocBlockCounted(ooThread* thread, uint32_t size, uint32_t kind, bool zero, uint32_t classWord,
                            uint32_t* counter, bool finalizable);
    void* AllocRaw(uint32_t size);
    // A raw block, or null: no collection, no purge, no throw (the heaps' own records).
    void* TryAllocRaw(uint32_t size);
    void* AllocObject(uint32_t size, bool finalizable, uint32_t classWord);
    void* AllocObjectForThread(ooThread* thread, uint32_t size, bool finalizable, uint32_t classWord);
    void* AllocClass(uint32_t size, uint32_t classWord);
    bool ShouldCollect();
    bool ShouldCollectYoung();
    uint32_t RequestGC(int bits);
    // The collector (a later part of the memory manager): the bytes it freed.
    uint32_t CollectGarbage(int bits);
    void SetThresholdNotify(uint32_t value, ooObject* object);
    void SetSoftReferenceThreshold(uint32_t bytes) { fSoftRefThreshold = bytes; }
    void ClearSoftReferences() { fGCFlags |= kGCFlagClearSoftReferences; }

    // ---- Object holds and pointer ids (ooMemoryTables.cpp).
    void AddObjectRef(ooObject* object);
    void RemoveObjectRef(ooObject* object);
    uint32_t PointerToID(void* pointer);
    // Forgets the pointer's id; returns it, or 0 when the pointer had none.
    uint32_t ReleasePointerID(void* pointer);
    void* IDToPointer(uint32_t id);
    void DeletePointerTable();

    // ---- Helpers shared by the files above.
    // A free small block's first payload word links it into its size list.
    void PushSmall(uint32_t* block, uint32_t size) {
        uint32_t index = SmallListIndex(size);
        block[0] = size;
        block[1] = reinterpret_cast<uint32_t>(fSmallLists[index]);
        fSmallLists[index] = block;
    }
    uint32_t* PopSmall(uint32_t size) {
        uint32_t index = SmallListIndex(size);
        uint32_t* block = fSmallLists[index];
        if (block) fSmallLists[index] = reinterpret_cast<uint32_t*>(block[1]);
        return block;
    }
    uint32_t* SplitLarge(uint32_t* block, uint32_t request);
    void SetBoundaryTag(uint32_t* block, uint32_t size);
    uint32_t* CarveSmall(uint32_t size, bool noGrow);
    uint32_t* PlaceRest(uint32_t* block, uint32_t blockSize, uint32_t restSize);
    uint32_t* CarveFromSpare(uint32_t size);
    uint32_t* CarveFromCursor(uint32_t size);
    void FormatSubHeap(uint32_t* sub);
    uint32_t* CarveLarge(uint32_t blockSize, bool noGrow);
    uint32_t* TakeBestFit(uint32_t request);
    bool AtMaximum(uint32_t request);
    HeapRegion* AllocRegionFallingBack(uint32_t size, uint32_t request, uint32_t* obtained);
    uint32_t* Grow(uint32_t request);
    // The low-memory threshold check of the allocation road; tag names the call site in
    // the verbose line.
    bool CheckThreshold(uint32_t blockSize, char tag);
    bool BelowThreshold(uint32_t blockSize);
    void NotifyThreshold(char tag);
    void CollectionSequence(bool full);
    uint32_t* TakeBlock(uint32_t blockSize);
    uint32_t* TakeBlockOrCollect(uint32_t blockSize);
    bool FinishBlock(uint32_t* block, uint32_t kind, uint32_t size, bool zero, uint32_t classWord);
    // Events for the heap's management notifier, when it has one: the usage threshold was
    // crossed (the allocator), the collection-usage threshold was (the collector).
    void PostUsageEvent();
    void PostCollectionUsageEvent();
    void PostThresholdEvent(int32_t kind, int64_t used, int64_t count);
    static void* TryAllocRawOn(ooMemory* heap, uint32_t size);
    void LinkFinalizable(ooObject* object, uint32_t classWord);
    // -Xincgc: the IncrementalGC thread collects while this thread waits.
    uint32_t HandOffCollection(int bits);
    void MarkCard(uint32_t* header);
    // The GC log's kept buffers in text form, newest first (ooGCLogPrint.cpp).
    void PrintGCLog(ooOutputStream* out);
    // Every block of the heap with its consistency checks (ooHeapDump.cpp); takes no lock.
    void DumpHeap(ooOutputStream* out);
};
static_assert(offsetof(ooMemory, fAllocLock) == 12, "lock record follows fLock");
static_assert(sizeof(ooMemory) == 616, "the heap record is 616 bytes");

// The heaps of the virtual machine (Part of the start-up; see ooHeapSetup.cpp).
extern ooMemory* gSystemHeap;
extern ooMemory* gObjectHeap;
extern ooMemory* gNativeHeap;
extern ooMemory* gCodeCopyHeap;

// -Xdisablesmallheap: every block takes the large path.
extern bool gSmallHeapDisabled;
// Set at exit: frees and size queries on every heap do nothing.
extern bool gHeapFreesDisabled;
// Set by the collector once generational collection is active.
extern bool gGenerationalActive;

inline bool SmallListsOn() { return !gSmallHeapDisabled; }

// The block size (header included) of an allocated block of any heap; 0 for null, a free
// block, before the heaps are ready and after frees are disabled.
uint32_t NativeBlockSize(const void* payload);

// Raw memory before a heap is ready: system memory linked into the chain of system
// blocks; OutOfMemoryError when none is left. Such blocks are never returned: a free of
// one finds it in no heap and leaves it alone.
void* AllocEarlyRaw(uint32_t size);
// The same, with null in place of the throw.
void* TryAllocEarlyRaw(uint32_t size);
// A raw block of the heap without the collection road, or before the heap (null or not
// yet ready) exists, an early block; null when neither can be had. For threads that have
// no catch record to receive an OutOfMemoryError.
void* TryAllocRawOrEarly(ooMemory* heap, uint32_t size);
// Frees p when it is an allocated raw block of the heap (0); anything else is left alone
// (-1). Null, a heap that is not ready and frees disabled at exit give 0.
int FreeRawBlockOf(ooMemory* heap, void* p);

// Set while a collection runs with every other thread stopped (so only the collecting
// thread sees it set): an allocation the collector makes itself (its mark stack, tables beside the heap)
// must never start another collection or run the purge procedures; it fails instead.
extern bool gCollectionRunning;

// -Xstressgc collects on every allocation of the locked road; with an interval N above 1
// on every Nth (set by the collector's stress setting).
extern uint32_t gGCStressInterval;
// Counts an allocation under -Xstressgc; true when this one must collect first.
bool GCStressTick();

// A full collection of the object heap (6 when compacting, else 4), then the finalizer.
void ForceGC(bool compact);

// System-heap blocks that report failure by a null result instead of a throw, also on
// threads without a record; null before the system heap exists. The free leaves alone
// what is not a block of the system heap.
void* SafeSystemHeapAlloc(uint32_t size);
void SafeSystemHeapFree(void* p);

#endif  // OO_MEMORY_H
