// The natives of java.math: the inner loops of arbitrary-precision arithmetic on int arrays
// whose words count as unsigned. BigInteger's magnitudes are big-endian (index 0 holds the
// most significant word, a start index skips leading words); the digit arrays of Division,
// Multiplication and BitLevel are little-endian with explicit lengths.
//
// Every native checks its arrays against the indices, lengths and result room it is given
// before it touches a word: a null array throws NullPointerException, anything outside an
// array ArrayIndexOutOfBoundsException, a negative shift IllegalArgumentException. Java
// code never sees a word written outside its array or read from beyond one.
//
// BigInteger's natives other than bitLength are instance natives whose receiver is unused.
#ifndef OO_BIG_NUMBER_NATIVES_H
#define OO_BIG_NUMBER_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooNativeTable;
struct ooObject;

struct java_math_BigInteger {
    // -1, 0 or 1: the magnitudes from the starts on, leading zero words skipped.
    static int32_t compareTo(ooObject* self, int32_t xStart, ooArray* x, int32_t yStart, ooArray* y);
    // x += y in place, aligned at the least significant ends; y may not be longer than x.
    static ooArray* add(ooObject* self, ooArray* x, ooArray* y);
    // x -= y (the words from the starts on), aligned at the least significant ends.
    static ooArray* subtract(ooObject* self, int32_t xStart, ooArray* x, int32_t yStart, ooArray* y);
    // x = x * y / 2^(32n) mod m (n words each; a has n + 1 words of room); mQuote's low word
    // is -1/m mod 2^32.
    static void multiplyMonty(ooObject* self, ooArray* a, ooArray* x, ooArray* y, ooArray* m, int64_t mQuote);
    static ooArray* shiftLeft(ooObject* self, ooArray* mag, int32_t n);
    static ooArray* shiftRight(ooObject* self, int32_t start, ooArray* mag, int32_t n, int32_t sign);
    static ooArray* shiftRightOne(ooObject* self, int32_t start, ooArray* mag);
    static int32_t bitLength(int32_t sign, int32_t start, ooArray* mag);
    static int32_t computeBitLength(ooObject* self, int32_t sign, ooArray* mag);
};

struct java_math_Division {
    static void nativeMonReduction(ooArray* res, ooArray* modulus, int32_t length, int32_t inverse);
};

struct java_math_BitLevel {
    static void shiftLeftOneBit(ooArray* result, ooArray* source, int32_t length);
};

struct java_math_Multiplication {
    static ooArray* square(ooArray* a, int32_t length, ooArray* res);
    static void nativeMultPAP(ooArray* a, ooArray* b, ooArray* t, int32_t aLength, int32_t bLength);
};

extern ooNativeTable kNatives_java_math_BigInteger;
extern ooNativeTable kNatives_java_math_BitLevel;
extern ooNativeTable kNatives_java_math_Division;
extern ooNativeTable kNatives_java_math_Multiplication;

#endif  // OO_BIG_NUMBER_NATIVES_H
