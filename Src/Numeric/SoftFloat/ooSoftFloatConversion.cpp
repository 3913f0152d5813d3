// Conversions between binary32, binary64 and integers.
#include "Numeric/SoftFloat/ooSoftFloat.h"
#include "Numeric/SoftFloat/ooUnpackedFloat.h"

namespace {

// Reads the integer as a fraction with exponent 55 and lets ooNormalize correct both: a magnitude
// of 1 moves left 55 places and ends with exponent 0.
UnpackedFloat FromMagnitude(uint64_t magnitude, int sign) {
    UnpackedFloat value;
    value.fSign = sign;
    value.fExponent = 0;
    value.fFraction = magnitude;
    if (magnitude == 0) {
        value.fKind = kFloatZero;
        value.fSign = 0;
        return value;
    }
    value.fKind = kFloatNumber;
    value.fExponent = kLeadingBit;
    // A magnitude of 2^56 or more shifts right here, and the bits it loses stay as a sticky one
    // for the rounding.
    ooNormalize(&value);
    return value;
}

UnpackedFloat FromSigned(int64_t i) {
    // Negating as unsigned gives 2^63 for INT64_MIN, whose signed negation would overflow.
    uint64_t magnitude = i < 0 ? uint64_t(0) - uint64_t(i) : uint64_t(i);
    return FromMagnitude(magnitude, i < 0 ? 1 : 0);
}

// The magnitude of a finite number truncated toward zero, or false when it needs more
// than `bits` bits.
bool TruncatedMagnitude(const UnpackedFloat& value, int bits, uint64_t* magnitude) {
    *magnitude = 0;
    if (value.fKind == kFloatZero) return true;
    if (value.fKind != kFloatNumber) return false;
    // A negative exponent means a magnitude below 1: 0.75 has exponent -1 and truncates to 0.
    if (value.fExponent < 0) return true;
    if (value.fExponent >= bits) return false;
    *magnitude = value.fExponent >= kLeadingBit
                     ? value.fFraction << (value.fExponent - kLeadingBit)
                     : value.fFraction >> (kLeadingBit - value.fExponent);
    return true;
}

}  // namespace

namespace ooSoftFloat {

uint32_t Narrow(uint64_t a) { return ooPack32(ooUnpack64(a)); }

// Exact, since binary64 holds every binary32 value; a binary32 subnormal becomes a normal number.
uint64_t Widen(uint32_t a) { return ooPack64(ooUnpack32(a)); }

uint64_t FromInt32To64(int32_t i) { return ooPack64(FromSigned(i)); }
uint64_t FromInt64To64(int64_t i) { return ooPack64(FromSigned(i)); }

// Both round once, straight from the integer: going through a double first would round
// twice (2^60 + 2^36 + 1 would give 2^60 instead of 2^60 + 2^37).
uint32_t FromInt32To32(int32_t i) { return ooPack32(FromSigned(i)); }
uint32_t FromInt64To32(int64_t i) { return ooPack32(FromSigned(i)); }

int32_t ToInt32(uint64_t a) {
    UnpackedFloat value = ooUnpack64(a);
    uint64_t magnitude;
    // Out-of-range values, infinities and NaNs take the limit of their sign. So does -2^31, which
    // needs 32 bits and fails the check, but INT32_MIN is its exact value.
    if (!TruncatedMagnitude(value, 31, &magnitude)) return value.fSign ? INT32_MIN : INT32_MAX;
    return value.fSign ? int32_t(0 - uint32_t(magnitude)) : int32_t(magnitude);
}

int64_t ToInt64(uint64_t a) {
    UnpackedFloat value = ooUnpack64(a);
    uint64_t magnitude;
    // As in ToInt32, -2^63 fails the 63-bit check and still gets its exact value from INT64_MIN.
    if (!TruncatedMagnitude(value, 63, &magnitude)) return value.fSign ? INT64_MIN : INT64_MAX;
    return value.fSign ? int64_t(0 - magnitude) : int64_t(magnitude);
}

uint32_t ToUInt32(uint64_t a) {
    uint64_t magnitude;
    if (!TruncatedMagnitude(ooUnpack64(a), 32, &magnitude)) return UINT32_MAX;
    return uint32_t(magnitude);
}

uint64_t ToUInt64(uint64_t a) {
    uint64_t magnitude;
    if (!TruncatedMagnitude(ooUnpack64(a), 64, &magnitude)) return UINT64_MAX;
    return magnitude;
}

}  // namespace ooSoftFloat
