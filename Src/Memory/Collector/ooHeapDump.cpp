// The heap dump (ooMemory::DumpHeap): every block of the heap with its consistency checks,
// for the crash report and the heap-corruption report. It takes no lock (its callers hold
// the heap lock or have stopped everything) and never leaves a block: a size that would
// leave its region or sub-heap, or a class word outside the heaps, ends the listing with
// its line instead of following it.
#include <cstdint>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"

namespace {

const char kSeparator[] = "==============================================================\n";

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
int Int(uint32_t value) { return static_cast<int>(value); }

// Both ends are included: 48 is small, 52 is not. The result only chooses the label printed for a
// block.
bool IsSmall(uint32_t size) { return size >= 8 && size <= 51; }

// Class records and method tables live in the VM's heaps; a pointer elsewhere is damage.
bool InsideHeaps(const void* p) {
    // A heap that has not been made is null and is skipped. A hit proves only that the address
    // lies in a heap, not that a class record is there.
    ooMemory* heaps[] = {gObjectHeap, gNativeHeap, gSystemHeap};
    for (ooMemory* heap : heaps) {
        if (heap != nullptr && heap->Contains(p)) return true;
    }
    return false;
}

// Gives printable text in every case: the UTF-8 form is made if it is missing, and "NULL" covers
// an absent name or text.
const char* NameText(ooString* name) {
    if (name == nullptr) return "NULL";
    if (name->fUTFText == nullptr) ooString::EnsureUTF8(name);
    return name->fUTFText != nullptr ? name->UTFChars() : "NULL";
}

// The tag is the block's last word, index 13 for a block of 56 bytes. Callers ask only for sizes
// of 56 and up; in smaller blocks that word is not treated as a tag.
uint32_t BoundaryTag(uint32_t* block, uint32_t size) { return block[size / 4 - 1]; }

// Walks the regions in list order and prints a line for each block before looking inside it.
// Damage is handled in two ways: a wrong tag is counted and the walk goes on, while a bad class
// pointer sets fStopped, which ends every loop of the walk.
class HeapDumper {
public:
    HeapDumper(ooMemory* heap, ooOutputStream* out) : fHeap(heap), fOut(out) {}

