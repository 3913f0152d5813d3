// The java.math natives refuse every index, length and result room outside their arrays
// before they touch a word, and compute the right words inside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "../CoreClassesFixture.h"
#include "Native/BigNumbers/ooBigNumberNatives.h"

namespace {

// Class names in the slash-separated form that ThrownClass results are compared with.
const char kAIOOBE[] = "java/lang/ArrayIndexOutOfBoundsException";
const char kNPE[] = "java/lang/NullPointerException";
const char kIAE[] = "java/lang/IllegalArgumentException";

class BigNumberNatives : public CoreClassesTest {
protected:
    // Builds an int array from unsigned words, so that digits such as 0xFFFFFFFF can be written
    // directly; the cast keeps their bits in Java's signed elements.
    ooArray* Ints(std::initializer_list<uint32_t> words) {
        ooArray* a = NewArray("[I", int32_t(words.size()));
        int i = 0;
        for (uint32_t w : words) a->fInt[i++] = int32_t(w);
        return a;
    }
    ooArray* Zeros(int32_t n) { return NewArray("[I", n); }
    // Prints the words as unsigned decimals in index order. A space follows each one, the last
    // included, so expected strings end in a space.
    static std::string Words(ooArray* a) {
        std::string s;
        for (int32_t i = 0; i < a->fLength; ++i) s += std::to_string(uint32_t(a->fInt[i])) + " ";
        return s;
    }
};

TEST_F(BigNumberNatives, RefusesIndicesLengthsAndRoomOutsideTheArrays) {
    struct Case {
        const char* what;
        std::string thrown;
        std::string expected;
    };
    ooArray* two = Ints({1, 2});
    ooArray* three = Ints({1, 2, 3});
    // The calls run while this table is being built, and the loop below only compares the recorded
    // class names. Lengths that are negative in themselves expect IllegalArgumentException,
    // whereas negative start indices expect ArrayIndexOutOfBoundsException. A product needs the
    // sum of its operand lengths: 2 and 3 words are refused with room for 4 and accepted with 5.
    // Likewise, squaring 2 words needs 4.
    const Case cases[] = {
        {"compareTo start past end",
         ThrownClass([&] { java_math_BigInteger::compareTo(nullptr, 3, two, 0, two); }), kAIOOBE},
        {"compareTo negative start",
         ThrownClass([&] { java_math_BigInteger::compareTo(nullptr, 0, two, -1, two); }), kAIOOBE},
        {"compareTo null", ThrownClass([&] { java_math_BigInteger::compareTo(nullptr, 0, nullptr, 0, two); }), kNPE},
        {"add longer addend", ThrownClass([&] { java_math_BigInteger::add(nullptr, two, three); }), kAIOOBE},
        {"subtract longer subtrahend",
         ThrownClass([&] { java_math_BigInteger::subtract(nullptr, 1, three, 0, three); }), kAIOOBE},
        {"shiftLeft negative", ThrownClass([&] { java_math_BigInteger::shiftLeft(nullptr, two, -1); }), kIAE},
        {"shiftRight start past end",
         ThrownClass([&] { java_math_BigInteger::shiftRight(nullptr, 5, two, 1, 1); }), kAIOOBE},
        {"bitLength negative start", ThrownClass([&] { java_math_BigInteger::bitLength(1, -2, two); }), kAIOOBE},
        {"computeBitLength empty",
         ThrownClass([&] { java_math_BigInteger::computeBitLength(nullptr, 1, Zeros(0)); }), kAIOOBE},
        {"multiplyMonty short room", ThrownClass([&] {
             // Operands and modulus all have two words, so a result array of the same two words is
             // what gets refused.
             java_math_BigInteger::multiplyMonty(nullptr, Zeros(2), two, two, two, 1);
         }), kAIOOBE},
        {"multiplyMonty operand of another length", ThrownClass([&] {
             // Here the first operand has three words against two for the others.
             java_math_BigInteger::multiplyMonty(nullptr, Zeros(3), three, two, two, 1);
         }), kAIOOBE},
        {"monReduction length past modulus",
         ThrownClass([&] { java_math_Division::nativeMonReduction(Zeros(9), two, 3, 1); }), kAIOOBE},
        {"monReduction short result",
         ThrownClass([&] { java_math_Division::nativeMonReduction(Zeros(4), two, 2, 1); }), kAIOOBE},
        {"monReduction negative length",
         ThrownClass([&] { java_math_Division::nativeMonReduction(Zeros(4), two, -1, 1); }), kIAE},
        {"shiftLeftOneBit carry without room",
         ThrownClass([&] { java_math_BitLevel::shiftLeftOneBit(Zeros(1), Ints({0x80000000u}), 1); }), kAIOOBE},
        {"square short result", ThrownClass([&] { java_math_Multiplication::square(two, 2, Zeros(3)); }), kAIOOBE},
        {"square length past array", ThrownClass([&] { java_math_Multiplication::square(two, 3, Zeros(6)); }),
         kAIOOBE},
        {"multPAP short product",
         ThrownClass([&] { java_math_Multiplication::nativeMultPAP(two, three, Zeros(4), 2, 3); }), kAIOOBE},
        {"multPAP negative length",
         ThrownClass([&] { java_math_Multiplication::nativeMultPAP(two, three, Zeros(5), -1, 3); }), kIAE},
        {"multPAP fitting", ThrownClass([&] { java_math_Multiplication::nativeMultPAP(two, three, Zeros(5), 2, 3); }),
         ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.thrown, c.expected) << c.what;
}

TEST_F(BigNumberNatives, WordsInsideTheArraysComeOutRight) {
    // Little-endian digits: (2^32 + 3) * (2^32 - 1) = 2^64 + 2*2^32 - 3.
    ooArray* product = Zeros(4);
    // The low word is 2^32 - 3 = 4294967293. The operands fill 2 + 1 = 3 words, so the fourth
    // stays 0.
    java_math_Multiplication::nativeMultPAP(Ints({3, 1}), Ints({0xFFFFFFFFu}), product, 2, 1);
    EXPECT_EQ(Words(product), "4294967293 1 1 0 ");
    ooArray* square = Zeros(4);
    // The square is 2^128 - 2^65 + 1: the low half is 1 and the high half is 2^64 - 2, stored as
    // 4294967294 then 4294967295.
    java_math_Multiplication::square(Ints({0xFFFFFFFFu, 0xFFFFFFFFu}), 2, square);
    EXPECT_EQ(Words(square), "1 0 4294967294 4294967295 ");  // (2^64 - 1)^2
    ooArray* shifted = Zeros(2);
    // The top bit moves out of the first word and becomes the 1 in the second, which is why the
    // result has two words for a one-word input.
    java_math_BitLevel::shiftLeftOneBit(shifted, Ints({0x80000001u}), 1);
    EXPECT_EQ(Words(shifted), "2 1 ");
    // Big-endian magnitudes, added in place: a carry through two words into the room the
    // caller left, and a borrow through zeros.
    ooArray* sum = java_math_BigInteger::add(nullptr, Ints({0, 0xFFFFFFFFu, 0xFFFFFFFFu}), Ints({1}));
    EXPECT_EQ(Words(sum), "1 0 0 ");
    // This is 2^64 - 1: the borrow passes through both zero words, turning them into 4294967295,
    // and uses up the leading 1.
    ooArray* difference = java_math_BigInteger::subtract(nullptr, 0, Ints({1, 0, 0}), 0, Ints({1}));
    EXPECT_EQ(Words(difference), "0 4294967295 4294967295 ");
    // Starting at index 1, the first array reads 0, 5, the same as the second from index 0, so
    // arrays of different lengths compare equal.
    EXPECT_EQ(java_math_BigInteger::compareTo(nullptr, 1, Ints({0, 0, 5}), 0, Ints({0, 5})), 0);
    // The leading zero word adds nothing: the value is 2^32, whose single set bit is the 33rd.
    EXPECT_EQ(java_math_BigInteger::bitLength(1, 0, Ints({0, 1, 0})), 33);
    EXPECT_EQ(java_math_BigInteger::bitLength(-1, 0, Ints({1, 0})), 32);  // -2^32 needs 32 bits
}

}  // namespace
