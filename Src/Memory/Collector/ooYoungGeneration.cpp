/*
 * Runs the card-based parts of a young collection and keeps the card tables and mark bits
 * consistent between collections. The older cards lead marking to old objects that may hold young
 * ones, while the newer cards lead the sweep to the young objects without a walk of the heap.
 * ScanOlderCards and FinishYoungMarking complete the marking; ClearUnreachableYoungHandles must
 * follow them and precede QuickSweep, which erases the marks it relies on. After a full sweep,
 * AfterFullSweep restores the state that the next young collection expects.
 */
#include "Memory/Collector/ooYoungGeneration.h"

#include <cstdio>
#include <cstdlib>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Heap/ooCardTable.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Heap/ooWriteBarrier.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"

void (*gYoungCollectionHook)(ooMemory* heap);

namespace {

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

bool IsYoung(const uint32_t* header) { return (*header & kBlockYoung) != 0; }

// Also false when there is no newer table or CardOffsetOf gives no offset, so CheckOldToYoung
// reports a young object in those cases.
bool NewerCardIsSet(const ooMemory* heap, const void* payload) {
    uint32_t offset;
    if (heap->fNewerCardTable == nullptr || !CardOffsetOf(heap, payload, &offset)) return false;
    return (heap->fNewerCardTable[CardWord(offset)] & CardBit(offset)) != 0;
}

// Calls visit(header) for every object whose payload address lies in a card set in
// `bits`, the saved bits of card word `word`, in address order. Objects are found through
// the object-start bitmap, so sub-heaps need no special walk; visit may free the object.
template <class Visit>
void ForEachObjectInCards(ooMemory* heap, uint32_t word, uint32_t bits, Visit visit) {
    uint8_t* base = heap->fLowAddress + (word << kCardWordShift);
    while (bits != 0) {
        uint32_t card = static_cast<uint32_t>(__builtin_ctz(bits));
        // A run of set cards is searched at once.
        uint32_t run = card;
        while (run + 1 < 32 && (bits & (1u << (run + 1))) != 0) run++;
        uint8_t* from = base + (card << kCardShift);
        uint8_t* to = base + ((run + 1) << kCardShift);
        // The search resumes from the payload address alone, never from the block header, which is
        // why visit may free the object.
        for (uint8_t* p = static_cast<uint8_t*>(FindHeapObjectStart(heap, from, to)); p != nullptr;
             p = static_cast<uint8_t*>(FindHeapObjectStart(heap, p + 4, to))) {
            visit(HeaderOf(p));
        }
        bits &= run == 31 ? 0u : ~((2u << run) - 1);
    }
}

// The young objects of the newer cards, with the cards' words as they were; the table's
// words are cleared first when `clear` is set.
template <class Visit>
void ForEachYoungObject(ooMemory* heap, bool clear, Visit visit) {
    uint32_t* table = heap->fNewerCardTable;
    if (table == nullptr || heap->fFirstDirtyCard == -1) return;
    // Both fields index words of the table, not single cards, and the last one is included: 3 and
    // 5 cover words 3, 4 and 5, which are cards 96 to 191.
    uint32_t first = static_cast<uint32_t>(heap->fFirstDirtyCard);
    uint32_t last = static_cast<uint32_t>(heap->fLastDirtyCard);
    // The range is reset before any visit, since the visitor may set cards again through MarkCard;
    // a reset afterwards would lose the survivors' range.
    if (clear) {
        heap->fFirstDirtyCard = -1;
        heap->fLastDirtyCard = 0;
    }
    for (uint32_t word = first; word <= last; word++) {
        uint32_t bits = table[word];
        if (bits == 0) continue;
        // Cleared before the word's objects are visited, for the same reason; the visits work from
        // the copy in bits.
        if (clear) table[word] = 0;
        ForEachObjectInCards(heap, word, bits, [&](uint32_t* header) {
            if (HeaderIsObject(*header) && IsYoung(header)) visit(header);
        });
    }
}

// What an unmarked young object keeps: one being built (no class word yet), an interned
// string and a class record (classes are unloaded only by a full collection).
bool KeptUnmarked(ooMemory* heap, ooObject* object) {
    ooClass* cls = object->Class();
    if (cls == nullptr) return true;
    if (cls == heap->fClassClass) return true;
    return cls == heap->fStringClass && static_cast<ooString*>(object)->HasFlag(ooString::fConst);
}

// The references an object holds, for the card check.
template <class Visit>
void ForEachReference(ooObject* object, ooClass* cls, Visit visit) {
    // A class with neither flag has no references to report. Arrays pass every element and other
    // objects the fields at the byte offsets in fGCTable; null values are passed too, so visit has
    // to test for them.
    if ((cls->fInternal & (ooREFERENCES | ooSUPER_REFERENCES)) == 0) return;
    if (cls->IsArrayClass()) {
        ooArray* array = static_cast<ooArray*>(object);
        for (int32_t i = 0; i < array->fLength; i++) visit(array->fObject[i]);
        return;
    }
    uint8_t* base = reinterpret_cast<uint8_t*>(object);
    for (uint32_t i = 0; i < cls->fGCTableSize; i++) visit(*reinterpret_cast<ooObject**>(base + cls->fGCTable[i]));
}

}  // namespace

