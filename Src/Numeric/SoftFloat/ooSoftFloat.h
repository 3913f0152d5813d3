// Bit-level entry points of the software IEEE 754 arithmetic. The exported C functions
// wrap them; callers that must see exact NaN patterns (an x87 register would quiet a
// signalling NaN) use these forms directly.
#ifndef NUMERIC_OOSOFTFLOAT_H
#define NUMERIC_OOSOFTFLOAT_H

#include <cstdint>

namespace ooSoftFloat {

uint32_t Add32(uint32_t a, uint32_t b);
uint32_t Sub32(uint32_t a, uint32_t b);
uint32_t Mul32(uint32_t a, uint32_t b);
uint32_t Div32(uint32_t a, uint32_t b);
uint64_t Add64(uint64_t a, uint64_t b);
uint64_t Sub64(uint64_t a, uint64_t b);
uint64_t Mul64(uint64_t a, uint64_t b);
uint64_t Div64(uint64_t a, uint64_t b);

uint32_t Narrow(uint64_t a);     // binary64 to binary32
uint64_t Widen(uint32_t a);      // binary32 to binary64
uint64_t FromInt32To64(int32_t i);
uint64_t FromInt64To64(int64_t i);
uint32_t FromInt32To32(int32_t i);
uint32_t FromInt64To32(int64_t i);
int32_t ToInt32(uint64_t a);
int64_t ToInt64(uint64_t a);
uint32_t ToUInt32(uint64_t a);
uint64_t ToUInt64(uint64_t a);

int Compare32(uint32_t a, uint32_t b);
int Compare64(uint64_t a, uint64_t b);

}  // namespace ooSoftFloat

// Bit views of C floating values that never pass through the floating-point unit.
uint32_t ooFloatBits(float value);
uint64_t ooDoubleBits(double value);
float ooFloatFromBits(uint32_t bits);
double ooDoubleFromBits(uint64_t bits);

#endif  // NUMERIC_OOSOFTFLOAT_H
