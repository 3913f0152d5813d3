// The argument checks of the digest natives.
#ifndef OO_DIGEST_CHECKS_H
#define OO_DIGEST_CHECKS_H

#include <cstdint>

struct ooArray;

namespace ooDigest {

// The bytes of a region of a byte array: NullPointerException for a null array,
// ArrayIndexOutOfBoundsException when the region does not lie inside it.
uint8_t* Region(ooArray* array, int32_t off, int32_t len);
// A new byte array holding length bytes copied from bytes.
ooArray* NewBytes(const uint8_t* bytes, int32_t length);
// Zeroes a buffer in a way the compiler keeps.
void Wipe(void* buffer, uint32_t length);

}  // namespace ooDigest

#endif  // OO_DIGEST_CHECKS_H
