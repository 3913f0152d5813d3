// Bit views of C floating values. memcpy compiles to integer moves, so a value taken
// from memory this way never passes through an x87 register.
#include <cstring>

#include "Numeric/SoftFloat/ooSoftFloat.h"

uint32_t ooFloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint64_t ooDoubleBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float ooFloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ooDoubleFromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
