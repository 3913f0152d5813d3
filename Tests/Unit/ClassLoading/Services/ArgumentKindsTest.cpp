// Argument-kind strings: the packing of return, receiver and parameter kinds, and the
// interning that makes equal strings one pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ServicesFixture.h"

namespace {

class ArgumentKinds : public ServicesTest {
protected:
    // Each call builds a fresh class, so two calls never share a method record. Pointers that
    // match between calls therefore come from interning, not from a record's cached string.
    ooMethod* Method(const char* signature, bool isStatic) {
        ooJClass* cls = NewClass("services/test/Kinds");
        return SetMethods(cls, {{"m", signature, static_cast<uint16_t>(isStatic ? ooSTATIC : ooPUBLIC)}});
    }
    static std::vector<uint8_t> Bytes(const uint8_t* kinds) {
        // The string is measured up to its first zero byte. That works because no kind has the
        // value 0, so an empty nibble can only follow a used one in the same byte.
        return std::vector<uint8_t>(kinds, kinds + std::strlen(reinterpret_cast<const char*>(kinds)));
    }
};

TEST_F(ArgumentKinds, KindsArePackedTwoPerByteFromTheReturnKind) {
    struct Case {
        const char* fSignature;
        bool fStatic;
        std::vector<uint8_t> fBytes;  // without the terminating zero
    };
    const Case kCases[] = {
        {"(IJ)V", true, {0x15, 0x80}},
        {"(Ljava/lang/String;)Z", false, {0x27, 0x70}},
        {"()V", true, {0x10}},
        {"()V", false, {0x17}},
        {"()C", true, {0x40}},                     // char returned
        {"(C)C", true, {0x43}},                    // char passed
        {"(BSZ)B", true, {0x22, 0x32}},
        {"(FD)D", true, {0x96, 0x90}},
        {"([[JLjava/lang/Object;[Ljava/lang/String;)[I", false, {0x77, 0x77, 0x70}},
        {"(JJJ)J", false, {0x87, 0x88, 0x80}},
    };
    // Return kind first, then 7 for the receiver of an instance method, then the parameters.
    // (Ljava/lang/String;)Z as an instance method gives 2, 7, 7, hence 0x27 0x70. A char is 4 when
    // returned but 3 when passed, so (C)C is 0x43.
    for (const Case& c : kCases) {
        ooMethod* method = Method(c.fSignature, c.fStatic);
        EXPECT_EQ(Bytes(fNameSpace->ArgumentKinds(method)), c.fBytes) << c.fSignature << (c.fStatic ? " static" : "");
    }
}

TEST_F(ArgumentKinds, EqualKindStringsAreOnePointer) {
    // Counts are compared with this baseline, so strings interned earlier do not matter.
    uint32_t before = fNameSpace->fArgumentKindCount;
    const uint8_t* text = fNameSpace->ArgumentKinds(Method("(Ljava/lang/String;)I", true));
    const uint8_t* ints = fNameSpace->ArgumentKinds(Method("([I)I", true));
    const uint8_t* instance = fNameSpace->ArgumentKinds(Method("([I)I", false));
    const uint8_t* longs = fNameSpace->ArgumentKinds(Method("(J)I", true));
    EXPECT_EQ(text, ints);
    EXPECT_NE(text, instance);
    EXPECT_NE(text, longs);
    // Four lookups add three strings: 0x57 for both static reference cases, 0x57 0x70 with a
    // receiver, and 0x58 for the long.
    EXPECT_EQ(fNameSpace->fArgumentKindCount, before + 3);

    // The method record caches its string.
    ooMethod* method = Method("(Ljava/lang/Object;)I", true);
    const uint8_t* cached = ooMethod::ArgumentKinds(method);
    EXPECT_EQ(cached, text);
    EXPECT_EQ(method->fArgumentKinds, text);
    EXPECT_EQ(ooMethod::ArgumentKinds(method), cached);
    EXPECT_EQ(fNameSpace->fArgumentKindCount, before + 3);
}

TEST_F(ArgumentKinds, TheLongestDescriptorFitsWhole) {
    // 255 int parameters of an instance method: 257 nibbles in 129 bytes, the last one
    // with an empty low nibble.
    std::string descriptor = "(" + std::string(255, 'I') + ")J";
    std::vector<uint8_t> expected = {0x87};
    for (int i = 0; i < 127; ++i) expected.push_back(0x55);
    // The 127 full bytes hold 254 of the ints; the 255th sits here.
    expected.push_back(0x50);
    EXPECT_EQ(Bytes(fNameSpace->ArgumentKinds(Method(descriptor.c_str(), false))), expected);
}

}  // namespace
