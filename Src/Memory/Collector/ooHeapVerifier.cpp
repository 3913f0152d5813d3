// The heap verifier: walks every region and sub-heap and checks the block structure,
// the boundary tags, the object registration and every reference an object holds. It
// never changes the heap; every finding is printed to standard output. A step that would
// read outside a block (a size that leaves its region, a class word that is not a class,
// an array longer than its block) is not taken: the finding is printed and the process
// ends.
#include <cstdio>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooHeapWalk.h"
#include "Memory/Collector/ooYoungGeneration.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

const uint32_t kTaggedMinimum = 56;  // blocks larger than 55 bytes carry a boundary tag

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// The offset is unsigned, yet CheckBack passes a negated distance: with 32-bit addresses the sum
// wraps round and steps back by that many bytes.
uint32_t* Offset(uint32_t* block, uint32_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + bytes);
}

struct Verifier {
    ooMemory* fHeap;
    uint32_t fFindings = 0;
    // CheckRegion sets this before it looks at any block; CheckBack measures against it how far
    // back a tag may reach.
    uint32_t* fLowest = nullptr;  // the first block of the region being checked

    // The order matters: the header word in front of p is read only once the heap has accepted p
    // as an object.
    bool IsObject(const void* p) {
        return fHeap->IsObject(p) && HeaderIsObject(*HeaderOf(const_cast<void*>(p)));
    }