void InstallGenerationalSupport() {
    const char* skip = std::getenv("VARNETESTSKIPBARRIER");
    gSkipArrayStoreBarrier = skip != nullptr && skip[0] == '1';
    if (!gCmdLineArgs.fGenerationalGC) return;
    // The installed services are copied and one entry replaced, so the others stay as they were.
    ooObjectModelServices services = ooObjectModel_Services();
    services.fMarkObjectCard = MarkObjectCard;
    ooObjectModel_Install(services);
}

void ActivateGenerationalIfDue() {
    if (gGenerationalActive || !gCmdLineArgs.fGenerationalGC || gCollectionCount <= 1) return;
    // Without the older table ScanOlderCards finds nothing, and young objects held only by old
    // ones would be missed, so activation waits for it.
    if (gObjectHeap == nullptr || gObjectHeap->fOlderCardTable == nullptr) return;
    gGenerationalActive = true;
}

bool ScanOlderCards(ooMemory* heap) {
    uint32_t* table = heap->fOlderCardTable;
    if (table == nullptr) return false;
    bool found = false;
    uint32_t words = CardTableWords(heap);
    for (uint32_t word = 0; word < words; word++) {
        // The plain load skips clean words cheaply; only a word that looks set pays for the atomic
        // exchange.
        if (__atomic_load_n(&table[word], __ATOMIC_RELAXED) == 0) continue;
        // Cleared before the objects are read: a store whose card is set after this
        // point leaves the card set for the next pass (ooWriteBarrier.h).
        uint32_t bits = __atomic_exchange_n(&table[word], 0u, __ATOMIC_SEQ_CST);
        if (bits == 0) continue;
        found = true;
        ForEachObjectInCards(heap, word, bits, [heap](uint32_t* header) {
            // Only old objects that begin in the card: the barrier marks the card of the
            // holder's payload address. Young ones are passed over.
            if (!HeaderIsObject(*header) || IsYoung(header)) return;
            ooObject* object = static_cast<ooObject*>(PayloadOf(header));
            if (object->Class() == nullptr) return;
            RescanObject(heap, object);
        });
        DrainMarkStack(heap);
    }
    // Needed even when no card was set, for entries that were on the stack before the call.
    DrainMarkStack(heap);
    return found;
}

void FinishYoungMarking(ooMemory* heap) {
    if (gYoungCollectionHook != nullptr) gYoungCollectionHook(heap);
    // Marking and late stores can set cards again, so the passes repeat until one finds every word
    // 0.
    while (ScanOlderCards(heap)) {
    }
    ooClass* stringClass = static_cast<ooClass*>(heap->fStringClass);
    if (stringClass == nullptr) return;
    // QuickSweep keeps interned strings even unmarked, but not what they refer to. Scanning them
    // here marks their character arrays, which would otherwise be freed under a live string. The
    // cards stay set because the sweep still needs them.
    ForEachYoungObject(heap, false, [heap, stringClass](uint32_t* header) {
        if (*header & kBlockMark) return;
        ooObject* object = static_cast<ooObject*>(PayloadOf(header));
        if (object->Class() != stringClass || !static_cast<ooString*>(object)->HasFlag(ooString::fConst)) return;
        RescanObject(heap, object);
        DrainMarkStack(heap);
    });
}

void QuickSweep(ooMemory* heap) {
    ForEachYoungObject(heap, true, [heap](uint32_t* header) {
        ooObject* object = static_cast<ooObject*>(PayloadOf(header));
        if ((*header & kBlockMark) != 0 || KeptUnmarked(heap, object)) {
            *header &= ~(kBlockMark | kBlockPinned);
            // The walk has cleared this card, so each survivor sets it again. A card whose young
            // objects all died stays clear.
            heap->MarkCard(header);
            return;
        }
        FreeObjectBlock(heap, object);
    });
}

// The cards are left set, since the objects stay young and the next young collection has to find
// them.
void ClearYoungMarks(ooMemory* heap) {
    ForEachYoungObject(heap, false, [](uint32_t* header) { *header &= ~kBlockMark; });
}

