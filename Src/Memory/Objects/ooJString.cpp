/*
 * Gives C code plain functions that create strings, measure them, copy them out and compare them.
 * Creation, single-character access and the UTF length are handed straight to ooString. The
 * copying functions accept a null string and bound their writes by the caller's count, whereas the
 * length call reads its argument unchecked. Character-wise copies and the comparison read through
 * ooStringChars, front to back.
 */
#include "Memory/Objects/ooJString.h"

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Objects/ooStringChars.h"
#include "Memory/Text/ooUTF8.h"

namespace {

int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }
}  // namespace

extern "C" ooString* ooJString_NewFromCString(const char* text) {
    return ooString::NewFromCString(text, -1);
}

extern "C" ooString* ooJString_NewFromUTFString(const char* text) {
    return ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(text), -1, false);
}

extern "C" ooString* ooJString_NewFromUnicodeString(const uint16_t* text) {
    return ooString::NewFromUnicode(text, -1);
}

extern "C" int32_t ooJString_length(ooString* string) { return string->fCharLength; }

extern "C" int32_t ooJString_utfLength(ooString* string) {
    return static_cast<int32_t>(ooString::Length(string));
}

extern "C" uint16_t ooJString_charAt(ooString* string, int32_t index) {
    return ooString::CharAt(string, index);
}

extern "C" void ooJString_getAsciiChars(ooString* string, char* buffer, int32_t count) {
    if (count <= 0) return;
    // A null string reads as the empty text, as in the two copies below.
    if (string == nullptr) {
        buffer[0] = 0;
        return;
    }
    // With length 3 and count 5, three bytes and a NUL at index 3 are written, and index 4 stays
    // untouched.
    int32_t n = Smaller(string->fCharLength, count);
    ooStringChars reader(string);
    for (int32_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(reader.Next() & 0xFF);
    if (n < count) buffer[n] = 0;
}

extern "C" void ooJString_getUTFChars(ooString* string, char* buffer, int32_t size) {
    if (size <= 0) return;
    if (string == nullptr) {
        buffer[0] = 0;
        return;
    }
    uint32_t room = static_cast<uint32_t>(size);
    // EnsureUTF8 must run before the length and fUTFText are read. This path zeroes the whole rest
    // of the buffer, while the encoding path below writes a single NUL.
    if (string->fUTFText != nullptr || !string->IsUnicodeString()) {
        ooString::EnsureUTF8(string);
        uint32_t n = string->UTFLength();
        uint32_t copied = n < room ? n : room;
        std::memcpy(buffer, string->fUTFText, copied);
        std::memset(buffer + copied, 0, room - copied);
        return;
    }
    // Only the char[] form: encode straight into the buffer, whole characters only.
    uint32_t need = UTF8LengthOfChars(string->Chars(), string->fCharLength);
    // For size 10 and a 4-byte text, room drops to 4 and the NUL lands at index 4.
    if (need < room) room = need;
    uint8_t* out = reinterpret_cast<uint8_t*>(buffer);
    uint32_t written = UTF8EncodeChars(string->Chars(), string->fCharLength, out, room);
    if (written < static_cast<uint32_t>(size)) buffer[written] = 0;
}

extern "C" void ooJString_getUnicodeChars(ooString* string, uint16_t* buffer, int32_t count) {
    if (count < 1) return;
    // One slot is held back for the terminator, so n is at most count - 1: length 10 and count 5
    // give four characters and a 0 at index 4.
    int32_t n = string ? Smaller(string->fCharLength, count - 1) : 0;
    if (n > 0) {
        ooStringChars reader(string);
        for (int32_t i = 0; i < n; ++i) buffer[i] = reader.Next();
    }
    buffer[n] = 0;
}

extern "C" int32_t ooJString_compareTo(ooString* a, ooString* b) {
    if (a == nullptr || b == nullptr)
        ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    // Tested after the null check, so two null arguments throw instead of comparing equal.
    if (a == b) return 0;
    int32_t n = Smaller(a->fCharLength, b->fCharLength);
    ooStringChars x(a), y(b);
    for (int32_t i = 0; i < n; ++i) {
        uint16_t cx = x.Next(), cy = y.Next();
        // Both values are 16-bit, so the int difference cannot overflow; "abc" against "abd" gives
        // 99 - 100 = -1.
        if (cx != cy) return static_cast<int32_t>(cx) - cy;
    }
    return a->fCharLength - b->fCharLength;
}
