// Arbitrary-precision unsigned integers for the exact step of the decimal conversion.
//
// Records come in size classes: class k holds 2^k 32-bit words. Classes 0 to 15 are
// recycled through free lists shared by all threads; bigger records go straight back
// to the heap. Every helper that builds a new record returns null when memory runs
// out; helpers that consume an argument release it in every case, so a caller only
// has to release what it still holds.
#ifndef NUMERIC_OOBIGNUM_H
#define NUMERIC_OOBIGNUM_H

#include <cstddef>
#include <cstdint>

struct BigNum {
    BigNum* next;  // free-list link
    int k;         // size class
    int maxwds;    // capacity in words, 2^k
    int sign;      // 1 for a negative difference
    int wds;       // words in use
    // maxwds words follow, least significant first.

    uint32_t* x() { return reinterpret_cast<uint32_t*>(this + 1); }
    const uint32_t* x() const { return reinterpret_cast<const uint32_t*>(this + 1); }
};
static_assert(sizeof(BigNum) == 20, "a record of class k occupies 2^k * 4 + 20 bytes");
static_assert(offsetof(BigNum, next) == 0 && offsetof(BigNum, k) == 4 &&
                  offsetof(BigNum, maxwds) == 8 && offsetof(BigNum, sign) == 12 &&
                  offsetof(BigNum, wds) == 16,
              "record layout");

constexpr int kBigNumFreeLists = 16;

// Allocation (the free lists need ooNumericLocks_Create first).
BigNum* BigNum_Alloc(int k);
void BigNum_Free(BigNum* b);  // null is ignored

BigNum* BigNum_FromInt(uint32_t value);
BigNum* BigNum_FromUInt64(uint64_t value);
BigNum* BigNum_Copy(const BigNum* b);
// b * m + a; consumes b.
BigNum* BigNum_MultiplyAdd(BigNum* b, uint32_t m, uint32_t a);
// The integer written by `count` decimal digits; `digits` holds their values 0 to 9.
BigNum* BigNum_FromDigits(const char* digits, int count);
BigNum* BigNum_Multiply(const BigNum* a, const BigNum* b);
// b * 5^e; consumes b.
BigNum* BigNum_MultiplyPow5(BigNum* b, int e);
// b * 2^n; consumes b.
BigNum* BigNum_ShiftLeft(BigNum* b, int n);
int BigNum_Compare(const BigNum* a, const BigNum* b);
// |a - b| with sign set when a < b.
BigNum* BigNum_Difference(const BigNum* a, const BigNum* b);

// Double conversions: b ~= return value * 2^(*exponent); the value keeps the top bits.
double BigNum_ToDouble(const BigNum* b, int* exponent);
// a / b as a double (a rough ratio, good to about 53 bits).
double BigNum_Ratio(const BigNum* a, const BigNum* b);
// A positive finite double as an integer times a power of two; *bits receives the
// significant bit count.
BigNum* BigNum_FromDouble(uint64_t doubleBits, int* exponent, int* bits);
// The value of one unit in the last place of a positive finite double, as bits.
uint64_t BigNum_Ulp(uint64_t doubleBits);

// The powers-of-five cache (shared, grown on demand, never released).
const BigNum* BigNum_PowerOfFiveSquare(int index);  // 5^(4 * 2^index)

#endif  // NUMERIC_OOBIGNUM_H