    void Run() {
        fOut->Printf("%s", kSeparator);
        for (HeapRegion* region = fHeap->fHeapList; region != nullptr && !fStopped; region = region->fNext)
            Blocks(region->Blocks(), region->End(), false);
        fOut->Printf("%s", kSeparator);
        if (fCorrupt != 0) fOut->Printf("**************> CORRUPT BLOCKS : %d\n", fCorrupt);
    }

private:
    // Lists one stretch, either a region or the inside of a sub-heap. It calls itself for a
    // sub-heap, but only from the outer level, so the nesting is never deeper than one.
    void Blocks(uint32_t* first, uint32_t* end, bool inSubHeap) {
        for (uint32_t* block = first; block < end && !fStopped; block = NextBlock(block)) {
            uint32_t header = *block;
            if (header == 0) continue;  // NextBlock steps one word
            uint32_t size = HeaderSize(header);
            uint32_t room = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(end) - reinterpret_cast<uint8_t*>(block));
            // Checked before anything else uses the size. Below 4 the walk could not get past the
            // header, and above room the next block would lie outside: a size of 64 with 32 bytes
            // left is reported here.
            if (size < 4 || size > room) {
                fOut->Printf("0x%08X BLOCK SIZE CORRUPT [%d]\n", Address(block), Int(size));
                fCorrupt++;
                return;  // the rest of this stretch cannot be found
            }
            Block(block, header, size, inSubHeap);
            // Inside a sub-heap this kind marks the closing sentinel, so it must not be entered as
            // another sub-heap.
            if (HeaderKind(header) == kBlockSubHeap && !inSubHeap) {
                uint32_t* subEnd = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + size);
                // The contents start one word in, after the sub-heap's own header, and end where
                // its block ends.
                Blocks(block + 1, subEnd, true);
                fOut->Printf("0x%08X ++++++ HEAP MAGIC END "
                             "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n",
                             Address(subEnd));
            }
        }
    }

    void Block(uint32_t* block, uint32_t header, uint32_t size, bool inSubHeap) {
        void* p = PayloadOf(block);
        switch (HeaderKind(header)) {
            case kBlockObject:
                Object(block, static_cast<ooObject*>(p), header, size);
                return;
            case kBlockSubHeap:
                if (!inSubHeap) {
                    // The size shown leaves out the 4-byte header, unlike the other block lines,
                    // which print the full size.
                    fOut->Printf("0x%08X SHEAP [%d]\n", Address(p), Int(size - 4));
                    return;
                }
                [[fallthrough]];  // the raw sentinel at a sub-heap's end
            case kBlockRaw:
                fOut->Printf("0x%08X RAW [%d]\n", Address(p), Int(size));
                // Blocks inside a sub-heap are not tested for a boundary tag here, nor in the free
                // case below.
                if (!inSubHeap) CheckTag(block, size, "CORRUPT2");
                return;
            // Any kind not named above is listed as free; the small label also needs the small
            // lists to be switched on.
            default:
                fOut->Printf(IsSmall(size) && SmallListsOn() ? "0x%08X SFREE [%d]\n" : "0x%08X FREE [%d]\n",
                             Address(p), Int(size));
                if (!inSubHeap) CheckTag(block, size, "CORRUPT1");
                return;
        }
    }

    void CheckTag(uint32_t* block, uint32_t size, const char* kind) {
        if (size < 56) return;
        uint32_t tag = BoundaryTag(block, size);
        if (tag == size) return;
        fOut->Printf("0x%08X BLOCK %s [%d should be %d]\n", Address(block), kind, Int(tag), Int(size));
        fCorrupt++;
    }

    void Object(uint32_t* block, ooObject* object, uint32_t header, uint32_t size) {
        // The low flag bits share the word with the method table's address and must be masked off
        // before it is compared or followed.
        uint32_t classWord = object->fVTable & ~ooObject::kClassWordFlags;
        // No class has been set in this object, so there is nothing to name or follow; its
        // boundary tag is still checked below.
        if (classWord == 0) {
            fOut->Printf("  PARTIAL%sOBJECT 0x%08X : %d\n", IsSmall(size) ? "SMALL " : "", Address(object), Int(size));
        } else {
            fOut->Printf("0x%08X %sOBJ%s [%d]%s", Address(object), IsSmall(size) ? "S" : "",
                         (header & kBlockYoung) != 0 ? "E" : "", Int(size), fHeap->IsObject(object) ? "" : " DEAD");
            const void* vtable = reinterpret_cast<const void*>(classWord);
            // The order matters: the table's address is tested before Class() reads through it,
            // and the class record's address before its name and tables are read.
            if (!InsideHeaps(vtable)) {
                fOut->Printf(" fVTable = 0x%08X *BAD*\n", classWord);
                fStopped = true;
                return;
            }
            ooClass* cls = object->Class();
            if (!InsideHeaps(cls)) {
                fOut->Printf(" fClass = 0x%08X *BAD*\n", Address(cls));
                fStopped = true;
                return;
            }
            fOut->Printf(" %s", NameText(cls->fName));
            Details(object, cls);
        }
        // Same rule as CheckTag, but the line also gives the address of the tag itself: for a
        // block of 64 bytes, that of word 15.
        if (size >= 56) {
            uint32_t tag = BoundaryTag(block, size);
            if (tag != size) {
                fOut->Printf("0x%08X BLOCK CORRUPT3 [%d should be %d] [0x%08X]\n", Address(block), Int(tag), Int(size),
                             Address(&block[size / 4 - 1]));
                fCorrupt++;
            }
        }
    }

    void StringDetails(ooString* string) {
        // Flags and UTF-8 length are packed into one word, so the mask separates them here and
        // UTFLength() supplies the length below.
        uint32_t flags = string->fUTFLengthFlags & ooString::kFlagMask;
        if (flags != 0) {
            fOut->Printf(" [%s%s%s]", (flags & ooString::fConst) ? "C" : "", (flags & ooString::fFixed) ? "F" : "",
                         (flags & ooString::fCollectable) ? "G" : "");
        }
        fOut->Printf(" [%d:%d]", string->fCharLength, Int(string->UTFLength()));
        if (string->fUnicodeOffset != 0) fOut->Printf(" [offs:%d]", string->fUnicodeOffset);
        if (string->fUnicodeChars != nullptr) fOut->Printf(" [chars:0x%08X]", Address(string->fUnicodeChars));
        // Only text that already exists is printed; unlike NameText, this does not make it.
        if (string->fUTFText != nullptr) {
            fOut->Printf(" UTF:0x%08X", Address(string->fUTFText));
            fOut->Printf(" \"%s\"", string->UTFChars());
        }
        fOut->Printf("\n");
    }

    // The format must take an int, an address and a string, in that order. Null values print
    // nothing, so a gap in the printed indices means null entries.
    void Reference(const char* format, int index, ooObject* value) {
        if (value != nullptr) fOut->Printf(format, index, Address(value), ooObject_ClassName(value));
    }

    // Finishes the object's line and lists what it refers to. Strings, arrays and class objects
    // each return from their own branch; other objects go on to the field list at the end.
    void Details(ooObject* object, ooClass* cls) {
        if (cls == fHeap->fStringClass) {
            StringDetails(static_cast<ooString*>(object));
            return;
        }
        fOut->Printf("\n");
        // The lists below rely on the class's flags and tables, so an object of an unresolved
        // class gets only its heading line.
        if ((cls->fFlags & ooRESOLVED) == 0) return;
        // There is no return here: after target and link, a reference object continues to the
        // ordinary field list.
        if ((cls->fMoreFlags & (ooWEAKREFERENCE | ooSOFTREFERENCE | ooPHANTOMREFERENCE)) != 0) {
            ooObject* target = *static_cast<ooObject**>(WellKnownField(ooWK_java_lang_ref_Reference_target, object));
            ooObject* link = *static_cast<ooObject**>(WellKnownField(ooWK_java_lang_ref_Reference_link, object));
            if (target != nullptr) fOut->Printf(" [target:0x%08X] %s\n", Address(target), ooObject_ClassName(target));
            if (link != nullptr) fOut->Printf(" [target:0x%08X] %s\n", Address(link), ooObject_ClassName(link));
        }
        if ((cls->fInternal & ooARRAYCLASS) != 0) {
            // Arrays of primitives hold no references, so their elements are not listed.
            if ((cls->fInternal & ooREFERENCES) == 0) return;
            ooArray* array = static_cast<ooArray*>(object);
            fOut->Printf(" ARRAY 0x%08X:%d\n", Address(array), array->fLength);
            // Never past the block, whatever the length word says.
            uint32_t room = (HeaderSize(*HeaderOf(object)) - 4 - 16) / 4;
            // The unsigned comparison also catches a negative length: -1 becomes 4294967295 and
            // room is used instead. In a block of 48 bytes room is (48 - 4 - 16) / 4 = 7, so a
            // length of 20 lists 7 elements.
            uint32_t length = static_cast<uint32_t>(array->fLength) < room ? static_cast<uint32_t>(array->fLength) : room;
            for (uint32_t i = 0; i < length; i++) Reference(" [%d:0x%08X] %s\n", Int(i), array->fObject[i]);
            return;
        }
        if (cls == fHeap->fClassClass) {
            // A class object is itself the class record, so the same address is read as one to
            // reach its statics.
            ClassRecord(reinterpret_cast<ooClass*>(object));
            return;
        }
        // Without references of its own or from a superclass there is nothing to list.
        if ((cls->fInternal & (ooREFERENCES | ooSUPER_REFERENCES)) == 0) return;
        uint8_t* base = reinterpret_cast<uint8_t*>(object);
        // Table entries are byte offsets from the start of the object: an entry of 12 reads the
        // reference at base + 12.
        for (uint32_t i = 0; i < cls->fGCTableSize; i++)
            Reference(" [%d] 0x%08X:%s\n", Int(i), *reinterpret_cast<ooObject**>(base + cls->fGCTable[i]));
    }

    void ClassRecord(ooClass* record) {
        if (record->fGCStaticTableSize != 0) {
            fOut->Printf(" CLASS %s [%d]\n", NameText(record->fName), Int(record->fGCStaticTableSize));
            for (uint32_t i = 0; i < record->fGCStaticTableSize; i++) {
                // Entries of the static table are addresses of the slots, not offsets as in
                // fGCTable, and an empty entry is skipped.
                ooObject** slot = reinterpret_cast<ooObject**>(record->fGCStaticTable[i]);
                if (slot != nullptr) Reference(" [%d] 0x%08X:%s\n", Int(i), *slot);
            }
        }
        // The cache may be absent; when present it is read as exactly kReflectCacheWords
        // references.
        if (ooObject** cache = static_cast<ooObject**>(record->fReflectionCache)) {
            for (uint32_t i = 0; i < kReflectCacheWords; i++) Reference(" [cache:%d] 0x%08X %s\n", Int(i), cache[i]);
        }
    }

    ooMemory* fHeap;
    ooOutputStream* fOut;
    // Counts bad sizes and bad boundary tags; a bad class pointer stops the walk without being
    // counted.
    int fCorrupt = 0;
    bool fStopped = false;
};

}  // namespace

// The dumper lives only for this call, so each dump starts with a zero count and a cleared stop
// flag.
void ooMemory::DumpHeap(ooOutputStream* out) {
    HeapDumper dumper(this, out);
    dumper.Run();
}
