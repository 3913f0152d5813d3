// Unsafe's accesses check every offset against the object they are used on, compare-and-
// swap replaces all 64 bits of a long at once, and the direct-buffer move handles overlaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "../CoreClassesFixture.h"
#include "Native/Unsafe/ooUnsafeNatives.h"

namespace {

// ThrownClass yields the class name of the exception a lambda raised, in this slash-separated
// form; the table below expects an empty string from an access that is accepted.
const char kAIOOBE[] = "java/lang/ArrayIndexOutOfBoundsException";
const char kNPE[] = "java/lang/NullPointerException";

class UnsafeNatives : public CoreClassesTest {};

TEST_F(UnsafeNatives, ArrayOffsetsStayInsideTheElements) {
    ooArray* ints = NewArray("[I", 4);
    ooArray* longs = NewArray("[J", 2);
    ooArray* objects = NewArray("[Ljava/lang/Object;", 2);
    // The base offset is where element 0 starts, so offsets are built as base + index * scale: int
    // index 3 is intBase + 12 and long index 1 is longBase + 8.
    int64_t intBase = sun_misc_Unsafe::arrayBaseOffset(nullptr, ints->Class());
    int64_t longBase = sun_misc_Unsafe::arrayBaseOffset(nullptr, longs->Class());
    int64_t objectBase = sun_misc_Unsafe::arrayBaseOffset(nullptr, objects->Class());
    EXPECT_EQ(sun_misc_Unsafe::arrayIndexScale(nullptr, ints->Class()), 4);
    EXPECT_EQ(sun_misc_Unsafe::arrayIndexScale(nullptr, longs->Class()), 8);
    struct Case {
        const char* what;
        std::string thrown;
        std::string expected;
    };
    // The lambdas run while this table is initialised, top to bottom, so the accepted writes are
    // done before the loop compares anything. The int array spans 16 bytes: +12 is its last
    // element and +16 the first offset outside. Cut to 32 bits, intBase + 2^32 would land on
    // element 0 again. A long at +12 would cover bytes 12 to 19 of a 16-byte array. The reference
    // row expects two 4-byte references to end at +8. Offset 0 gives the null pointer exception
    // although the array is not null.
    const Case cases[] = {
        {"last int", ThrownClass([&] { sun_misc_Unsafe::putIntVolatile(nullptr, ints, intBase + 12, 5); }), ""},
        {"one past the last int",
         ThrownClass([&] { sun_misc_Unsafe::putIntVolatile(nullptr, ints, intBase + 16, 5); }), kAIOOBE},
        {"before the first int",
         ThrownClass([&] { sun_misc_Unsafe::getIntVolatile(nullptr, ints, intBase - 4); }), kAIOOBE},
        {"huge offset wrapping 32 bits",
         ThrownClass([&] { sun_misc_Unsafe::getIntVolatile(nullptr, ints, intBase + (int64_t(1) << 32)); }),
         kAIOOBE},
        {"long straddling the end",
         ThrownClass([&] { sun_misc_Unsafe::getLongVolatile(nullptr, longs, longBase + 12); }), kAIOOBE},
        {"last long", ThrownClass([&] { sun_misc_Unsafe::putLongVolatile(nullptr, longs, longBase + 8, 1); }), ""},
        {"reference access to an int array",
         ThrownClass([&] { sun_misc_Unsafe::getObjectVolatile(nullptr, ints, intBase); }), kAIOOBE},
        {"reference past the end",
         ThrownClass([&] { sun_misc_Unsafe::putObject(nullptr, objects, objectBase + 8, nullptr); }), kAIOOBE},
        {"null object", ThrownClass([&] { sun_misc_Unsafe::getLong(nullptr, nullptr, 16); }), kNPE},
        {"offset of a static field",
         ThrownClass([&] { sun_misc_Unsafe::compareAndSwapInt(nullptr, ints, 0, 0, 1); }), kNPE},
    };
    for (const Case& c : cases) EXPECT_EQ(c.thrown, c.expected) << c.what;
    // Not throwing is not enough: the accepted writes must also have landed in the right element,
    // +12 in index 3 and +8 in index 1.
    EXPECT_EQ(ints->fInt[3], 5);
    EXPECT_EQ(longs->fLong[1], 1);
}

TEST_F(UnsafeNatives, CompareAndSwapTouchesTheWholeLongOrNothing) {
    ooArray* longs = NewArray("[J", 1);
    int64_t at = sun_misc_Unsafe::arrayBaseOffset(nullptr, longs->Class());
    // The two values differ in both 32-bit halves (0x01234567 against 0xFFFFFFFF, 0x89ABCDEF
    // against 0xFFFFFFFE), so a swap that stored just one half would show up in the comparison
    // after it.
    const int64_t a = 0x0123456789ABCDEFll, b = -2;
    longs->fLong[0] = a;
    // Equal low halves but different high halves must not count as a match.
    EXPECT_FALSE(sun_misc_Unsafe::compareAndSwapLong(nullptr, longs, at, a ^ (int64_t(1) << 40), b));
    // The expected value had bit 40 flipped, which lies in the high half, so the swap failed and
    // must have left the old long in place.
    EXPECT_EQ(longs->fLong[0], a);
    EXPECT_TRUE(sun_misc_Unsafe::compareAndSwapLong(nullptr, longs, at, a, b));
    EXPECT_EQ(longs->fLong[0], b);
    EXPECT_EQ(sun_misc_Unsafe::getLongVolatile(nullptr, longs, at), b);
    ooArray* ints = NewArray("[I", 1);
    int64_t intAt = sun_misc_Unsafe::arrayBaseOffset(nullptr, ints->Class());
    // A new array holds zeros, so the first swap matches. The second still expects 0 but finds -7,
    // so it must return false and leave -7 there.
    EXPECT_TRUE(sun_misc_Unsafe::compareAndSwapInt(nullptr, ints, intAt, 0, -7));
    EXPECT_FALSE(sun_misc_Unsafe::compareAndSwapInt(nullptr, ints, intAt, 0, 9));
    EXPECT_EQ(ints->fInt[0], -7);
    EXPECT_EQ(java_util_concurrent_atomic_AtomicLong::VMSupportsCS8(), 1);
}

TEST_F(UnsafeNatives, DirectMemoryMovesOverlapBothWays) {
    // The block is native memory named by a plain 64-bit address. It stays allocated until freeMem
    // at the end, and each access below adds an index to this base.
    int64_t mem = java_nio_DirectByteBuffer::allocMem(16);
    ASSERT_NE(mem, 0);
    // Each byte holds its own index, so the strings built below show where a moved byte came from.
    for (int i = 0; i < 16; ++i) java_nio_DirectByteBuffer::putMem(mem, i, i);
    // The arguments after the base are destination, source and length: bytes 0 to 7 go to 4 to 11.
    // A plain ascending copy would overwrite byte 4 before reading it and produce 0 1 2 3 twice.
    java_nio_DirectByteBuffer::moveMem(mem, 4, 0, 8);  // forward over itself
    std::string forward;
    for (int i = 0; i < 16; ++i) forward += std::to_string(java_nio_DirectByteBuffer::getMem(mem, i)) + " ";
    EXPECT_EQ(forward, "0 1 2 3 0 1 2 3 4 5 6 7 12 13 14 15 ");
    // Here bytes 6 to 13 go to 0 to 7, the opposite direction. A descending copy would overwrite
    // bytes 6 and 7 before reading them, leaving 12 13 at the front instead of 2 3.
    java_nio_DirectByteBuffer::moveMem(mem, 0, 6, 8);  // backward over itself
    std::string backward;
    for (int i = 0; i < 16; ++i) backward += std::to_string(java_nio_DirectByteBuffer::getMem(mem, i)) + " ";
    EXPECT_EQ(backward, "2 3 4 5 6 7 12 13 4 5 6 7 12 13 14 15 ");
    ooArray* bytes = NewArray("[B", 4);
    // Start 2 plus length 3 ends at 5 in a 4-byte array. The next call ends inside the array, at
    // 1, but its negative start must be refused too.
    EXPECT_EQ(ThrownClass([&] { java_nio_DirectByteBuffer::getMemArray(mem, 0, bytes, 2, 3); }), kAIOOBE);
    EXPECT_EQ(ThrownClass([&] { java_nio_DirectByteBuffer::getMemArray(mem, 0, bytes, -1, 2); }), kAIOOBE);
    EXPECT_EQ(ThrownClass([&] { java_nio_DirectByteBuffer::putMemArray(mem, 0, nullptr, 0, 1); }), kNPE);
    java_nio_DirectByteBuffer::freeMem(mem);
}

TEST_F(UnsafeNatives, StringsFromUTF8BytesAreCheckedUnlessToldNot) {
    // One character of one byte, one of two bytes and one of three. There is no terminator, so the
    // length passed along is what ends the input.
    const uint8_t good[] = {'h', 0xC3, 0xA9, 0xE2, 0x82, 0xAC};
    ooString* s = NewStringFromUTF8Bytes(good, sizeof good, false);
    ASSERT_NE(s, nullptr);
    ooString::EnsureUTF8(s);
    EXPECT_STREQ(s->UTFChars(), "h\xC3\xA9\xE2\x82\xAC");
    // 0xE2 announces a three-byte sequence, but the input ends after its second byte. Malformed
    // input is reported by a null result, not by a partial string.
    const uint8_t truncated[] = {'a', 0xE2, 0x82};
    EXPECT_EQ(NewStringFromUTF8Bytes(truncated, sizeof truncated, false), nullptr);
    // 0x80 can only continue a sequence, so it is invalid as a first byte even though a good
    // character follows.
    const uint8_t stray[] = {0x80, 'b'};
    EXPECT_EQ(NewStringFromUTF8Bytes(stray, sizeof stray, false), nullptr);
}

}  // namespace
