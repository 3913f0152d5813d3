// Marking: the mark bit of a block header says an object is live. Objects are marked
// when they are pushed, so an object is on the stack at most once (an array of references
// being scanned is put back below the element it stopped at); objects with nothing to
// scan are marked without being pushed. The stack is one block of the system heap that
// doubles when full, up to 1 MB; when it cannot grow, the object stays marked but
// unscanned and a walk over the heap later scans every marked object again. Marking
// never recurses on the machine stack, and its one allocation (the stack's growth) can
// never start a collection of its own (gCollectionRunning), so a live graph of any shape
// and size marks in bounded native stack. The referent of a java.lang.ref Reference is
// not traced; the Reference goes on the discovered list instead (ooReferences.h).
//
// Generational mode: a young object found through an old holder is promoted (its young
// bit cleared), and so is every young object reached while promotion is on (everything
// but the threads' roots). A promoted object that was already marked loses its mark, so
// that it is scanned again as an old object and promotes what it refers to.
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooHeapWalk.h"
#include "Memory/Collector/ooReferences.h"
#include "Memory/Collector/ooYoungGeneration.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Objects/ooHeapWalkHook.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

uint32_t gMarkStackEntryLimit;
bool gPromotionOn = true;

namespace {
void* AllocMarkStackBlock(uint32_t bytes) { return gSystemHeap->TryAllocRaw(bytes); }
}  // namespace

void* (*gMarkStackAllocator)(uint32_t bytes) = AllocMarkStackBlock;