    // The tag in the last word and the back check against the word before the header.
    bool CheckTag(uint32_t* block, uint32_t size, const char* tagFormat, bool withTagAddress) {
        // A 64-byte block at 0x1000 has its tag at 0x103C, and that word must hold 64. The size
        // must already be known to fit the region, or this read could leave it.
        uint32_t* tag = Offset(block, size - 4);
        if (*tag == size) return true;
        fFindings++;
        // The flag has to agree with the format: only a format with a fourth conversion may be
        // passed with withTagAddress true.
        if (withTagAddress) std::printf(tagFormat, Address(block), *tag, size, Address(tag));
        else std::printf(tagFormat, Address(block), *tag, size);
        return false;
    }
    // Uses the tag at the end of the preceding block to find that block's header, whose size must
    // equal the tag. With the region's first block at 0x1000, a block at 0x1040 and a tag of 64,
    // room is 64 and the header read is the one at 0x1000. A zero word means there is nothing to
    // follow.
    void CheckBack(uint32_t* block, const char* format) {
        uint32_t previousTag = block[-1];
        if (previousTag == 0) return;
        // A tag reaching back before the region names no block: nothing there is read.
        uint32_t room = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(block) - reinterpret_cast<uint8_t*>(fLowest));
        // For the region's first block room is 0, so any nonzero word before it is a finding. A
        // tag that is not a multiple of 4 would lead to a misaligned header, so it is not
        // followed.
        if (previousTag <= room && (previousTag & 3) == 0) {
            uint32_t* previous = Offset(block, -previousTag);
            if (HeaderSize(*previous) == previousTag) return;
        }
        fFindings++;
        std::printf(format, Address(block));
    }

    // Callers must have checked the block's size first. The steps run from the header inwards,
    // each making the next one possible: the class word must be good before Class() is followed,
    // and the class before its flags and offset table are used. Pass tagged as false for blocks
    // inside a sub-heap, which skips the boundary tag checks.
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
        // This has to come before Class(), which would follow a bad word to memory that holds no
        // class record.
        if (!ClassWordIsClass(object)) {
            std::printf("0x%08X OBJECT BLOCK CORRUPT [0x%08X] CLASS [0x%08X] SHOULD BE MARKED AS OBJECT\n",
                        Address(block), Address(payload),
                        static_cast<uint32_t>(object->fVTable & ~ooObject::kClassWordFlags));
            EndAfterHeapCorruption();
        }
        ooClass* cls = object->Class();
        if (cls == nullptr) return;
        // A class record outside the heap is accepted. One inside the heap that is not an object
        // block is a finding, and the object's references are then skipped because its layout
        // comes from that record.
        if (!IsObject(cls) && fHeap->Contains(cls)) {
            fFindings++;
            std::printf("0x%08X OBJECT BLOCK CORRUPT [0x%08X] CLASS [0x%08X] SHOULD BE MARKED AS OBJECT\n",
                        Address(block), Address(payload), Address(cls));
            return;
        }
        fFindings += CheckOldToYoung(fHeap, object);
        // Without either flag neither the class nor its superclasses declare references, so there
        // are no slots to check.
        if ((cls->fInternal & (ooREFERENCES | ooSUPER_REFERENCES)) == 0) return;
        if (cls->IsArrayClass()) {
            ooArray* array = static_cast<ooArray*>(object);
            // The loop below trusts fLength, so the length is held against the block size before
            // the first element is read.
            if (!ArrayFitsBlock(object, size)) {
                std::printf("0x%08X ARRAY BLOCK CORRUPT [0x%08X] LENGTH %d\n", Address(block), Address(payload),
                            static_cast<int>(array->fLength));
                EndAfterHeapCorruption();
            }
            for (int32_t i = 0; i < array->fLength; i++) {
                ooObject* element = array->fObject[i];
                // Stricter than the field check further down: an element that fails IsObject is
                // reported even if its address lies outside the heap.
                if (element == nullptr || IsObject(element)) continue;
                fFindings++;
                std::printf("0x%08X ARRAY BLOCK CORRUPT [0x%08X] INDEX %d [0x%08X] SHOULD BE MARKED AS OBJECT\n",
                            Address(block), Address(payload), static_cast<int>(i), Address(element));
            }
            return;
        }
        // The table holds byte offsets from the payload, not from the header: an entry of 8 names
        // the slot at payload + 8.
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
            // Runs once for each bad slot, so an object with two bad references has its fields
            // printed twice.
            PrintFields(object, size);
        }
    }

    // Every instance field of the object's class and its superclasses with its value. A
    // reference is followed for its class name only when it is an object of the heap.
    void PrintFields(ooObject* object, uint32_t blockSize) {
        uint8_t* base = reinterpret_cast<uint8_t*>(object);
        for (ooClass* cls = object->Class(); cls != nullptr; cls = cls->fSuperClass) {
            for (uint16_t i = 0; cls->fFields != nullptr && i < cls->fFieldCount; i++) {
                ooField* field = &cls->fFields[i];
                // Static fields have no storage in the instance, so their offsets must not be
                // applied to it.
                if ((field->fFlags & ooSTATIC) != 0) continue;
                const char* name = Text(field->fName);
                const char* signature = Text(field->fSignature);
                // Bytes, chars, shorts and booleans are counted as 4 bytes here, although
                // PrintValue reads only their own width.
                uint32_t width = signature[0] == 'J' || signature[0] == 'D' ? 8 : 4;
                // The block size includes the 4-byte header. A 24-byte block has 20 payload bytes:
                // an int at offset 16 ends at 20 and is printed, a double there would end at 24
                // and is skipped.
                if (field->fOffset + width > blockSize - 4) continue;  // not inside this object
                uint8_t* at = base + field->fOffset;
                std::printf("  [0x%08X:%d] %s %s : ", Address(at), static_cast<int>(field->fOffset), name, signature);
                PrintValue(at, signature);
                std::printf("\n");
            }
        }
    }
    // Never returns null, so callers can look at the first character and hand the result to %s
    // without a test.
    static const char* Text(ooString* string) {
        const char* text = string != nullptr ? StringUTF8(reinterpret_cast<ooObject*>(string)) : nullptr;
        return text != nullptr ? text : "";
    }
    // The first character of the type signature picks the width and signedness of the read; the
    // small integer types are widened to long so that they share one conversion.
    void PrintValue(uint8_t* at, const char* signature) {
        switch (signature[0]) {
            case 'B': std::printf("%ld", static_cast<long>(*reinterpret_cast<int8_t*>(at))); break;
            case 'C': std::printf("%ld", static_cast<long>(*reinterpret_cast<uint16_t*>(at))); break;
            case 'S': std::printf("%ld", static_cast<long>(*reinterpret_cast<int16_t*>(at))); break;
            case 'Z': std::printf("%ld", static_cast<long>(*reinterpret_cast<uint8_t*>(at))); break;
            case 'I': std::printf("%ld", static_cast<long>(*reinterpret_cast<int32_t*>(at))); break;
            case 'F': std::printf("%g", static_cast<double>(*reinterpret_cast<float*>(at))); break;
            case 'D': {
                double d;
                // Copied rather than read through a double pointer, since the field need not be
                // aligned to 8 bytes.
                std::memcpy(&d, at, sizeof d);
                std::printf("%g", d);
                break;
            }
            case 'J': {
                long long l;
                std::memcpy(&l, at, sizeof l);
                std::printf("%lld", l);
                break;
            }
            case 'L':
            case '[': {
                ooObject* value = *reinterpret_cast<ooObject**>(at);
                std::printf("0x%08X", Address(value));
                // The value may be the very reference being reported as bad, so its class name is
                // asked for only after both the block and the class word have passed.
                if (value != nullptr && IsObject(value) && ClassWordIsClass(value))
                    std::printf(" <%s>", ooObject_ClassName(value));
                break;
            }
            default:
                std::printf(" HUH");
                break;
        }
    }

    // Inner blocks start right after the sub-heap's header word and must end exactly at the
    // sentinel, 8 bytes before the sub-heap's end. In a sub-heap of 16388 bytes they fill offsets
    // 4 to 16380.
    void CheckSubHeap(uint32_t* sub) {
        CheckBack(sub, "0x%08X HEAP BACK POINTER CORRUPT\n");
        uint32_t* limit = Offset(sub, HeaderSize(*sub));
        uint32_t* end = Offset(sub, HeaderSize(*sub) - 8);
        uint32_t* b = sub + 1;
        for (; b < end; b = NextBlock(b)) {
            // Measured to the sub-heap's limit, not to the sentinel. A block that runs over the
            // sentinel but stays within the limit passes here, and is caught after the loop
            // because b then differs from end.
            if (HeaderSize(*b) > static_cast<uint32_t>(reinterpret_cast<uint8_t*>(limit) - reinterpret_cast<uint8_t*>(b)))
                SizeCorrupt(b);
            if (HeaderIsObject(*b)) CheckObject(b, false);
        }
        if (b != end || *end != kSubHeapSentinel) {
            fFindings++;
            std::printf("0x%08X HEAP END CORRUPT [0x%08X]\n", Address(sub), Address(b));
        }
    }

    // A size that leaves its region or sub-heap: the walk cannot go on.
    [[noreturn]] void SizeCorrupt(uint32_t* block) {
        std::printf("0x%08X BLOCK SIZE CORRUPT [%d]\n", Address(block), static_cast<int>(HeaderSize(*block)));
        EndAfterHeapCorruption();
    }

    // Checks each block's size before the loop steps on, because NextBlock relies on it, then
    // dispatches on the block kind.
    void CheckRegion(HeapRegion* region) {
        uint32_t* end = region->End();
        uint32_t* block = region->Blocks();
        fLowest = block;
        for (; block < end; block = NextBlock(block)) {
            uint32_t header = *block;
            uint32_t size = HeaderSize(header);
            // A zero header word has no size or tag to check; the loop just steps over it.
            if (header == 0) continue;
            // With 0x100 bytes left in the region, a size of 0x100 is the largest accepted.
            if (size > static_cast<uint32_t>(reinterpret_cast<uint8_t*>(end) - reinterpret_cast<uint8_t*>(block)))
                SizeCorrupt(block);
            switch (HeaderKind(header)) {
                case kBlockObject:
                    CheckObject(block, true);
                    break;
                case kBlockSubHeap:
                    CheckSubHeap(block);
                    break;
                case kBlockRaw:
                    // Smaller blocks carry no tag, so their last word may be ordinary content and
                    // is not compared.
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

// Takes no lock of its own, unlike WalkHeap, so the heap must stay unchanged while this runs.
// Returns the number of findings, 0 for a heap without regions; damage that ends the process never
// reaches the return.
uint32_t CheckHeap(ooMemory* heap) {
    // A class found good by an earlier check may be gone by now, so every class word has to prove
    // itself again.
    ForgetCheckedClassWords();
    Verifier verifier{heap};
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) verifier.CheckRegion(region);
    std::fflush(stdout);
    return verifier.fFindings;
}

// For callers that want only the printed findings; the count is dropped.
void VerifyHeap(ooMemory* heap) { CheckHeap(heap); }
