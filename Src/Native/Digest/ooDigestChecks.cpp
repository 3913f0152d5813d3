/*
 * Turns checked regions of Java byte arrays into raw pointers, copies native results into new Java
 * arrays, and clears buffers that held secrets.
 */
#include "Native/Digest/ooDigestChecks.h"

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"

namespace ooDigest {

uint8_t* Region(ooArray* array, int32_t off, int32_t len) {
    if (array == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    // The sum is 64-bit, so off 2147483647 with len 1 is refused instead of wrapping negative. An
    // empty region at the array's end passes.
    if (off < 0 || len < 0 || int64_t(off) + len > array->fLength)
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
    return reinterpret_cast<uint8_t*>(array->fByte) + off;
}

ooArray* NewBytes(const uint8_t* bytes, int32_t length) {
    ooArray* result = ooArray_New(WellKnownClass(ooWK_byte_Array), length);
    std::memcpy(result->fByte, bytes, size_t(length));
    return result;
}

void Wipe(void* buffer, uint32_t length) {
    // Volatile stores must be performed even when nothing reads the buffer again.
    volatile uint8_t* p = static_cast<volatile uint8_t*>(buffer);
    for (uint32_t i = 0; i < length; ++i) p[i] = 0;
}

}  // namespace ooDigest
