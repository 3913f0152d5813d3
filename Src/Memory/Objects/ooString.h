// ooString: the VM's view of a java.lang.String instance, whatever fields the class file
// declares. A string carries its text as UTF-16 in a char[] (possibly shared, from an
// offset), as NUL-terminated modified UTF-8, or both; each form is made from the other on
// first need and never dropped. Short UTF-8 texts live inside the string object itself.
#ifndef OO_STRING_H
#define OO_STRING_H

#include <cstddef>
#include <cstdint>

#include "Memory/Objects/ooObject.h"

struct ooString : ooObject {
    int32_t fUnicodeOffset;    // first character inside fUnicodeChars
    int32_t fCharLength;       // UTF-16 characters
    ooArray* fUnicodeChars;    // the char[] of the UTF-16 form, or null
    int32_t fHashCode;         // cached hash; 0 means not computed
    uint32_t fUTFLengthFlags;  // bits 0-2 flags, bits 3-31 the UTF-8 byte length
    ooString* fLink;           // next string in the same intern-table chain
    uint8_t* fUTFText;         // the NUL-terminated UTF-8 form, or null
    uint8_t fInlineText[4];    // with fFixed, the UTF-8 form starts here

    // Flag bits of fUTFLengthFlags.
    static const uint32_t fConst = 1;        // interned
    static const uint32_t fFixed = 2;        // fUTFText points at fInlineText
    static const uint32_t fCollectable = 4;  // weak intern entry
    static const uint32_t kFlagMask = 7;
    static const uint32_t kLengthShift = 3;
    static const uint32_t kMaxInlineText = 32;
    // The largest UTF-8 length the length field can hold.
    static const uint32_t kMaxUTFLength = 0x1FFFFFFF;

    static uint32_t InstanceSize() { return 40; }

    uint32_t UTFLength() const { return fUTFLengthFlags >> kLengthShift; }
    void SetUTFLength(uint32_t length) {
        fUTFLengthFlags = (length << kLengthShift) | (fUTFLengthFlags & kFlagMask);
    }
    bool HasFlag(uint32_t flag) const { return (fUTFLengthFlags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) {
        fUTFLengthFlags = on ? (fUTFLengthFlags | flag) : (fUTFLengthFlags & ~flag);
    }
    bool IsUnicodeString() const { return fUnicodeChars != nullptr; }
    // The UTF-16 characters of the char[] form (valid while IsUnicodeString()).
    const uint16_t* Chars() const { return fUnicodeChars->fChar + fUnicodeOffset; }

    // Object sizes and allocation.
    static uint32_t ObjectSize(ooString* string);
    static bool HasRoom(ooString* string, uint32_t n);
    static ooString* Allocate(uint32_t extra);
    static ooString* AllocateInterned(uint32_t extra);
    static void InitHeader(ooString* string);

    // The UTF-8 form as C text; for strings that have one (interned names always do).
    const char* UTFChars() const { return reinterpret_cast<const char*>(fUTFText); }

    // Factories; each returns a new string, which the caller protects before the next
    // allocation. A length of -1 means up to the terminator.
    static ooString* NewFromUTF8(const uint8_t* bytes, int32_t length, bool interned);
    static ooString* NewFromCString(const char* text, int32_t length);
    static ooString* NewFromUnicode(const uint16_t* chars, int32_t length);
    static ooString* NewFromCharArray(ooArray* chars, int32_t offset, int32_t count,
                                      bool share);

    // Forms.
    static void EnsureUTF8(ooString* string);
    static void EnsureUnicode(ooString* string);
    static uint32_t Length(ooString* string);
    static void GetChars(ooString* string, uint16_t* buffer);
    static void DecodeRegion(ooString* string, int32_t begin, int32_t end, uint16_t* buffer);
    static uint16_t CharAt(ooString* string, int32_t index);

    // Copies and conversions.
    // Copies the UTF-8 form and a NUL into the buffer. When it does not fit: with grow, into
    // a new VarneAlloc block of length + 1 bytes that the caller frees (OutOfMemoryError
    // when none can be had); without grow, the first capacity - 1 bytes. The copied length
    // goes to *length; the result is where the text went.
    static uint8_t* CopyUTF8(ooString* string, uint8_t* buffer, uint32_t capacity,
                             uint32_t* length, bool grow);
    static ooArray* GetUTF8Bytes(ooString* string);
    // A new string with '/' turned into '.' (toDots) or '.' into '/'.
    static ooString* ConvertClassName(ooString* string, bool toDots);
    // The same conversion into the buffer, or into a new VarneAlloc block of length + 1
    // bytes (freed by the caller) when the name does not fit; never cut.
    static char* CopyConvertedName(ooString* string, char* buffer, uint32_t capacity,
                                   bool toDots);
    static ooString* Concat(ooString* a, ooString* b);
    static ooString* ConcatStringAndUTF(ooString* a, const char* text);
    static ooString* ConcatUTFAndString(const char* text, ooString* b);
    static ooString* ConcatUTF(const char* text1, const char* text2);
    // directory + '/' + name (no second '/' when the directory ends with one).
    static ooString* NewJoinedPath(const char* directory, const char* name);
    // The path made absolute against the working directory, '\' turned into '/', a final
    // "/." dropped to "/". Paths of any length are kept whole.
    static ooString* NewAbsolutePath(const char* path);

    // Hash and comparison.
    static int32_t HashCode(ooString* string);
    static int32_t Compare(ooString* a, ooString* b, int32_t cap);
    static bool EndsWith(ooString* string, const char* text, int32_t length);
};
static_assert(sizeof(ooString) == 40, "a string object is 40 bytes without extra text");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ooString, fUnicodeOffset) == 8, "string layout");
static_assert(offsetof(ooString, fCharLength) == 12, "string layout");
static_assert(offsetof(ooString, fUnicodeChars) == 16, "string layout");
static_assert(offsetof(ooString, fHashCode) == 20, "string layout");
static_assert(offsetof(ooString, fUTFLengthFlags) == 24, "string layout");
static_assert(offsetof(ooString, fLink) == 28, "string layout");
static_assert(offsetof(ooString, fUTFText) == 32, "string layout");
static_assert(offsetof(ooString, fInlineText) == 36, "string layout");
#pragma GCC diagnostic pop

// Whether the text is exactly the name of a primitive type or void.
bool IsPrimitiveTypeName(const char* text);

// The modified-UTF-8 text of a Java string, made on demand; null for null.
const char* StringUTF8(ooObject* string);

#endif  // OO_STRING_H
