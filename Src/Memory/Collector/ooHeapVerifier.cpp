// The heap verifier: walks every region and sub-heap and checks the block structure,
// the boundary tags, the object registration and every reference an object holds. It
// never changes the heap; every finding is printed to standard output.
#include <cstdio>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooYoungGeneration.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Objects/ooObject.h"

namespace {

const uint32_t kTaggedMinimum = 56;  // blocks larger than 55 bytes carry a boundary tag

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

uint32_t* Offset(uint32_t* block, uint32_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + bytes);
}

struct Verifier {
    ooMemory* fHeap;
    uint32_t fFindings = 0;

    bool IsObject(const void* p) {
        return fHeap->IsObject(p) && HeaderIsObject(*HeaderOf(const_cast<void*>(p)));
    }

    // The tag in the last word and the back check against the word before the header.
    bool CheckTag(uint32_t* block, uint32_t size, const char* tagFormat, bool withTagAddress) {
        uint32_t* tag = Offset(block, size - 4);
        if (*tag == size) return true;
        fFindings++;
        if (withTagAddress) std::printf(tagFormat, Address(block), *tag, size, Address(tag));
        else std::printf(tagFormat, Address(block), *tag, size);
        return false;
    }
    void CheckBack(uint32_t* block, const char* format) {
        uint32_t previousTag = block[-1];
        if (previousTag == 0) return;
        uint32_t* previous = Offset(block, -previousTag);
        if (previousTag <= kMaxBlockSize && HeaderSize(*previous) == previousTag) return;
        fFindings++;
        std::printf(format, Address(block));
    }

    void CheckObject(uint32_t* block, bool tagged) {
        void* payload = PayloadOf(block);
        uint32_t size = HeaderSize(*block);
        if (!fHeap->IsObject(payload)) {
            fFindings++;
            std::printf("0x%08X OBJECT BLOCK CORRUPT [0x%08X] SHOULD BE MARKED AS OBJECT\n", Address(block),
                        Address(payload));
        }
        if (tagged && size >= kTaggedMinimum) {
            CheckTag(block, size, "0x%08X OBJECT BLOCK CORRUPT [%d should be %d] [0x%08X]\n", true);
            CheckBack(block, "0x%08X OBJECT BACK POINTER CORRUPT\n");
        }
        ooObject* object = static_cast<ooObject*>(payload);
        // A class word in the first 64 KB cannot be a class (tests use such markers).
        if ((object->fVTable & ~ooObject::kClassWordFlags) < 0x10000) return;
        ooClass* cls = object->Class();
        if (cls == nullptr) return;
        if (!IsObject(cls) && fHeap->Contains(cls)) {
            fFindings++;
            std::printf("0x%08X OBJECT BLOCK CORRUPT [0x%08X] CLASS [0x%08X] SHOULD BE MARKED AS OBJECT\n",
                        Address(block), Address(payload), Address(cls));
            return;
        }
        fFindings += CheckOldToYoung(fHeap, object);
        if ((cls->fInternal & (ooREFERENCES | ooSUPER_REFERENCES)) == 0) return;
        if (cls->IsArrayClass()) {
            ooArray* array = static_cast<ooArray*>(object);
            for (int32_t i = 0; i < array->fLength; i++) {
                ooObject* element = array->fObject[i];
                if (element == nullptr || IsObject(element)) continue;
                fFindings++;
                std::printf("0x%08X ARRAY BLOCK CORRUPT [0x%08X] INDEX %d [0x%08X] SHOULD BE MARKED AS OBJECT\n",
                            Address(block), Address(payload), static_cast<int>(i), Address(element));
            }
            return;
        }
        for (uint32_t i = 0; i < cls->fGCTableSize; i++) {
            ooObject** slot = reinterpret_cast<ooObject**>(static_cast<uint8_t*>(payload) + cls->fGCTable[i]);
            ooObject* value = *slot;
            // References outside the heap (the archive's strings) are not the heap's to judge.
            if (value == nullptr || IsObject(value) || !fHeap->Contains(value)) continue;
            fFindings++;
            std::printf("0x%08X OBJECT BLOCK CORRUPT [0x%08X] INVALID field ref [0x%08X] SHOULD BE MARKED AS OBJECT\n",
                        Address(block), Address(payload), Address(value));
            std::printf("INVALID field ref : [0x%08X] 0x%08X ref by 0x%08X [%s]\n", Address(slot), Address(value),
                        Address(payload), ooObject_ClassName(object));
        }
    }

    void CheckSubHeap(uint32_t* sub) {
        CheckBack(sub, "0x%08X HEAP BACK POINTER CORRUPT\n");
        uint32_t* end = Offset(sub, HeaderSize(*sub) - 8);
        uint32_t* b = sub + 1;
        for (; b < end; b = NextBlock(b)) {
            if (HeaderIsObject(*b)) CheckObject(b, false);
        }
        if (b != end || *end != kSubHeapSentinel) {
            fFindings++;
            std::printf("0x%08X HEAP END CORRUPT [0x%08X]\n", Address(sub), Address(b));
        }
    }

    void CheckRegion(HeapRegion* region) {
        uint32_t* end = region->End();
        uint32_t* block = region->Blocks();
        for (; block < end; block = NextBlock(block)) {
            uint32_t header = *block;
            uint32_t size = HeaderSize(header);
            if (header == 0) continue;
            if (Offset(block, size) > end) {
                fFindings++;
                std::printf("0x%08X BLOCK SIZE CORRUPT [%d]\n", Address(block), static_cast<int>(size));
                return;
            }
            switch (HeaderKind(header)) {
                case kBlockObject:
                    CheckObject(block, true);
                    break;
                case kBlockSubHeap:
                    CheckSubHeap(block);
                    break;
                case kBlockRaw:
                    if (size >= kTaggedMinimum) {
                        CheckTag(block, size, "0x%08X RAW BLOCK CORRUPT [%d should be %d]\n", false);
                        CheckBack(block, "0x%08X RAW BACK POINTER CORRUPT\n");
                    }
                    break;
                default:
                    if (size >= kTaggedMinimum) {
                        CheckTag(block, size, "0x%08X FREE BLOCK CORRUPT [%d should be %d]\n", false);
                        CheckBack(block, "0x%08X FREE BLOCK BACK POINTER CORRUPT\n");
                    }
                    break;
            }
        }
    }
};

}  // namespace

uint32_t CheckHeap(ooMemory* heap) {
    Verifier verifier{heap};
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) verifier.CheckRegion(region);
    std::fflush(stdout);
    return verifier.fFindings;
}

void VerifyHeap(ooMemory* heap) { CheckHeap(heap); }