namespace {

const uint32_t kDrainThreshold = 30;
// Doubling keeps the number of growths (and of blocks the system heap must find) small; a
// stack that grew by a fixed step needed a new, larger block at every step.
const uint32_t kMaxMarkStackEntries = 1u << 18;
const uint32_t kReflectionCacheWords = 8;

uint32_t sMarked;
uint32_t sOverflows;
bool sOverflowed;
// Whether the object being scanned promotes the young objects it refers to.
bool sScanPromotes;

bool IsHeapObject(ooMemory* heap, const void* p) {
    return heap->IsObject(p) && HeaderIsObject(*HeaderOf(const_cast<void*>(p)));
}

bool IsMarked(const ooObject* object) { return (HeaderOf(const_cast<ooObject*>(object))[0] & kBlockMark) != 0; }

ooObject** Limit(ooMemory* heap) {
    ooObject** limit = heap->fMarkStackLimit;
    if (gMarkStackEntryLimit != 0 && gMarkStackEntryLimit < heap->fMarkStackCapacity) {
        ooObject** capped = heap->fMarkStackBase + gMarkStackEntryLimit;
        if (capped < limit) limit = capped;
    }
    return limit;
}

// Puts an already marked object on the stack; without room it is left for the walk that
// follows an overflow.
void PushMarked(ooMemory* heap, ooObject* object) {
    if (heap->fMarkStackTop >= Limit(heap) && !GrowMarkStack(heap)) {
        if (!sOverflowed) sOverflows++;
        sOverflowed = true;
        return;
    }
    *heap->fMarkStackTop++ = object;
}

// Promotes a young object: it is old from now on and is scanned again as such. A
// reference array starts its resumable walk over.
inline void Promote(uint32_t* header) {
    *header &= ~(kBlockYoung | kBlockMark);
    ooObject* object = static_cast<ooObject*>(PayloadOf(header));
    ooClass* cls = object->Class();
    if (cls != nullptr && cls->IsArrayClass()) static_cast<ooArray*>(object)->fUnused12 = 0;
}

// Whether the class record lives in the heap and is not marked yet: a record outside the
// heap (made by the embedder) has no mark word to read.
bool IsUnmarkedHeapClass(ooMemory* heap, ooClass* cls) {
    ooObject* record = reinterpret_cast<ooObject*>(cls);
    return IsHeapObject(heap, record) && !IsMarked(record);
}

// Whether an object must be scanned rather than only marked.
bool NeedsScan(ooMemory* heap, ooObject* object) {
    CheckObjectToScan(heap, object);
    ooClass* cls = object->Class();
    if (cls == nullptr) return false;
    if (cls->IsArrayClass()) return (cls->fInternal & ooREFERENCES) != 0 || IsUnmarkedHeapClass(heap, cls);
    if (cls == heap->fClassClass || cls == heap->fStringClass || IsReferenceClass(cls)) return true;
    return cls->fGCTableSize != 0 || IsUnmarkedHeapClass(heap, cls);
}

// Whether scanning the object promotes its young referents; with promotion on, a young
// object is promoted itself as it is scanned.
bool BeginScan(ooObject* object) {
    uint32_t* header = HeaderOf(object);
    if (gPromotionOn && (*header & kBlockYoung)) *header &= ~kBlockYoung;
    return (*header & kBlockYoung) == 0;
}

void MarkValue(ooMemory* heap, ooObject* value);

// A string's scan marks its characters and nothing else, so it needs no stack entry.
void ScanString(ooMemory* heap, ooString* string) {
    bool saved = sScanPromotes;
    sScanPromotes = BeginScan(string);
    MarkValue(heap, string->fUnicodeChars);
    sScanPromotes = saved;
}

// Marks an unmarked object of the heap and pushes it when it has anything to scan;
// anything else is left alone. Leaf objects (no reference fields, a class already marked)
// and strings are finished on the spot, so a long chain whose links each hold a boxed
// value or a string takes one stack entry per link, not two.
void MarkValue(ooMemory* heap, ooObject* value) {
    if (value == nullptr || !IsHeapObject(heap, value)) return;
    uint32_t* header = HeaderOf(value);
    if (sScanPromotes && (*header & kBlockYoung)) Promote(header);
    if (*header & kBlockMark) return;
    *header |= kBlockMark;
    sMarked++;
    if (HeapWalkHook != nullptr) HeapWalkHook(kHookMarked, value, nullptr, 0, nullptr, 0, 0);
    if (!NeedsScan(heap, value)) {
        BeginScan(value);
        return;
    }
    ooClass* cls = value->Class();
    if (cls == heap->fStringClass && !IsUnmarkedHeapClass(heap, cls)) {
        ScanString(heap, static_cast<ooString*>(value));
        return;
    }
    PushMarked(heap, value);
}

void MarkSlotVisitor(uint32_t* slot, void* a, void*) {
    MarkValue(static_cast<ooMemory*>(a), reinterpret_cast<ooObject*>(*slot));
}

void ScanClassRecord(ooMemory* heap, ooClass* cls) {
    MarkValue(heap, reinterpret_cast<ooObject*>(cls->fName));
    MarkValue(heap, reinterpret_cast<ooObject*>(cls->fPackageName));
    MarkValue(heap, reinterpret_cast<ooObject*>(cls->fSuperClass));
    if (cls->fInterfaceClasses != nullptr) {
        for (uint16_t i = 0; i < cls->fInterfaceCount; i++)
            MarkValue(heap, reinterpret_cast<ooObject*>(cls->fInterfaceClasses[i]));
    }
    MarkValue(heap, cls->fClassLoader);
    MarkValue(heap, cls->fSigners);
    MarkValue(heap, cls->fProtectionDomain);
    MarkValue(heap, reinterpret_cast<ooObject*>(cls->fArrayClass));
    // Class records never move.
    *HeaderOf(cls) |= kBlockPinned;
    if (cls->fNameSpace != nullptr) {
        // The loader, the constant pool's strings, the statics and the reflection cache.
        cls->fNameSpace->ScanClassRoots(cls, MarkSlotVisitor, MarkSlotVisitor, heap, nullptr);
        return;
    }
    for (uint32_t i = 0; i < cls->fGCStaticTableSize; i++) {
        ooObject** slot = reinterpret_cast<ooObject**>(cls->fGCStaticTable[i]);
        if (slot != nullptr) MarkValue(heap, *slot);
    }
    if (ooObject** cache = static_cast<ooObject**>(cls->fReflectionCache)) {
        for (uint32_t i = 0; i < kReflectionCacheWords; i++) MarkValue(heap, cache[i]);
    }
}

// Scans every object but an array of references (those resume in DrainMarkStack).
void ScanObject(ooMemory* heap, ooObject* object) {
    ooClass* cls = object->Class();
    if (cls == nullptr) return;  // not yet initialised: marked, nothing to scan
    sScanPromotes = BeginScan(object);
    MarkValue(heap, reinterpret_cast<ooObject*>(cls));
    if (cls->IsArrayClass()) return;
    if (cls == heap->fStringClass) {
        MarkValue(heap, static_cast<ooString*>(object)->fUnicodeChars);
        return;
    }
    uint8_t* base = reinterpret_cast<uint8_t*>(object);
    for (uint32_t i = 0; i < cls->fGCTableSize; i++)
        MarkValue(heap, *reinterpret_cast<ooObject**>(base + cls->fGCTable[i]));
    // The referent of a Reference is not traced: the reference passes decide its fate.
    if (IsReferenceClass(cls)) DiscoverReference(object);
    if (cls == heap->fClassClass) ScanClassRecord(heap, reinterpret_cast<ooClass*>(object));
}

// Walks a reference array from its resume index (kept in the array's reserved word).
// Elements that need no scan are marked on the spot; at the first one that does, the
// array goes back on the stack below it. True when the array is done.
bool ScanArrayStep(ooMemory* heap, ooArray* array) {
    int32_t length = array->fLength;
    bool promotes = BeginScan(array);
    sScanPromotes = promotes;
    for (int32_t i = static_cast<int32_t>(array->fUnused12); i < length; i++) {
        ooObject* element = array->fObject[i];
        if (element == nullptr || !IsHeapObject(heap, element)) continue;
        uint32_t* header = HeaderOf(element);
        if (promotes && (*header & kBlockYoung)) Promote(header);
        if (*header & kBlockMark) continue;
        *header |= kBlockMark;
        sMarked++;
        if (HeapWalkHook != nullptr) HeapWalkHook(kHookMarked, element, nullptr, 0, nullptr, 0, 0);
        if (!NeedsScan(heap, element)) continue;
        array->fUnused12 = static_cast<uint32_t>(i + 1);
        PushMarked(heap, array);
        PushMarked(heap, element);
        return false;
    }
    array->fUnused12 = 0;
    return true;
}

bool IsReferenceArray(ooObject* object) {
    ooClass* cls = object->Class();
    return cls != nullptr && cls->IsArrayClass() && (cls->fInternal & ooREFERENCES) != 0;
}

// Scans every marked object again: after an overflow some were never scanned.
void RescanMarkedObjects(ooMemory* heap) {
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) {
        uint32_t* end = region->End();
        for (uint32_t* block = region->Blocks(); block < end; block = NextBlock(block)) {
            uint32_t header = *block;
            uint32_t* innerEnd = nullptr;
            uint32_t* inner = nullptr;
            if (HeaderKind(header) == kBlockSubHeap) {
                inner = block + 1;
                innerEnd = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + HeaderSize(header) - 8);
            } else {
                inner = block;
                innerEnd = NextBlock(block);
            }
            for (uint32_t* b = inner; b < innerEnd; b = NextBlock(b)) {
                if (!HeaderIsObject(*b) || (*b & kBlockMark) == 0) continue;
                ooObject* object = static_cast<ooObject*>(PayloadOf(b));
                if (IsReferenceArray(object)) static_cast<ooArray*>(object)->fUnused12 = 0;
                PushMarked(heap, object);
                DrainMarkStack(heap);
            }
        }
    }
}

