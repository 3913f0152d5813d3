// What the verifier knows of types: the value types of stack and local slots, the type
// records of reference types (one per name and class being verified), and the type
// descriptors read from field and method descriptors and from Class entries.
#ifndef OO_VERIFIER_TYPES_H
#define OO_VERIFIER_TYPES_H

#include <cstdint>

struct ooClass;

// The value a stack or local slot holds. boolean, byte, char and short values are ints; a
// long or double takes two slots, the value and its second half above it. From 21 up a
// reference type by its place in the method's type-index table.
enum ooVerifierValueType : uint16_t {
    kVInvalid = 0,         // no value
    kVFloat = 6,
    kVDouble = 7,
    kVInt = 10,
    kVLong = 11,
    kVNull = 15,
    kVAny = 16,            // matches every expected type (never made for a slot: see ooClassVerifier)
    kVReturnAddress = 17,
    kVLong2 = 18,
    kVDouble2 = 19,
    kVUnusable = 20,       // the merge of types that do not fit together
    kVFirstReference = 21,
};

inline bool IsReferenceValue(uint16_t type) { return type >= kVFirstReference || type == kVNull; }

// The kinds of a type descriptor; the primitive ones are the newarray element codes.
enum ooVerifierTypeKind : uint8_t {
    kKindVoid = 3,
    kKindBoolean = 4,
    kKindChar = 5,
    kKindFloat = 6,
    kKindDouble = 7,
    kKindByte = 8,
    kKindShort = 9,
    kKindInt = 10,
    kKindLong = 11,
    kKindClass = 12,
    kKindArray = 13,
    kKindMethod = 14,
    kKindEndOfList = 16,
};

// One record per reference type name, on the verifier's global heap: class names without
// 'L' and ';', arrays as descriptors ("[I", "[Ljava/lang/String;").
struct ooVerifierTypeRecord {
    const char* fName;
    uint32_t fLength;
    ooClass* fClass;                  // once loaded
    bool fLoaded;
    bool fIsArray;
    uint16_t fDimensions;             // arrays: 1 for "[I"
    uint8_t fElementKind;             // arrays: the kind of the element one dimension down
    ooVerifierTypeRecord* fElement;   // arrays whose element is a reference type
    ooClass* fSuper;                  // cached superclass of a loaded class
    uint32_t fIndexStamp;             // the method whose type index fIndex is
    uint16_t fIndex;
};

// A type read from a descriptor: its kind and, for a reference, its record.
struct ooTypeDefProxy {
    ooVerifierTypeRecord* fRecord;
    uint8_t fKind;

    ooVerifierTypeRecord* GetClassHandle() const { return fRecord; }
    uint8_t GetTypeKind() const { return fKind; }
    bool IsReference() const { return fKind == kKindClass || fKind == kKindArray; }
    // Slots the type takes: 0 for void, 2 for long and double, else 1.
    uint32_t Slots() const { return fKind == kKindVoid ? 0 : fKind == kKindLong || fKind == kKindDouble ? 2 : 1; }
};

// The value type of a primitive kind (int for boolean, byte, char and short); 0 for the
// reference kinds and void.
uint16_t PrimitiveValueType(uint8_t kind);
// The descriptor letter of a primitive kind ('I' for int), 0 for others.
char PrimitiveLetter(uint8_t kind);
// The kind of a primitive descriptor letter, 0 for others.
uint8_t KindOfLetter(char letter);

#endif  // OO_VERIFIER_TYPES_H
