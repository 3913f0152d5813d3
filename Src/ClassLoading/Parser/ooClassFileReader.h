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
};

// One parse: the class, its name space, the verification switch and the pool's size.
struct ooClassFileParse {
    ooJClass* fClass;
    ooNameSpace* fNameSpace;
    bool fVerify;
    uint16_t fConstantCount;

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

// The modified-UTF-8 shape check applied to Utf8 entries when verifying.
bool IsWellFormedModifiedUTF8(const uint8_t* bytes, uint32_t length);

#endif  // OO_CLASS_FILE_READER_H
