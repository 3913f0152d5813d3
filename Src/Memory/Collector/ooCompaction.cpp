// Compaction inside the sweep, the forwarding of moved objects and the rewriting pass.
#include "Memory/Collector/ooCompaction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Services/ooNameSpaceServices.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Objects/ooGCLog.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Heap/ooSystemMemory.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Ref/ooReferenceNatives.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooThread.h"

// Slides live, unpinned objects towards lower addresses during a sweep and then repairs what
// pointed at them. BeginCompaction decides whether the sweep compacts; SlideLargeObjects,
// SlideSmallObject and MoveToSizeList choose destinations, and all three go through MoveObject,
// which records old and new address in the heap's forwarding table. FinishCompaction closes the
// sweep: it has RewriteReferences replace old addresses while the table is still filled, and only
// then empties it. Between a move and that pass, references to the moved object are stale. The
// state of a run sits in file-level variables shared by all heaps, so two sweeps must not overlap.
bool gCompactEveryCollection;

namespace {

const uint32_t kReflectionCacheWords = 8;

bool sForceSwitch;       // SetCompactGC
// Set by FinishCompaction and read by the next BeginCompaction, so a compaction that moved
// something is followed by at least one sweep without compaction, unless every collection is
// forced to compact.
bool sBlocked;           // the previous collection moved objects
bool sCompacting;        // the running sweep compacts
bool sSavedAllRoots;
ooCompactionStats sStats;
int64_t sStartMillis;
uint32_t sLargestBefore;
uint32_t sFreeBefore;

uint32_t* Offset(uint32_t* block, uint32_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + bytes);
}

ooMemory::ForwardRefTable* ForwardTable(ooMemory* heap) {
    if (heap->fForwardRefs == nullptr) {
        // A heap switched to compaction after start-up (tests) makes its table on first use,
        // from system memory: the sweep must not allocate in the heap it sweeps.
        void* table = AllocSystemBlock(sizeof(ooMemory::ForwardRefTable));
        heap->fForwardRefs = new (table) ooMemory::ForwardRefTable(ForwardTableSizeFromEnvironment());
    }
    return heap->fForwardRefs;
}

// The vtable is tested first because an object still being built has none, and Class() is not
// asked of it.
bool IsClassRecord(ooMemory* heap, ooObject* object) {
    return heap->fClassClass != nullptr && object->fVTable != 0 && object->Class() == heap->fClassClass;
}

// ---- Rewriting.

struct Rewriter {
    ooMemory::ForwardRefTable* fTable;

    // Lookup gives null for an address that did not move, and the slot then keeps its value. Call
    // this once per slot: if X went from 0x2000 to 0x1800 and Y from 0x2600 to 0x2000, a slot for
    // Y becomes 0x2000, and a second call would turn it into 0x1800, which is X.
    void Slot(void* slot) const {
        void** word = static_cast<void**>(slot);
        if (*word == nullptr) return;
        void* moved = fTable->Lookup(*word);
        if (moved != nullptr) *word = moved;
    }

    void ClassRecord(ooClass* cls) const {
        // Superclass, interfaces and array class are class records, which never move.
        Slot(&cls->fName);
        Slot(&cls->fPackageName);
        Slot(&cls->fClassLoader);
        Slot(&cls->fSigners);
        Slot(&cls->fProtectionDomain);
        for (uint32_t i = 0; i < cls->fGCStaticTableSize; i++) {
            // Each entry is itself the address of a static field, so the entry's value is passed
            // as the slot, not the address of the entry.
            if (cls->fGCStaticTable[i] != 0) Slot(reinterpret_cast<void*>(cls->fGCStaticTable[i]));
        }
        if (ooObject** cache = static_cast<ooObject**>(cls->fReflectionCache)) {
            for (uint32_t i = 0; i < kReflectionCacheWords; i++) Slot(&cache[i]);
        }
        // Array and primitive classes leave here, before the cast to ooJClass and the walk over
        // its constants.
        if (cls->fNameSpace == nullptr || cls->IsArrayClass() || cls->IsPrimitive()) return;
        ooJClass* jcls = static_cast<ooJClass*>(cls);
        // Constant pool indexes start at 1. Only entries of the UTF8 kind are treated as
        // references; other kinds may hold numbers that happen to equal an old address.
        for (uint32_t i = 1; i < jcls->ConstantCount(); ++i) {
            if ((jcls->fTags[i] & ooCONST_KIND_MASK) == ooCONST_UTF8) Slot(&jcls->fConstants[i]);
        }
    }

