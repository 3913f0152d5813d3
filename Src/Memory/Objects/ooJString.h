// The exported string interface for embedding C code and native methods. A string
// argument is an ooString; the caller holds its MustComplete lock and keeps new strings
// reachable (a GC frame) before its next allocation.
#ifndef OO_JSTRING_H
#define OO_JSTRING_H

#include <cstdint>

struct ooString;

extern "C" {
ooString* ooJString_NewFromCString(const char* text);
ooString* ooJString_NewFromUTFString(const char* text);
ooString* ooJString_NewFromUnicodeString(const uint16_t* text);
int32_t ooJString_length(ooString* string);
int32_t ooJString_utfLength(ooString* string);
uint16_t ooJString_charAt(ooString* string, int32_t index);
// One byte per character (its low 8 bits) for the first min(length, count) characters; a
// NUL follows only when the string is shorter than count.
void ooJString_getAsciiChars(ooString* string, char* buffer, int32_t count);
// Never writes more than size bytes; a text of size bytes or more is not terminated.
void ooJString_getUTFChars(ooString* string, char* buffer, int32_t size);
// min(length, count - 1) characters and a terminating 0; nothing for a count below 1.
void ooJString_getUnicodeChars(ooString* string, uint16_t* buffer, int32_t count);
// String.compareTo: the difference of the first differing characters, else of the lengths.
int32_t ooJString_compareTo(ooString* a, ooString* b);
}

#endif  // OO_JSTRING_H
