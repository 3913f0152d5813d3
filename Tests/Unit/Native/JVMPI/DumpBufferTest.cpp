// The dumps' byte buffer: big-endian values, machine-order words, counts patched after their
// items, growth past the inline bytes, and refusal (never a write past the capacity) when
// the room cannot be had.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "Native/JVMPI/ooJVMPIBuffer.h"

namespace {

std::vector<uint8_t> Bytes(const ooJVMPIBuffer& buffer) {
    return std::vector<uint8_t>(buffer.fData, buffer.fData + buffer.fLength);
}

TEST(DumpBuffer, ValuesAreBigEndianAndWordsInMachineOrder) {
    ooJVMPIBuffer buffer;
    buffer.addU1(0x1FF);  // only the low byte
    buffer.addU2(0xA1B2);
    buffer.addU4(0x01020304);
    buffer.add(int64_t(1));
    buffer.add(int64_t(-2));
    buffer.addWord(reinterpret_cast<void*>(0x11223344));
    const std::vector<uint8_t> expected = {0xFF, 0xA1, 0xB2, 0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0, 0, 0, 0, 1,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(Bytes(buffer), expected);
    EXPECT_EQ(buffer.fData, buffer.fInline) << "small dumps stay in the inline bytes";
    EXPECT_FALSE(buffer.fFailed);
}

TEST(DumpBuffer, ReservedCountIsPatchedAfterItsItems) {
    ooJVMPIBuffer buffer;
    buffer.addU1(7);
    int32_t count = buffer.reserveU4();
    EXPECT_EQ(count, 1);
    for (int i = 0; i < 3; ++i) buffer.addU2(uint32_t(i));
    buffer.patchU4(count, uint32_t(buffer.fLength - count - 4));
    const std::vector<uint8_t> expected = {7, 0, 0, 0, 6, 0, 0, 0, 1, 0, 2};
    EXPECT_EQ(Bytes(buffer), expected);
    // A position outside what was written changes nothing.
    buffer.patchU4(buffer.fLength - 3, 0xFFFFFFFF);
    buffer.patchU4(-1, 0xFFFFFFFF);
    EXPECT_EQ(Bytes(buffer), expected);
}

TEST(DumpBuffer, GrowsToTwiceTheNeedPlus4096AndKeepsItsBytes) {
    ooJVMPIBuffer buffer;
    for (uint32_t i = 0; i < 512; ++i) buffer.addU4(i);  // exactly the 2048 inline bytes
    EXPECT_EQ(buffer.fData, buffer.fInline);
    EXPECT_EQ(buffer.fCapacity, 2048);
    buffer.addU2(0xBEEF);
    EXPECT_NE(buffer.fData, buffer.fInline);
    EXPECT_EQ(buffer.fCapacity, 2 * (2048 + 2) + 4096);
    for (uint32_t i = 0; i < 512; ++i) {
        const uint8_t* at = buffer.fData + 4 * i;
        ASSERT_EQ(uint32_t(at[0] << 24 | at[1] << 16 | at[2] << 8 | at[3]), i) << "word " << i;
    }
    EXPECT_EQ(buffer.fData[2048], 0xBE);
    EXPECT_EQ(buffer.fData[2049], 0xEF);
    // A second growth moves from one system block to the next.
    std::vector<uint8_t> big(20000, 0x5A);
    buffer.addBytes(big.data(), int32_t(big.size()));
    EXPECT_EQ(buffer.fLength, 2050 + 20000);
    EXPECT_EQ(buffer.fCapacity, 2 * (2050 + 20000) + 4096);
    EXPECT_EQ(buffer.fData[2050 + 19999], 0x5A);
    EXPECT_FALSE(buffer.fFailed);
}

TEST(DumpBuffer, RoomThatCannotBeHadFailsTheBufferAndWritesNothing) {
    const int32_t requests[] = {INT_MAX, INT_MAX - 100, -1};
    for (int32_t request : requests) {
        ooJVMPIBuffer buffer;
        buffer.addU4(0xCAFEBABE);
        EXPECT_FALSE(buffer.ensureCapacity(request)) << request;
        EXPECT_TRUE(buffer.fFailed) << request;
        EXPECT_EQ(buffer.fCapacity, 2048) << "no block was taken for " << request;
        // Once failed, later writes and reservations are refused too: the dump is whole or
        // not at all.
        buffer.addU4(1);
        EXPECT_EQ(buffer.reserveU4(), -1);
        EXPECT_EQ(buffer.fLength, 4) << request;
    }
}

}  // namespace