void DrainOnce(ooMemory* heap) {
    while (heap->fMarkStackTop > heap->fMarkStackBase) {
        ooObject* object = *--heap->fMarkStackTop;
        if (!HeaderIsObject(*HeaderOf(object))) continue;
        CheckObjectToScan(heap, object);
        if (IsReferenceArray(object)) {
            ScanArrayStep(heap, static_cast<ooArray*>(object));
            MarkValue(heap, reinterpret_cast<ooObject*>(object->Class()));
        } else {
            ScanObject(heap, object);
        }
    }
}

void Pin(uint32_t* slot, bool countHeld, bool unchecked) {
    ooMemory* heap = gObjectHeap;
    ooObject* object = reinterpret_cast<ooObject*>(*slot);
    if (object == nullptr || !IsHeapObject(heap, object)) return;
    uint32_t* header = HeaderOf(object);
    *header |= kBlockPinned;
    if (gPromotionOn && (*header & kBlockYoung)) Promote(header);
    if ((*header & kBlockMark) != 0 && !unchecked) return;
    if ((*header & kBlockMark) == 0) {
        sMarked++;
        if (HeapWalkHook != nullptr) HeapWalkHook(kHookMarked, object, nullptr, 0, nullptr, 0, 0);
    }
    *header |= kBlockMark;
    CheckObjectToScan(heap, object);
    if (object->Class() == nullptr) return;
    if (countHeld) heap->fHeldBytes += HeaderSize(*header);
    PushMarked(heap, object);
    if (heap->fMarkStackTop - heap->fMarkStackBase > static_cast<int32_t>(kDrainThreshold)) DrainMarkStack(heap);
}

}  // namespace