    void Object(ooMemory* heap, ooObject* object) const {
        if (object->fVTable == 0) return;  // still being built: holds no references yet
        ooClass* cls = object->Class();
        if (cls == nullptr) return;
        if (cls->IsArrayClass()) {
            // The elements of a primitive array are plain data, and one that looked like an old
            // address would be corrupted by a rewrite.
            if ((cls->fInternal & ooREFERENCES) == 0) return;
            ooArray* array = static_cast<ooArray*>(object);
            for (int32_t i = 0; i < array->fLength; i++) Slot(&array->fObject[i]);
            return;
        }
        uint8_t* base = reinterpret_cast<uint8_t*>(object);
        // Tracks whether the class's reference table already lists the character array of a
        // String. The slot is handled separately below only if it was not listed, since rewriting
        // it twice could forward it to the wrong object.
        bool charsInTable = false;
        const uint32_t charsOffset = static_cast<uint32_t>(
            reinterpret_cast<uint8_t*>(&static_cast<ooString*>(object)->fUnicodeChars) - base);
        for (uint32_t i = 0; i < cls->fGCTableSize; i++) {
            Slot(base + cls->fGCTable[i]);
            if (cls->fGCTable[i] == charsOffset) charsInTable = true;
        }
        if (cls == heap->fStringClass && !charsInTable) Slot(&static_cast<ooString*>(object)->fUnicodeChars);
        if (cls == heap->fClassClass) ClassRecord(reinterpret_cast<ooClass*>(object));
    }
};

// Walks by block headers, so every region must be a gapless chain of valid blocks; the slides keep
// this true by giving the space they vacate a header. Objects inside sub-heaps are visited too,
// one level deep, whether or not they are marked.
template <class F>
void ForEachObject(ooMemory* heap, F visit) {
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) {
        uint32_t* end = region->End();
        for (uint32_t* block = region->Blocks(); block < end; block = NextBlock(block)) {
            if (HeaderIsObject(*block)) {
                visit(static_cast<ooObject*>(PayloadOf(block)));
            } else if (HeaderKind(*block) == kBlockSubHeap) {
                // The last 8 bytes of a sub-heap block are not walked: with a size of 0x400, the
                // inner blocks run from offset 4 up to 0x3F8.
                uint32_t* innerEnd = Offset(block, HeaderSize(*block) - 8);
                for (uint32_t* b = block + 1; b < innerEnd; b = NextBlock(b)) {
                    if (HeaderIsObject(*b)) visit(static_cast<ooObject*>(PayloadOf(b)));
                }
            }
        }
    }
}

// The head and each link are rewritten before they are followed, because the old address of a
// moved object may already hold other data. The walk ends at null or at an object whose class has
// no link offset.
void RewriteFinalizationList(const Rewriter& rewriter, ooObject** head) {
    rewriter.Slot(head);
    for (ooObject* object = *head; object != nullptr;) {
        uint32_t offset = FinalizeLinkOffsetOf(object->fVTable & ~3u);
        if (offset == 0) break;
        ooObject** link = reinterpret_cast<ooObject**>(reinterpret_cast<uint8_t*>(object) + offset);
        rewriter.Slot(link);
        object = *link;
    }
}

void PrintDetailLine(ooMemory* heap) {
    int64_t elapsed = PlatformCurrentTimeMillis() - sStartMillis;
    const char* name = ooThread_CurrentName();
    std::printf("[%s] COMPACT#%d [0x%08X%08X] took %ld millis to relocate %d objects (%ld bytes relocated) "
                "largestFreeBlockBeforeCompact:%d totalFreeBeforeCompact:%d largestFreeBlockAfterCompact:%d "
                "totalFreeAfterCompact:%d.\n",
                name != nullptr ? name : "", static_cast<int>(sStats.fCompactions),
                static_cast<uint32_t>(static_cast<uint64_t>(sStartMillis) >> 32), static_cast<uint32_t>(sStartMillis),
                static_cast<long>(elapsed), static_cast<int>(sStats.fObjectsMoved),
                static_cast<long>(sStats.fBytesMoved), static_cast<int>(sLargestBefore),
                static_cast<int>(sFreeBefore), static_cast<int>(heap->LargestFreeBlock()),
                static_cast<int>(heap->fHeapSize - heap->fUsed));
}

}  // namespace

