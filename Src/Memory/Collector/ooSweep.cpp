// The sweep after a full marking: every region in address order. Unmarked objects are
// freed (large ones coalesce with their free neighbours at once); inside each sub-heap
// the free fragments are merged and appended to the tails of the small lists and the
// spare-chunk list, so that those come out in address order; a sub-heap without a live
// block goes back to the free tree as one block. When the sweep compacts, live objects
// that are not pinned slide down into the free space in front of them (ooCompaction.cpp).
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooClassUnloading.h"
#include "Memory/Collector/ooCompaction.h"
#include "Memory/Objects/ooGCLog.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

uint32_t* Offset(uint32_t* block, uint32_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + bytes);
}

void Append(uint32_t** head, uint32_t** tail, uint32_t* block, uint32_t size) {
    block[0] = size;
    block[1] = 0;
    if (*tail != nullptr) (*tail)[1] = reinterpret_cast<uint32_t>(block);
    else *head = block;
    *tail = block;
}

// Live objects lose their mark and pinned bits.
void Unmark(uint32_t* block) { *block &= ~(kBlockMark | kBlockPinned); }

// The sweep of one sub-heap; returns where the walk goes on.
uint32_t* SweepSubHeap(ooMemory* heap, uint32_t* sub) {
    uint32_t size = HeaderSize(*sub);
    uint32_t* innerEnd = Offset(sub, size - 8);
    bool live = false;
    bool compacting = IsCompacting();
    uint32_t* gap = nullptr;  // start of the free run in front of b, while compacting
    for (uint32_t* b = sub + 1; b < innerEnd;) {
        uint32_t header = *b;
        if (HeaderIsObject(header)) {
            if (header & kBlockMark) {
                if (compacting && IsMovable(heap, b)) {
                    if (gap != nullptr) {
                        live = true;
                        b = SlideSmallObject(heap, &gap, b);
                        continue;
                    }
                    if (MoveToSizeList(heap, b)) {
                        gap = b;  // its old place is free now
                        b = NextBlock(b);
                        continue;
                    }
                }
                live = true;
                Unmark(b);
                gap = nullptr;
            } else if (IsDeadObject(heap, b)) {
                FreeDeadObject(heap, b);
                if (compacting && gap == nullptr && HeaderIsFree(*b)) gap = b;
            } else {
                live = true;
                gap = nullptr;
            }
        } else if (!HeaderIsFree(header)) {
            live = true;  // raw blocks: thread caches and small raw allocations
            gap = nullptr;
        } else if (b == heap->fSubHeapCursor) {
            // The carving cursor reads its run's header: nothing may slide onto it.
            gap = nullptr;
        } else if (compacting && gap == nullptr) {
            gap = b;
        }
        b = NextBlock(b);
    }
    if (!live) {
        if (heap->fSubHeapCursor >= sub && heap->fSubHeapCursor < Offset(sub, size)) heap->fSubHeapCursor = nullptr;
        // Freed as a raw block so that it coalesces with its neighbours.
        *sub = size | kBlockRaw;
        heap->fRawBytes += size;
        heap->fUsed += size;
        heap->fFreeHint = sub;
        heap->FreeLocked(sub + 1);
        return NextBlock(heap->fFreeHint);
    }
    uint32_t* cursor = heap->fSubHeapCursor;
    for (uint32_t* b = sub + 1; b < innerEnd;) {
        if (!HeaderIsFree(*b)) {
            b = NextBlock(b);
            continue;
        }
        uint32_t* run = b;
        uint32_t runSize = 0;
        while (b < innerEnd && HeaderIsFree(*b)) {
            uint32_t step = HeaderSize(*b) ? HeaderSize(*b) : 4;
            runSize += step;
            b = Offset(b, step);
        }
        *run = runSize;
        if (cursor != nullptr && cursor >= run && cursor < b) {
            heap->fSubHeapCursor = run;  // left to the cursor
            continue;
        }
        if (runSize >= 8 && runSize <= kSmallBlockMax) {
            uint32_t index = SmallListIndex(runSize);
            Append(&heap->fSmallLists[index], &heap->fSmallListTails[index], run, runSize);
        } else if (runSize > kSmallBlockMax) {
            Append(&heap->fSpareChunks, &heap->fSpareChunksTail, run, runSize);
        }
    }
    return Offset(sub, size);
}

}  // namespace

// An object whose class word is still 0 is being built, and an interned literal string is
// never freed.
bool IsDeadObject(ooMemory* heap, uint32_t* block) {
    ooObject* object = static_cast<ooObject*>(PayloadOf(block));
    ooClass* cls = object->Class();
    if (cls == nullptr) return false;
    if (cls == heap->fStringClass && static_cast<ooString*>(object)->HasFlag(ooString::fConst)) return false;
    return true;
}

void FreeDeadObject(ooMemory* heap, uint32_t* block) {
    ooObject* object = static_cast<ooObject*>(PayloadOf(block));
    if (IsUnloadableClassRecord(heap, object)) {
        if (object->fMonitor != nullptr) ReleaseMonitor(object);
        QueueClassUnload(heap, object);  // freed after the walk
        return;
    }
    FreeObjectBlock(heap, object);
}

void FreeObjectBlock(ooMemory* heap, ooObject* object) {
    if (GCLogActive(heap)) GCLogFreed(heap, object);
    if (object->fMonitor != nullptr) ReleaseMonitor(object);
    // An id handed out for the object must not name whatever takes its place.
    if (heap->fPointerTable != nullptr) {
        uint32_t id = heap->ReleasePointerID(object);
        if (id != 0 && sJVMPIProfilerActive) JVMPIRecordObjectFree(id);
    }
    if (object->Class() == heap->fStringClass) {
        ooString* string = static_cast<ooString*>(object);
        if (string->fUTFText != nullptr && !string->HasFlag(ooString::fFixed)) {
            SafeSystemHeapFree(string->fUTFText);
            string->fUTFText = nullptr;
        }
    }
    heap->FreeLocked(object);
}

void SweepHeap(ooMemory* heap, bool forceCompaction) {
    heap->fSweeping = 1;
    for (uint32_t i = 0; i < kSmallListCount; i++) {
        heap->fSmallLists[i] = nullptr;
        heap->fSmallListTails[i] = nullptr;
    }
    heap->fSpareChunks = nullptr;
    heap->fSpareChunksTail = nullptr;
    bool compacting = BeginCompaction(heap, forceCompaction);
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) {
        uint32_t* end = region->End();
        uint32_t* block = region->Blocks();
        while (block < end) {
            uint32_t header = *block;
            if (HeaderIsObject(header)) {
                if (header & kBlockMark) {
                    Unmark(block);
                } else if (IsDeadObject(heap, block)) {
                    heap->fFreeHint = block;
                    FreeDeadObject(heap, block);
                    block = heap->fFreeHint;  // the start of the merged free block
                    if (compacting && HeaderIsFree(*block)) {
                        block = SlideLargeObjects(heap, block, end);
                        continue;
                    }
                }
                block = NextBlock(block);
            } else if (HeaderKind(header) == kBlockSubHeap) {
                block = SweepSubHeap(heap, block);
            } else if (compacting && HeaderIsFree(header) && header != 0) {
                block = SlideLargeObjects(heap, block, end);
            } else {
                block = NextBlock(block);
            }
        }
    }
    heap->fFreeHint = nullptr;
    heap->fSweeping = 0;
    UnloadQueuedClasses(heap);
    FinishCompaction(heap);
}
