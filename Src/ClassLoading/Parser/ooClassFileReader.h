// What the steps of the class-file parser share: a bounds-checked reader over the bytes
// and the state of one parse.
#ifndef OO_CLASS_FILE_READER_H
#define OO_CLASS_FILE_READER_H

#include <cstdint>

#include "ClassLoading/Code/ooByteCodeScan.h"
#include "ClassLoading/Records/ooClass.h"

// Reads big-endian numbers; every read checks that it stays below fEnd.
struct ooClassFileReader {
    const uint8_t* fStart;
    const uint8_t* fCursor;
    const uint8_t* fEnd;

    uint32_t Left() const { return static_cast<uint32_t>(fEnd - fCursor); }
    void Need(uint32_t n) const {
        if (n > Left()) ThrowClassFormatError();
    }
    uint8_t U1() {
        Need(1);
        return *fCursor++;
    }
    uint16_t U2() {
        Need(2);
        uint16_t v = static_cast<uint16_t>(fCursor[0] << 8 | fCursor[1]);
        fCursor += 2;
        return v;
    }
    uint32_t U4() {
        Need(4);
        uint32_t v = uint32_t(fCursor[0]) << 24 | uint32_t(fCursor[1]) << 16 |
                     uint32_t(fCursor[2]) << 8 | fCursor[3];
        fCursor += 4;
        return v;
    }
    // Steps over n bytes, which must be present; answers where they start.
    const uint8_t* Skip(uint32_t n) {
        Need(n);
        const uint8_t* at = fCursor;
        fCursor += n;
        return at;
    }
    // A reader over the next n bytes, which must be present (an attribute body).
    ooClassFileReader Sub(uint32_t n) const {
        Need(n);
        return ooClassFileReader{fCursor, fCursor, fCursor + n};
    }
    uint32_t Offset() const { return static_cast<uint32_t>(fCursor - fStart); }
    // An unsigned number in 7-bit groups, least significant first, bit 7 set when another
    // byte follows; at most five bytes.
    uint32_t Varint() {
        uint32_t value = 0;
        for (uint32_t shift = 0; shift < 35; shift += 7) {
            uint8_t b = U1();
            value |= uint32_t(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return value;
        }
        ThrowClassFormatError();
    }
    // A varint count or constant-pool index: it must fit 16 bits.
    uint16_t Varint16() {
        uint32_t v = Varint();
        if (v > 0xFFFF) ThrowClassFormatError();
        return static_cast<uint16_t>(v);
    }
};

// One parse: the class, its name space, the verification switch, the pool's size and the
// form. In the packed form counts and indexes are varints and names, descriptors and
// string constants are String entries (there are no Utf8 entries).
struct ooClassFileParse {
    ooJClass* fClass;
    ooNameSpace* fNameSpace;
    bool fVerify;
    uint16_t fConstantCount;
    bool fPacked;

    // A count or index as the form writes it.
    uint16_t Number(ooClassFileReader* r) const { return fPacked ? r->Varint16() : r->U2(); }
    // A name, descriptor or string: a Utf8 entry in a class file, a String entry packed.
    ooString* Text(uint16_t i) const {
        return reinterpret_cast<ooString*>(Entry(i, fPacked ? ooCONST_STRING : ooCONST_UTF8));
    }

