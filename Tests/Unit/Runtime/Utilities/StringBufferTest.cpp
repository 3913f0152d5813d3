#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

#include "Runtime/Utilities/ooStaticMemTempBuffer.h"
#include "Runtime/Utilities/ooStringBuffer.h"

namespace {

TEST(StringBuffer, FixedBufferFillsThenRejectsEverything) {
    char storage[8];
    std::memset(storage, 'x', sizeof storage);
    ooStringBuffer buffer(8, storage, 0);
    EXPECT_STREQ(buffer.GetText(), "");
    buffer.Append("abc", -1);
    buffer.Append("defg", 4);
    EXPECT_EQ(buffer.GetLength(), 7u);
    EXPECT_STREQ(buffer.GetText(), "abcdefg");
    EXPECT_FALSE(buffer.IsFull());
    buffer.Append("h", -1);  // 7 + 1 >= 8
    EXPECT_TRUE(buffer.IsFull());
    buffer.Append("", -1);
    EXPECT_EQ(buffer.GetLength(), 7u);
    EXPECT_STREQ(storage, "abcdefg");
    EXPECT_EQ(buffer.GetText(), storage);
}

TEST(StringBuffer, GrowingBufferKeepsAccepting) {
    ooStringBuffer buffer(4, nullptr, 4);
    buffer.Append("abc", -1);
    buffer.Append("0123456789", -1);
    EXPECT_EQ(buffer.GetLength(), 13u);
    EXPECT_EQ(buffer.GetCapacity(), 18u);
    EXPECT_STREQ(buffer.GetText(), "abc0123456789");
    buffer.Append("xyzxyzxyz", 3);
    EXPECT_STREQ(buffer.GetText(), "abc0123456789xyz");
    EXPECT_FALSE(buffer.IsFull());
}

TEST(StringBuffer, ShortTextIsPaddedWithNuls) {
    ooStringBuffer buffer(16, nullptr, 0);
    buffer.Append("ab", 4);
    EXPECT_EQ(buffer.GetLength(), 4u);
    EXPECT_EQ(std::memcmp(buffer.GetText(), "ab\0\0", 5), 0);
}

// A caller's stack buffer outgrown by a growing buffer is copied, never freed: freeing
// it would hand the allocator a stack address.
TEST(StringBuffer, GrowingOutOfACallersBufferLeavesItAlone) {
    char storage[4] = {'s', 't', 'a', 'y'};
    ooStringBuffer* buffer = new ooStringBuffer(4, storage, 8);
    ASSERT_NE(buffer, nullptr);
    buffer->Append("ab", -1);
    buffer->Append("cdefgh", -1);
    EXPECT_STREQ(buffer->GetText(), "abcdefgh");
    EXPECT_NE(buffer->GetText(), storage);
    EXPECT_EQ(std::memcmp(storage, "ab\0y", 4), 0);
    delete buffer;  // frees the grown buffer and the object, not storage
}

// Text taken from the buffer itself survives the growth that moves the buffer.
TEST(StringBuffer, AppendingItsOwnTextAcrossGrowth) {
    ooStringBuffer buffer(20, nullptr, 4);
    buffer.Append("java/lang/Object", -1);
    buffer.Append(buffer.GetText(), -1);
    EXPECT_STREQ(buffer.GetText(), "java/lang/Objectjava/lang/Object");
    EXPECT_EQ(buffer.GetLength(), 32u);
}

// A capacity whose NUL does not fit 32 bits is a failed allocation, not a block of
// capacity + 1 = 0 bytes written past its end.
TEST(StringBuffer, CapacityWithoutRoomForTheNulIsNoMemory) {
    ooStringBuffer buffer(UINT32_MAX, nullptr, 0);
    EXPECT_EQ(buffer.GetText(), nullptr);
    buffer.Append("abc", -1);
    EXPECT_TRUE(buffer.IsFull());
    EXPECT_EQ(buffer.GetLength(), 0u);
    EXPECT_EQ(buffer.GetText(), nullptr);
}

// Growth the native heap cannot serve makes the buffer full, on a VM thread and on a
// thread the VM does not know (which has no catch record for an OutOfMemoryError); a
// scratch buffer's reservation fails with null.
TEST(StringBuffer, GrowthBeyondTheLargestBlockIsNoMemory) {
    auto check = [](bool* full, bool* refused) {
        ooStringBuffer buffer(8, nullptr, 16);
        buffer.Append("abc", -1);
        buffer.Append("x", 0x30000000);
        *full = buffer.IsFull() && std::strcmp(buffer.GetText(), "abc") == 0;
        ooStaticMemTempBufferUnguarded<16> scratch;
        *refused = scratch.Reserve(0x30000000u) == nullptr && scratch.Capacity() == 16u;
    };
    bool full = false, refused = false;
    check(&full, &refused);
    EXPECT_TRUE(full);
    EXPECT_TRUE(refused);
    full = refused = false;
    std::thread([&] { check(&full, &refused); }).join();
    EXPECT_TRUE(full);
    EXPECT_TRUE(refused);
}

TEST(StaticMemTempBuffer, InlineUntilReservedLarger) {
    ooStaticMemTempBufferUnguarded<16> scratch;
    char* inlineData = scratch.Data();
    EXPECT_EQ(scratch.Capacity(), 16u);
    EXPECT_EQ(scratch.Reserve(10), inlineData);
    char* grown = scratch.Reserve(100);
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, inlineData);
    EXPECT_EQ(scratch.Capacity(), 100u);
    std::memset(grown, 1, 100);
    scratch.Reset();
    EXPECT_EQ(scratch.Data(), inlineData);
    EXPECT_EQ(scratch.Capacity(), 16u);
}

}  // namespace