// Only the exact text "1" counts; with any other value, or none, the options stay as they are.
void ReadCompactionSetting() {
    const char* text = std::getenv("VARNECOMPACT");
    if (text == nullptr || std::strcmp(text, "1") != 0) return;
    gCompactEveryCollection = true;
    gCmdLineArgs.fCompactGC = true;
    gCmdLineArgs.fCompactGCAggressive = true;
}

void SetCompactGC(bool on) { sForceSwitch = on; }

// The old setting is saved even when the heap does not compact, so EndRootScanForCompaction can
// restore it unconditionally. The calls must be paired and not nested, as there is one saved
// value.
void BeginRootScanForCompaction(ooMemory* heap) {
    sSavedAllRoots = gRootScanSettings.fAllRoots;
    if (heap->fCompact) gRootScanSettings.fAllRoots = true;
}

void EndRootScanForCompaction() { gRootScanSettings.fAllRoots = sSavedAllRoots; }

bool BeginCompaction(ooMemory* heap, bool force) {
    // The per-sweep counters restart even if this sweep will not compact; fCompactions keeps
    // counting over the process.
    sStats.fObjectsMoved = 0;
    sStats.fBytesMoved = 0;
    sLargestBefore = heap->LargestFreeBlock();
    sFreeBefore = heap->fHeapSize - heap->fUsed;
    // The heap is fragmented when its largest free block is below a share of the free space:
    // fCompactRatio percent, or half if the ratio is not positive. With 200,000,000 bytes free and
    // a ratio of 25 the limit is 50,000,000; the product, 5,000,000,000, exceeds 32 bits, hence
    // the 64-bit multiplication.
    uint32_t limit = heap->fCompactRatio > 0
                         ? static_cast<uint32_t>(uint64_t(sFreeBefore) * uint32_t(heap->fCompactRatio) / 100)
                         : sFreeBefore / 2;
    bool fragmented = sLargestBefore < limit;
    bool blocked = sBlocked && !gCompactEveryCollection;
    // The heap's own switch and the block after a moving collection outrank the other reasons, so
    // even `force` cannot override them.
    sCompacting = heap->fCompact && !blocked &&
                  (force || heap->fCompactAggressive || sForceSwitch || fragmented || gCompactEveryCollection);
    // A fragmented heap asks for soft references to be cleared even when compaction is blocked or
    // switched off.
    if (sCompacting || fragmented) heap->fGCFlags |= kGCFlagClearSoftReferences;
    if (sCompacting) {
        sStartMillis = PlatformCurrentTimeMillis();
        ForwardTable(heap);
    }
    return sCompacting;
}

bool IsCompacting() { return sCompacting; }

// Needs the mark bit, so it must be asked before the sweep clears it. An object that has just been
// moved has lost its mark and is no longer movable.
bool IsMovable(ooMemory* heap, uint32_t* block) {
    uint32_t header = *block;
    if (!HeaderIsObject(header) || (header & kBlockMark) == 0 || (header & kBlockPinned) != 0) return false;
    ooObject* object = static_cast<ooObject*>(PayloadOf(block));
    return object->fVTable != 0 && !IsClassRecord(heap, object);
}

