// Word access to doubles: the high word holds the sign, the exponent and the top 20
// fraction bits, the low word the remaining 32. The value always passes through
// memory, so a double held with extra range in an x87 register is rounded first.
#ifndef NUMERIC_OODOUBLEWORDS_H
#define NUMERIC_OODOUBLEWORDS_H

#include <cstdint>
#include <cstring>

// Keeps the compiler from carrying a value across a word access in a register.
inline void CompilerBarrier() { asm volatile("" ::: "memory"); }

inline uint32_t DoubleHighWord(const double* x) {
    uint64_t bits;
    std::memcpy(&bits, x, sizeof bits);
    return uint32_t(bits >> 32);
}

inline uint32_t DoubleLowWord(const double* x) {
    uint64_t bits;
    std::memcpy(&bits, x, sizeof bits);
    return uint32_t(bits);
}

// x with its high word replaced.
inline double DoubleFromLowHigh(double x, uint32_t high) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = (uint64_t(high) << 32) | (bits & 0xFFFFFFFFu);
    CompilerBarrier();
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// x with its low word replaced.
inline double DoubleFromHighLow(double x, uint32_t low) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = (bits & 0xFFFFFFFF00000000ull) | low;
    CompilerBarrier();
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

inline double DoubleFromWords(uint32_t high, uint32_t low) {
    return DoubleFromHighLow(DoubleFromLowHigh(0.0, high), low);
}

// 2^k as an addend to a high word: k moved into the exponent field. The arithmetic is
// unsigned, so a negative k wraps and lowers the exponent when added.
inline uint32_t ExponentBits(int32_t k) { return uint32_t(k) << 20; }

// The signed high word, as the algorithms compare it.
inline int32_t HighWord(double x) { return int32_t(DoubleHighWord(&x)); }
inline uint32_t LowWord(double x) { return DoubleLowWord(&x); }

#endif  // NUMERIC_OODOUBLEWORDS_H
