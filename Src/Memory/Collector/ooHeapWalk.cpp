// The heap walk: every region and every block inside it, sub-heaps reported once and then
// walked into, handed to a callback in address order under the heap lock.
#include "Memory/Collector/ooHeapWalk.h"

#include <cstdio>

#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"

namespace {

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

uint32_t* Offset(uint32_t* block, uint32_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + bytes);
}

uint32_t KindOf(uint32_t header) {
    switch (HeaderKind(header)) {
        case kBlockObject:
            return kWalkObject;
        case kBlockRaw:
            return kWalkRaw;
        case kBlockSubHeap:
            return kWalkSubHeap;
        default:
            return kWalkFree;
    }
}

class Walker {
public:
    Walker(ooHeapWalkRecord* record, ooHeapWalkCallback callback) : fRecord(record), fCallback(callback) {}

    // The blocks from first up to end; false when the callback ended the walk.
    bool Blocks(uint32_t* first, uint32_t* end, bool inSubHeap) {
        for (uint32_t* block = first; block < end; block = NextBlock(block)) {
            uint32_t header = *block;
            uint32_t size = HeaderSize(header);
            // A size that leaves the region (or sub-heap) would send the walk into memory
            // that is not the heap's: the walk ends the process instead.
            if (size > static_cast<uint32_t>(reinterpret_cast<uint8_t*>(end) - reinterpret_cast<uint8_t*>(block))) {
                std::printf("0x%08X BLOCK SIZE CORRUPT [%d]\n", Address(block), static_cast<int>(size));
                EndAfterHeapCorruption();
            }
            fRecord->fAddress = PayloadOf(block);
            fRecord->fSize = header == 0 ? 0 : size;
            // A sub-heap is reported with the space after its header word (16384 bytes).
            if (HeaderKind(header) == kBlockSubHeap && !inSubHeap) fRecord->fSize = size - 4;
            fRecord->fClass = nullptr;
            fRecord->fKind = header == 0 ? kWalkFree : KindOf(header);
            if (fRecord->fKind == kWalkSubHeap && inSubHeap) fRecord->fKind = kWalkRaw;
            if (fRecord->fKind == kWalkObject) {
                ooObject* object = static_cast<ooObject*>(PayloadOf(block));
                if (!ClassWordIsClass(object)) {
                    std::printf("0x%08X OBJECT BLOCK CORRUPT [0x%08X] CLASS [0x%08X] SHOULD BE MARKED AS OBJECT\n",
                                Address(block), Address(object),
                                static_cast<uint32_t>(object->fVTable & ~ooObject::kClassWordFlags));
                    EndAfterHeapCorruption();
                }
                fRecord->fClass = object->Class();
            }
            if (!fCallback(fRecord)) return false;
            if (fRecord->fKind == kWalkSubHeap && !Blocks(block + 1, Offset(block, size), true)) return false;
        }
        return true;
    }

    bool Region(HeapRegion* region) {
        fRecord->fKind = kWalkRegion;
        fRecord->fAddress = region;
        fRecord->fSize = region->fSize;
        fRecord->fClass = nullptr;
        if (!fCallback(fRecord)) return false;
        return Blocks(region->Blocks(), region->End(), false);
    }

private:
    ooHeapWalkRecord* fRecord;
    ooHeapWalkCallback fCallback;
};

}  // namespace

bool WalkHeap(ooMemory* heap, ooHeapWalkRecord* record, ooHeapWalkCallback callback) {
    record->fUser[0] = 0;
    record->fUser[1] = 0;
    ForgetCheckedClassWords();
    Walker walker(record, callback);
    heap->AllocLock();
    bool complete = true;
    for (HeapRegion* region = heap->fHeapList; region != nullptr && complete; region = region->fNext)
        complete = walker.Region(region);
    heap->AllocUnlock();
    return complete;
}

bool WalkAllHeaps(ooHeapWalkRecord* record, ooHeapWalkCallback callback) {
    ooMemory* objects = gObjectHeap;
    ooMemory* natives = gNativeHeap != objects ? gNativeHeap : nullptr;
    if (objects != nullptr) objects->AllocLock();
    if (natives != nullptr) natives->AllocLock();
    bool complete = natives == nullptr || WalkHeap(natives, record, callback);
    if (complete && objects != nullptr) complete = WalkHeap(objects, record, callback);
    if (natives != nullptr) natives->AllocUnlock();
    if (objects != nullptr) objects->AllocUnlock();
    return complete;
}