void ResetNewerCards(ooMemory* heap) {
    if (heap->fNewerCardTable == nullptr) return;
    uint32_t words = CardTableWords(heap);
    for (uint32_t i = 0; i < words; i++) heap->fNewerCardTable[i] = 0;
    // A first index of -1 is what ForEachYoungObject takes as an empty range.
    heap->fFirstDirtyCard = -1;
    heap->fLastDirtyCard = 0;
}

// Walks every block instead of trusting the cards, as compaction may have moved objects. Old
// objects get their mark back because young marking stops at marked ones; without it, old objects
// would be traced again.
void AfterFullSweep(ooMemory* heap) {
    ResetNewerCards(heap);
    auto visit = [heap](uint32_t* block) {
        if (!HeaderIsObject(*block)) return;
        if (IsYoung(block)) {
            *block &= ~(kBlockMark | kBlockPinned);
            heap->MarkCard(block);
        } else {
            *block |= kBlockMark;
        }
    };
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) {
        uint32_t* end = region->End();
        for (uint32_t* block = region->Blocks(); block < end; block = NextBlock(block)) {
            if (HeaderKind(*block) != kBlockSubHeap) {
                visit(block);
                continue;
            }
            // Blocks inside a sub-heap start one word after its header and end 8 bytes before its
            // end, as in SweepSubHeap: for a size of 4096, offsets 4 up to 4088.
            uint32_t* innerEnd = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + HeaderSize(*block) - 8);
            for (uint32_t* b = block + 1; b < innerEnd; b = NextBlock(b)) visit(b);
        }
    }
}

void ClearUnreachableYoungHandles(ooMemory* heap) {
    if (heap->fObjectRefs == nullptr) return;
    heap->fObjectRefs->ForEach([heap](ObjectRef* entry) {
        ooObject* object = entry->fObject;
        if (object == nullptr || !heap->IsObject(object)) return true;
        uint32_t header = *HeaderOf(object);
        // An object that QuickSweep keeps without a mark keeps its handle too; old objects are not
        // touched.
        if ((header & kBlockYoung) != 0 && (header & kBlockMark) == 0 && !KeptUnmarked(heap, object))
            entry->fObject = nullptr;
        return true;
    });
}

void PinClassRootYoung(uint32_t* slot, void* a, void* b) {
    ooObject* object = reinterpret_cast<ooObject*>(*slot);
    ooMemory* heap = gObjectHeap;
    // Marking stops at a marked old object, so the mark is removed first to have PinRoot scan the
    // record again.
    if (object != nullptr && heap->IsObject(object) && !IsYoung(HeaderOf(object))) *HeaderOf(object) &= ~kBlockMark;
    PinRoot(slot, a, b);
}

void ooMemory_PromoteObject(ooObject* object) {
    if (object == nullptr) return;
    *HeaderOf(object) &= ~kBlockYoung;
    ooMemory* heap = gObjectHeap;
    // No older card is set here, so a promoted string with a young character array would break the
    // card rule; both are promoted together.
    if (heap != nullptr && heap->fStringClass != nullptr && object->Class() == heap->fStringClass) {
        ooArray* chars = static_cast<ooString*>(object)->fUnicodeChars;
        if (chars != nullptr && heap->IsObject(chars)) *HeaderOf(chars) &= ~kBlockYoung;
    }
}

uint32_t CheckOldToYoung(ooMemory* heap, ooObject* object) {
    if (!gGenerationalActive) return 0;
    if (IsYoung(HeaderOf(object))) {
        if (NewerCardIsSet(heap, object)) return 0;
        std::printf("0x%08X YOUNG OBJECT [0x%08X] [%s] WITHOUT ITS NEWER CARD\n", Address(HeaderOf(object)),
                    Address(object), ooObject_ClassName(object));
        return 1;
    }
    ooClass* cls = object->Class();
    // One card answers for the whole object, because the barrier marks the card of the holder's
    // payload address whichever field is stored to.
    if (cls == nullptr || cls == heap->fClassClass || OlderCardIsSet(heap, object)) return 0;
    uint32_t findings = 0;
    ForEachReference(object, cls, [&](ooObject* value) {
        if (value == nullptr || !heap->IsObject(value) || !IsYoung(HeaderOf(value))) return;
        // Counts references, not distinct objects: an array that holds the same young object twice
        // gives 2.
        findings++;
        std::printf("0x%08X OLD OBJECT [0x%08X] [%s] REFERENCES YOUNG OBJECT [0x%08X] WITHOUT A DIRTY CARD\n",
                    Address(HeaderOf(object)), Address(object), ooObject_ClassName(object), Address(value));
    });
    return findings;
}
