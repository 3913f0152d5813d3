// The verifier's types: records by name, the per-method type-index table, descriptors
// read into types, and the names of values in messages.
#include <cstring>

#include "ClassLoading/Code/ooVerifyErrors.h"
#include "ClassLoading/Verifier/ooClassVerifier.h"
#include "ooPrintf.h"

namespace {
// ParseFieldType and ArrayOf both enforce this limit, so a dimension count they accept fits the
// 16-bit fDimensions.
const uint32_t kMaxDimensions = 255;
// Indexes start at kVFirstReference (21), so 65535 - 21 = 65514 entries are allowed. The last one
// gets 21 + 65513 = 65534, which still fits in 16 bits.
const uint32_t kMaxTypeIndexes = 0xFFFFu - kVFirstReference;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Looks the name up first, so one name keeps one record and records can be compared by pointer. An
// array name also creates the records of its element types by recursion; each step passes a
// shorter name, so it ends. "[[I" leads to "[I", which has a primitive element and stops there.
ooVerifierTypeRecord* ooClassVerifier::TypeRecord(const char* name, uint32_t length) {
    void* known = fTypes.GetHashItem(name, length);
    if (known != nullptr) return static_cast<ooVerifierTypeRecord*>(known);
    ooVerifierTypeRecord* record = static_cast<ooVerifierTypeRecord*>(GlobalHeapAlloc(sizeof(ooVerifierTypeRecord)));
    char* text = static_cast<char*>(GlobalHeapAlloc(length + 1));
    std::memcpy(text, name, length);
    record->fName = text;
    record->fLength = length;
    if (length > 0 && name[0] == '[') {
        record->fIsArray = true;
        uint32_t dims = 0;
        while (dims < length && name[dims] == '[') ++dims;
        record->fDimensions = static_cast<uint16_t>(dims);
        char first = length > 1 ? name[1] : 0;
        if (first == '[') {
            record->fElementKind = kKindArray;
            record->fElement = TypeRecord(name + 1, length - 1);
        } else if (first == 'L' && length >= 3) {
            record->fElementKind = kKindClass;
            // Strips the '[', the 'L' and the closing ';', since class records hold bare names:
            // "[Ljava/lang/String;" has 19 characters, and the 16 from offset 2 are
            // "java/lang/String".
            record->fElement = TypeRecord(name + 2, length - 3);
        } else {
            record->fElementKind = KindOfLetter(first);
        }
    }
    fTypes.PutHashItem(name, length, record);
    return record;
}

// Gives a record its number in the current method, assigned at first use. An index counts only
// while the record's stamp equals fMethodStamp, so a number left over from another method is
// ignored without any record having to be reset.
uint16_t ooClassVerifier::TypeIndexOf(ooVerifierTypeRecord* record) {
    if (record->fIndexStamp == fMethodStamp) return record->fIndex;
    if (fTypeCount == fTypeCapacity) {
        if (fTypeCapacity >= kMaxTypeIndexes) ThrowVerifyError("too many types in one method");
        uint32_t capacity = fTypeCapacity == 0 ? 32 : 2 * fTypeCapacity;
        // Doubling from 32 reaches 32768 and then 65536, which is cut to 65514. Once the table is
        // full at that size, the next new type is refused above.
        if (capacity > kMaxTypeIndexes) capacity = kMaxTypeIndexes;
        ooVerifierTypeRecord** grown =
            static_cast<ooVerifierTypeRecord**>(LocalHeapAlloc(capacity * sizeof(ooVerifierTypeRecord*)));
        if (fTypeCount != 0) std::memcpy(grown, fTypeIndex, fTypeCount * sizeof(ooVerifierTypeRecord*));
        fTypeIndex = grown;
        fTypeCapacity = capacity;
    }
    fTypeIndex[fTypeCount] = record;
    record->fIndexStamp = fMethodStamp;
    record->fIndex = static_cast<uint16_t>(kVFirstReference + fTypeCount);
    ++fTypeCount;
    return record->fIndex;
}

// The reverse of TypeIndexOf. Value types below 21 and indexes not yet handed out give null, so
// callers must be ready for it.
ooVerifierTypeRecord* ooClassVerifier::TPXToType(uint16_t type) const {
    if (type < kVFirstReference || uint32_t(type - kVFirstReference) >= fTypeCount) return nullptr;
    return fTypeIndex[type - kVFirstReference];
}

// Reads one type starting at *cursor and moves the cursor past it, which lets a caller read
// several types in a row. The cursor is written only at the end, once the type has been accepted.
ooTypeDefProxy ooClassVerifier::ParseFieldType(const char* text, uint32_t length, uint32_t* cursor, bool allowVoid) {
    uint32_t start = *cursor;
    uint32_t pos = start;
    uint32_t dims = 0;
    while (pos < length && text[pos] == '[') {
        ++dims;
        ++pos;
    }
    if (dims > kMaxDimensions) ThrowClassFormatError("Array with too many dimensions");
    // Must come before text[pos] is read: an empty rest or a run of '[' alone has no character
    // left there.
    if (pos == length) {
        if (dims > 0) ThrowClassFormatError("Invalid array signature");
        ThrowClassFormatError("invalid CP type entry");
    }
    char c = text[pos];
    if (dims > 0 && IsDigit(c)) ThrowClassFormatError("Dimension not allowed in array type signature");
    ooTypeDefProxy type = {nullptr, 0};
    if (c == 'L') {
        const void* semicolon = std::memchr(text + pos + 1, ';', length - pos - 1);
        if (semicolon == nullptr) ThrowClassFormatError("missing semicolon in class reference in signature");
        uint32_t end = static_cast<uint32_t>(static_cast<const char*>(semicolon) - text);
        if (end == pos + 1) ThrowClassFormatError("Invalid class type");
        // For an array of classes no record is made here; the TypeRecord call on the whole
        // descriptor below creates the element's record too.
        if (dims == 0) {
            type.fKind = kKindClass;
            type.fRecord = TypeRecord(text + pos + 1, end - pos - 1);
        }
        pos = end + 1;
    } else {
        uint8_t kind = KindOfLetter(c);
        if (kind == 0) ThrowClassFormatError("invalid CP type entry");
        // Void passes only where the caller allows it, and never as an array element, so "[V" is
        // refused even when allowVoid is true.
        if (kind == kKindVoid && (dims > 0 || !allowVoid)) ThrowClassFormatError("invalid field type");
        type.fKind = kind;
        ++pos;
    }
    if (dims > 0) {
        // Replaces the element's kind read above. The record name runs from the first '[' to the
        // end of the element, so "[[I" is stored whole.
        type.fKind = kKindArray;
        type.fRecord = TypeRecord(text + start, pos - start);
    }
    *cursor = pos;
    return type;
}

ooTypeDefProxy ooClassVerifier::FieldDescriptorType(const char* text, uint32_t length) {
    if (length == 0 || text[0] == '(') ThrowClassFormatError("invalid field type");
    uint32_t cursor = 0;
    ooTypeDefProxy type = ParseFieldType(text, length, &cursor, false);
    // The descriptor must be used up by one type: "II" stops with the cursor at 1 of 2 and is
    // refused.
    if (cursor != length) {
        char copy[512];
        // The text comes with a length, while "%s" needs a terminator, so at most 511 bytes are
        // copied and one is kept for the NUL.
        uint32_t n = length < sizeof copy - 1 ? length : sizeof copy - 1;
        std::memcpy(copy, text, n);
        copy[n] = 0;
        ThrowClassFormatErrorFmt1("Invalid type \"%s\"", copy);
    }
    return type;
}

// A Class entry holds either an array descriptor or a bare class name. Without a leading '[', "I"
// therefore means a class named I, not int.
ooTypeDefProxy ooClassVerifier::ClassEntryType(const char* text, uint32_t length) {
    if (length > 0 && text[0] == '[') {
        uint32_t cursor = 0;
        ooTypeDefProxy type = ParseFieldType(text, length, &cursor, false);
        if (cursor != length) ThrowClassFormatError("Invalid array element type in array");
        return type;
    }
    if (length == 0 || std::memchr(text, ';', length) != nullptr || std::memchr(text, '[', length) != nullptr)
        ThrowClassFormatError("Invalid class type");
    return {TypeRecord(text, length), kKindClass};
}

// Makes one slot only. For long or double this is the first half, and the caller has to add the
// second. A reference type may take a new type index here.
ooVerifierSlot ooClassVerifier::SlotOf(const ooTypeDefProxy& type) {
    if (type.IsReference()) return ooVerifierSlot::Of(TypeIndexOf(type.fRecord));
    return ooVerifierSlot::Of(PrimitiveValueType(type.fKind));
}

// Builds the descriptor one dimension up and looks up its record: "[I" becomes "[[I", the class
// Foo becomes "[LFoo;", and int becomes "[I".
ooVerifierTypeRecord* ooClassVerifier::ArrayOf(const ooTypeDefProxy& element) {
    char name[1024];
    uint32_t length;
    if (element.fKind == kKindArray) {
        if (element.fRecord->fLength + 1 > sizeof name) ThrowClassFormatError("Array with too many dimensions");
        name[0] = '[';
        std::memcpy(name + 1, element.fRecord->fName, element.fRecord->fLength);
        length = element.fRecord->fLength + 1;
        // An element that already has 255 dimensions cannot be wrapped again, which keeps the
        // limit ParseFieldType applies to descriptors.
        if (element.fRecord->fDimensions >= kMaxDimensions) ThrowClassFormatError("Array with too many dimensions");
    } else if (element.fKind == kKindClass) {
        if (element.fRecord->fLength + 3 > sizeof name) {
            // A name this long cannot be a class the VM loads; its array is refused the same way.
            ThrowClassFormatError("Invalid class type");
        }
        name[0] = '[';
        name[1] = 'L';
        std::memcpy(name + 2, element.fRecord->fName, element.fRecord->fLength);
        name[element.fRecord->fLength + 2] = ';';
        // The three extra characters are '[', 'L' and ';', so a class name of up to 1021
        // characters fits the buffer.
        length = element.fRecord->fLength + 3;
    } else {
        name[0] = '[';
        name[1] = PrimitiveLetter(element.fKind);
        length = 2;
    }
    return TypeRecord(name, length);
}

void ooClassVerifier::NameOfValue(const ooVerifierSlot& slot, char* out, uint32_t size) const {
    const char* plain = nullptr;
    switch (slot.fType) {
        case kVInvalid: plain = "invalid"; break;
        case kVFloat: plain = "float"; break;
        case kVDouble: plain = "double"; break;
        case kVInt: plain = "int"; break;
        case kVLong: plain = "long"; break;
        case kVNull: plain = "null"; break;
        case kVAny: plain = "any"; break;
        case kVReturnAddress: plain = "returnAddress"; break;
        case kVLong2: plain = "long (second word)"; break;
        case kVDouble2: plain = "double (second word)"; break;
        case kVUnusable: plain = "unusable"; break;
        default: break;
    }
    if (plain != nullptr) {
        oosnprintf(out, size, "%s", plain);
        return;
    }
    // Record names are kept NUL-terminated.
    ooVerifierTypeRecord* record = TPXToType(slot.fType);
    // A type number that is neither listed above nor in the method's table prints as "?", so
    // building a message does not fail on it.
    const char* name = record != nullptr ? record->fName : "?";
    if (slot.IsUninitialized())
        oosnprintf(out, size, "uninitialized %s", name);
    else
        oosnprintf(out, size, "%s", name);
}
