// The argument checks the java.math natives share: each throws the Java exception its
// failure calls for and does not return then.
#ifndef OO_BIG_NUMBER_CHECKS_H
#define OO_BIG_NUMBER_CHECKS_H

#include <cstdint>

struct ooArray;

namespace ooBigNumbers {

// The array, or NullPointerException.
ooArray* NonNull(ooArray* array);
// The words of a non-null array as unsigned.
uint32_t* Words(ooArray* array);
// ArrayIndexOutOfBoundsException unless 0 <= from <= to <= the array's length.
void CheckRange(ooArray* array, int64_t from, int64_t to);
// ArrayIndexOutOfBoundsException unless the array has exactly that many elements.
void CheckLength(ooArray* array, int64_t length);
// ArrayIndexOutOfBoundsException when need words do not fit in room.
void CheckRoom(int64_t need, int64_t room);
// IllegalArgumentException unless n >= 0.
void CheckNotNegative(int32_t n);

}  // namespace ooBigNumbers

#endif  // OO_BIG_NUMBER_CHECKS_H