// The caller must have taken the destination out of its free structure and must clear the mark and
// form the free space left behind. The forwarding entry and the log line come before the copy,
// because the copy may overwrite the old object.
void MoveObject(ooMemory* heap, uint32_t* from, uint32_t* to, uint32_t size) {
    ooObject* oldObject = static_cast<ooObject*>(PayloadOf(from));
    ooObject* newObject = static_cast<ooObject*>(PayloadOf(to));
    ForwardTable(heap)->Add(oldObject, newObject);
    if (GCLogActive(heap)) {
        GCLogReloc(heap, reinterpret_cast<uint32_t>(oldObject), reinterpret_cast<uint32_t>(newObject), size,
                   sStats.fObjectsMoved, reinterpret_cast<uint32_t>(oldObject->Class()));
    }
    heap->fForwardRefCount++;
    heap->ClearObjectBit(from);
    // When the gap is smaller than the object, source and destination overlap, so memcpy would not
    // do.
    std::memmove(to, from, size);
    heap->SetObjectBit(to);
    heap->WidenBitmapHints(to);
    // The monitor record points back at its object and is corrected here, not in the rewriting
    // pass.
    if (newObject->fMonitor != nullptr) FixMonitorBackPointer(newObject);
    if (heap->fStringClass != nullptr && newObject->Class() == heap->fStringClass) {
        ooString* string = static_cast<ooString*>(newObject);
        uint8_t* text = string->fUTFText;
        uint8_t* oldStart = reinterpret_cast<uint8_t*>(oldObject);
        // Text stored inside the object moved with it, so its pointer is rebased: for an object
        // going from 0x5000 to 0x4F00, text at 0x5018 becomes 0x4F18. Text stored elsewhere keeps
        // its address.
        if (text != nullptr && text >= oldStart && text < oldStart + size)
            string->fUTFText = reinterpret_cast<uint8_t*>(newObject) + (text - oldStart);
    }
    sStats.fObjectsMoved++;
    sStats.fBytesMoved += size;
}

// At the top of each round `gap` is a free block that is in the free tree, and it is again on
// return. The slide stops at the region end, a zero header, a block that is not an object, or an
// object that must stay.
uint32_t* SlideLargeObjects(ooMemory* heap, uint32_t* gap, uint32_t* end) {
    for (;;) {
        uint32_t gapSize = HeaderSize(*gap);
        uint32_t* next = Offset(gap, gapSize);
        if (next >= end || *next == 0) return next;
        uint32_t header = *next;
        if (!HeaderIsObject(header)) return next;
        if ((header & kBlockMark) == 0) {
            if (!IsDeadObject(heap, next)) return next;
            // Set before the call so the result can be read from it: if the hint still names this
            // block and the block is not free, the object was only queued; otherwise the hint
            // gives the free block to go on with.
            heap->fFreeHint = next;
            FreeDeadObject(heap, next);
            // A class record stays until the walk is over: the slide ends behind it, so that
            // the walk does not release it a second time.
            if (!HeaderIsFree(*next) && heap->fFreeHint == next) return NextBlock(next);
            gap = heap->fFreeHint;  // merged with the gap in front
            continue;
        }
        uint32_t size = HeaderSize(header);
        // Blocks outside sub-heaps are large; a small one has no boundary tag to keep.
        if (!IsMovable(heap, next) || gapSize < kMinLargeBlock || size <= kSmallBlockMax) return next;
        // The gap leaves the tree first, since the object is about to be copied over its header
        // and tree links.
        heap->FreeTreeRemove(gap);
        MoveObject(heap, next, gap, size);
        *gap &= ~(kBlockMark | kBlockPinned);
        uint32_t* rest = Offset(gap, size);
        // Sliding swaps object and gap, so the gap keeps its size. A gap of 0x400 at 0x1000 before
        // an object of 0x600 at 0x1400 gives the object at 0x1000 and the gap at 0x1600, ending at
        // 0x1A00 as the object did.
        uint32_t restSize = gapSize;
        uint32_t* after = Offset(rest, restSize);
        if (after < end && *after != 0 && HeaderIsFree(*after)) {
            // The neighbour is taken out while its header still has the size it was filed under;
            // the merged block is inserted once, at its full size.
            heap->FreeTreeRemove(after);
            restSize += HeaderSize(*after);
        }
        *rest = restSize;
        heap->SetBoundaryTag(rest, restSize);
        heap->FreeTreeInsert(rest);
        gap = rest;
    }
}

