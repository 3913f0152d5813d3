// The standard CRC-32 (reflected, polynomial 0xEDB88320, as in zlib): the hash of the
// string-intern table, the class table and other tables.
#ifndef OO_CRC32_H
#define OO_CRC32_H

#include <cstdint>

// The CRC-32 of the bytes of string up to its NUL or maxLength bytes, whichever comes
// first; "" gives 0.
uint32_t CRC32String(const char* string, uint32_t maxLength);
// The CRC-32 of the four bytes of value, most significant first (zero bytes included).
uint32_t CRC32Word(uint32_t value);

#endif  // OO_CRC32_H