bool GrowMarkStack(ooMemory* heap) {
    if (gMarkStackEntryLimit != 0 || heap->fMarkStackCapacity >= kMaxMarkStackEntries) return false;
    uint32_t capacity = heap->fMarkStackCapacity * 2;
    if (capacity > kMaxMarkStackEntries) capacity = kMaxMarkStackEntries;
    ooObject** stack = static_cast<ooObject**>(gMarkStackAllocator(capacity * sizeof(ooObject*)));
    if (stack == nullptr) return false;
    uint32_t used = static_cast<uint32_t>(heap->fMarkStackTop - heap->fMarkStackBase);
    std::memcpy(stack, heap->fMarkStackBase, used * sizeof(ooObject*));
    gSystemHeap->Free(heap->fMarkStackBase);
    heap->fMarkStackBase = stack;
    heap->fMarkStackTop = stack + used;
    heap->fMarkStackCapacity = capacity;
    heap->fMarkStackLimit = stack + capacity - 16;
    return true;
}

void DrainMarkStack(ooMemory* heap) {
    static int sDepth;
    DrainOnce(heap);
    // Only the outermost drain walks the heap after an overflow.
    if (sDepth > 0) return;
    sDepth++;
    while (sOverflowed) {
        sOverflowed = false;
        RescanMarkedObjects(heap);
    }
    sDepth--;
}

void PinRoot(uint32_t* slot, void*, void*) { Pin(slot, false, false); }
void PinRootCountHeld(uint32_t* slot, void*, void*) { Pin(slot, true, false); }
void PinRootUnchecked(uint32_t* slot, void*, void*) { Pin(slot, false, true); }

void PinConservativeRoot(uint32_t* slot, void*, void*) {
    uint32_t copy = *slot;
    Pin(&copy, false, false);
}

void MarkObjectTable(ooMemory* heap, void* table) {
    if (table == nullptr) return;
    // A detailed memory report lists the counted holds as roots.
    if (HeapWalkHook != nullptr && table == heap->fGlobalRefs) {
        static_cast<ooMemory::ObjectTable*>(table)->ForEach([](ObjectRef* entry) {
            if (entry->fObject != nullptr) HeapWalkHook(kHookCountedHold, entry->fObject, nullptr, 0, nullptr, 0, 0);
            return true;
        });
    }
    static_cast<ooMemory::ObjectTable*>(table)->ForEach([](ObjectRef* entry) {
        // Entries on the free list keep a stale object word; a live one is an object.
        if (entry->fObject != nullptr) {
            uint32_t word = reinterpret_cast<uint32_t>(entry->fObject);
            PinRoot(&word, nullptr, nullptr);
        }
        return true;
    });
    DrainMarkStack(heap);
}

void ClearMarks(ooMemory* heap) {
    sMarked = 0;
    ForgetCheckedClassWords();
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) {
        uint32_t* end = region->End();
        for (uint32_t* block = region->Blocks(); block < end; block = NextBlock(block)) {
            uint32_t header = *block;
            if (HeaderIsObject(header)) {
                *block = header & ~kBlockMark;
            } else if (HeaderKind(header) == kBlockSubHeap) {
                uint32_t* innerEnd =
                    reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + HeaderSize(header) - 8);
                for (uint32_t* b = block + 1; b < innerEnd; b = NextBlock(b)) {
                    if (HeaderIsObject(*b)) *b &= ~kBlockMark;
                }
            }
        }
    }
}

void MarkAndScan(ooMemory* heap, ooObject* object) {
    MarkValue(heap, object);
    DrainMarkStack(heap);
}

void MarkAsReferencedBy(ooMemory* heap, ooObject* holder, ooObject* object) {
    bool saved = sScanPromotes;
    sScanPromotes = (*HeaderOf(holder) & kBlockYoung) == 0;
    MarkValue(heap, object);
    sScanPromotes = saved;
    DrainMarkStack(heap);
}

uint32_t MarkedObjectCount() { return sMarked; }
uint32_t MarkStackOverflowCount() { return sOverflows; }

void RescanObject(ooMemory* heap, ooObject* object) {
    *HeaderOf(object) &= ~kBlockMark;
    bool saved = sScanPromotes;
    sScanPromotes = false;
    MarkValue(heap, object);
    sScanPromotes = saved;
}