uint32_t* SlideSmallObject(ooMemory* heap, uint32_t** gap, uint32_t* block) {
    // Read before the move, which may overwrite the header at `block`. With the run at 0x2000 and
    // a 0x20 byte object at 0x2018, the object lands at 0x2000 and the new run covers 0x2020 to
    // 0x2038, again 0x18 bytes.
    uint32_t size = HeaderSize(*block);
    uint32_t* to = *gap;
    MoveObject(heap, block, to, size);
    *to &= ~(kBlockMark | kBlockPinned);
    uint32_t* after = Offset(block, size);
    uint32_t* rest = Offset(to, size);
    *rest = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(after) - reinterpret_cast<uint8_t*>(rest));
    *gap = rest;
    return after;
}

bool MoveToSizeList(ooMemory* heap, uint32_t* block) {
    uint32_t size = HeaderSize(*block);
    if (size < 8 || size > kSmallBlockMax) return false;
    ooObject* object = static_cast<ooObject*>(PayloadOf(block));
    if (heap->fStringClass != nullptr && object->Class() == heap->fStringClass) return false;
    uint32_t index = SmallListIndex(size);
    uint32_t* to = heap->fSmallLists[index];
    // Only the head of the list is tried, and only if it lies below the object, so objects never
    // move upwards.
    if (to == nullptr || to >= block) return false;
    // The link to the next free block is in the second word of the head, so the head is unlinked
    // before the object is copied over it.
    heap->fSmallLists[index] = reinterpret_cast<uint32_t*>(to[1]);
    if (heap->fSmallListTails[index] == to) heap->fSmallListTails[index] = nullptr;
    MoveObject(heap, block, to, size);
    *to &= ~(kBlockMark | kBlockPinned);
    *block = size;
    return true;
}

namespace {
// The rewriter of the running pass, for the callbacks that take no context.
const Rewriter* sRewriter = nullptr;
}  // namespace

void RewriteReferences(ooMemory* heap) {
    // With no moves recorded there is nothing to replace, and the walk over the heap is saved.
    if (heap->fForwardRefs == nullptr || heap->fForwardRefs->Count() == 0) return;
    const Rewriter rewriter{heap->fForwardRefs};
    ForEachObject(heap, [heap, &rewriter](ooObject* object) { rewriter.Object(heap, object); });
    // Weak handles are no roots: what they hold may have moved.
    if (heap->fObjectRefs != nullptr) {
        heap->fObjectRefs->ForEach([&rewriter](ObjectRef* entry) {
            rewriter.Slot(&entry->fObject);
            return true;
        });
    }
    // Ids handed out for objects (the debugger's) follow the objects they name.
    if (heap->fPointerTable != nullptr) {
        ooMemory::ForwardRefTable* table = heap->fForwardRefs;
        heap->fPointerTable->Follow([table](void* key) { return table->Lookup(key); },
                                    [](uint32_t id) { if (sJVMPIProfilerActive) JVMPIRecordObjectMove(id); });
    }
    RewriteFinalizationList(rewriter, &heap->fFinalizableList);
    RewriteFinalizationList(rewriter, &heap->fFinalizeQueue);
    // The wait objects of queues the reference pass enqueued into during this collection
    // were remembered after marking, so they were not pinned as roots: they may have moved.
    sRewriter = &rewriter;
    // The callback must be a plain function pointer and cannot capture, so it reaches the rewriter
    // through sRewriter, which is valid only during this call.
    MarkPendingReferenceQueues([](uint32_t* slot, void*, void*) { sRewriter->Slot(slot); });
    sRewriter = nullptr;
}

void FinishCompaction(ooMemory* heap) {
    // A sweep that did not compact lifts the block, so the next one may compact again.
    if (!sCompacting) {
        sBlocked = false;
        return;
    }
    sCompacting = false;
    bool moved = sStats.fObjectsMoved != 0;
    if (moved) {
        RewriteReferences(heap);
        sStats.fCompactions++;
        if (gCmdLineArgs.fVerboseGCDetail) PrintDetailLine(heap);
    }
    if (heap->fForwardRefs != nullptr) heap->fForwardRefs->Flush();
    heap->fForwardRefCount = 0;
    // A compaction that found nothing to move does not block the next one.
    sBlocked = moved;
}

const ooCompactionStats& CompactionStats() { return sStats; }
bool CompactionBlocked() { return sBlocked && !gCompactEveryCollection; }
