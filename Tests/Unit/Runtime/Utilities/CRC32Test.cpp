/*
 * Checks CRC32String and CRC32Word against zlib's crc32 over the same bytes. The string form stops
 * at the NUL or at the given limit, whichever comes first.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "Runtime/Utilities/ooCRC32.h"

namespace {

uint32_t ZlibCRC(const void* data, size_t length) {
    return static_cast<uint32_t>(crc32(0, static_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

TEST(CRC32, StringsMatchZlib) {
    std::string longText(5000, 'q');
    // Yields characters from '!' (33) to 'z' (122), never a NUL, which would cut the input short.
    // At i = 13, 91 % 90 = 1 gives '"'.
    for (size_t i = 0; i < longText.size(); i++) longText[i] = static_cast<char>('!' + i * 7 % 90);
    const char* inputs[] = {"a", "abc", "123456789", "java/lang/String", "<init>", "()V",
                            "\xC0\x80\xFF\x7F high bytes", longText.c_str()};
    for (const char* input : inputs)
        EXPECT_EQ(CRC32String(input, 0xFFFFFFFFu), ZlibCRC(input, std::strlen(input))) << input;
    EXPECT_EQ(CRC32String("123456789", 100), 0xCBF43926u);  // the standard check value
}

TEST(CRC32, EmptyAndLimitedStrings) {
    EXPECT_EQ(CRC32String("", 10), 0u);
    EXPECT_EQ(CRC32String("abcdef", 0), 0u);
    EXPECT_EQ(CRC32String("abcdef", 3), ZlibCRC("abc", 3));
    EXPECT_EQ(CRC32String("ab\0cd", 5), ZlibCRC("ab", 2));  // the NUL ends the input
}

TEST(CRC32, WordsHashTheirBytesMostSignificantFirst) {
    const uint32_t words[] = {0, 1, 0x12345678, 0xFF000000, 0x000000FF, 0xDEADBEEF, 0xFFFFFFFF};
    for (uint32_t w : words) {
        // Shifts make the order independent of the machine's own: 0x12345678 becomes 12 34 56 78
        // even on a little-endian processor.
        unsigned char bytes[4] = {static_cast<unsigned char>(w >> 24),
                                  static_cast<unsigned char>(w >> 16),
                                  static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w)};
        EXPECT_EQ(CRC32Word(w), ZlibCRC(bytes, 4)) << std::hex << w;
    }
    EXPECT_NE(CRC32Word(0x12345678), CRC32Word(0x78563412));
}

}  // namespace