    uint8_t Tag(uint16_t i) const { return fClass->fTags[i] & ooCONST_KIND_MASK; }
    // The entry's value when i is in 1..N-1 and tagged kind; ClassFormatError otherwise.
    uint32_t Entry(uint16_t i, uint8_t kind) const {
        if (i == 0 || i >= fConstantCount || Tag(i) != kind) ThrowClassFormatError();
        return fClass->fConstants[i];
    }
    ooString* Utf8(uint16_t i) const { return reinterpret_cast<ooString*>(Entry(i, ooCONST_UTF8)); }
    // Class entries hold their name once the pool is read.
    ooString* ClassName(uint16_t i) const { return reinterpret_cast<ooString*>(Entry(i, ooCONST_CLASS)); }
    ooString* OptionalClassName(uint16_t i) const { return i == 0 ? nullptr : ClassName(i); }
};

// The steps in the order ParseClassFile runs them.
void ParseConstantPool(ooClassFileParse* parse, ooClassFileReader* reader);
void ParseInterfaces(ooClassFileParse* parse, ooClassFileReader* reader);
void ParseFields(ooClassFileParse* parse, ooClassFileReader* reader);
void ParseMethods(ooClassFileParse* parse, ooClassFileReader* reader);
void ParseClassAttributes(ooClassFileParse* parse, ooClassFileReader* reader);

// Attribute handlers the field and method loops call; each reads one attribute body from
// a reader that ends where the attribute ends. False: the name is not one they handle.
bool ParseFieldAttribute(ooClassFileParse* parse, ooClassFileReader* body, ooString* name,
                         ooField* field);
bool ParseMethodAttribute(ooClassFileParse* parse, ooClassFileReader* body, ooString* name,
                          ooMethod* method);
// The Code attribute of a method (body of the attribute): installs its code record.
void ParseCodeAttribute(ooClassFileParse* parse, ooClassFileReader* body, ooMethod* method);
// The Exceptions attribute of a method: a ThrowsList node of its class names.
void ParseExceptionsAttribute(ooClassFileParse* parse, ooClassFileReader* body, ooMethod* method);
// The ahead-of-time code attribute of a method (body of the attribute).
void ParseAotCodeAttribute(ooClassFileParse* parse, ooClassFileReader* body, ooMethod* method);

// Field helpers shared by both forms: flags from the access bits; the kind check of a static
// field's constant; the static area with the constants copied in.
// The visibility flag of a member's access word; public beside private or protected is a
// ClassFormatError.
uint16_t VisibilityFlags(uint16_t access);
void SetFieldAccessFlags(ooClassFileParse* parse, ooField* field, uint16_t access);
// Duplicate, name, descriptor and argument-word checks of a method with its flags set;
// clears its code and native function.
void CheckAndCountMethod(ooClassFileParse* parse, uint16_t index, ooMethod* method);
// Duplicate, name and descriptor checks and the static count of a field with its flags set;
// true for a static field.
bool CheckAndCountField(ooClassFileParse* parse, uint16_t index, ooField* field, uint16_t access);
void CheckConstantKind(ooClassFileParse* parse, ooField* field, uint16_t index);
void LayOutStaticArea(ooClassFileParse* parse);
// The class flags that finalize, readObject and the other well-known methods give.
void SetWellKnownMethodFlags(ooClassFileParse* parse, ooMethod* method);

// Annotation readers for both forms (counts and indexes as parse->Number reads them).
struct ooAnnotationList;
struct ooElementValue;
ooAnnotationList* ParseAnnotationList(ooClassFileParse* parse, ooClassFileReader* r);
ooAnnotationList** ParseParameterAnnotations(ooClassFileParse* parse, ooClassFileReader* r, uint8_t* count);
void ParseElementValue(ooClassFileParse* parse, ooClassFileReader* r, ooElementValue* value);
void FreeParameterAnnotations(void* block, uint8_t count);
void FreeElementValue(ooElementValue* value);
// Puts a list into a slot that must still be empty (a second list fails and is freed).
void StoreList(void** slot, ooAnnotationList* list);

// The packed class form of archive classes; the reader stands after the magic.
void ParsePackedClass(ooClassFileParse* parse, ooClassFileReader* reader);
// Marks the methods the execution engine implements itself (packed classes only).
void MarkIntrinsics(ooJClass* cls);

// The modified-UTF-8 shape check applied to Utf8 entries when verifying.
bool IsWellFormedModifiedUTF8(const uint8_t* bytes, uint32_t length);

#endif  // OO_CLASS_FILE_READER_H
