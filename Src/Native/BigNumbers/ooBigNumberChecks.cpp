/*
 * Guards that natives run on array arguments and shift counts before working on the words. Bounds
 * are taken as 64-bit values, so a caller can add two int32 numbers in 64 bits and have the sum
 * compared without wrapping.
 */
#include "Native/BigNumbers/ooBigNumberChecks.h"

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooObject.h"

namespace ooBigNumbers {

ooArray* NonNull(ooArray* array) {
    if (array == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    return array;
}

uint32_t* Words(ooArray* array) { return reinterpret_cast<uint32_t*>(array->fInt); }

void CheckRange(ooArray* array, int64_t from, int64_t to) {
    // The order tests come first: a null array with from > to gives the index exception. An empty
    // range at the end, from == to == fLength, passes.
    if (from < 0 || from > to || to > NonNull(array)->fLength)
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
}

void CheckLength(ooArray* array, int64_t length) {
    if (NonNull(array)->fLength != length)
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
}

void CheckRoom(int64_t need, int64_t room) {
    if (need > room)
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
}

void CheckNotNegative(int32_t n) {
    if (n < 0) ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
}

}  // namespace ooBigNumbers
