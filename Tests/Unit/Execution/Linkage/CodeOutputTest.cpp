/*
 * Exercises the growable byte buffer that machine code is assembled in: appending, growing,
 * releasing and copying to executable memory. An output starts in an inline buffer of 1024 bytes
 * and moves to an allocated one when a reservation no longer fits. The tests rely on one rule
 * throughout: after Reserve the room left is strictly greater than the request. Growth may move
 * the bytes, so pointers taken earlier from Start or Reserve must not be kept across it.
 */
#include "Execution/Linkage/ooCodeOutput.h"

#include <gtest/gtest.h>

#include <vector>


namespace {

// Counts the whole buffer, written or not, whereas Size counts only the bytes written.
uint32_t Capacity(const ooX86Output& out) { return static_cast<uint32_t>(out.End() - out.Start()); }

TEST(CodeOutputBuffer, ByteByByteTheInlineBufferGrowsOnceWhenTheLastByteIsReserved) {
    ooX86Output out;
    EXPECT_TRUE(out.IsInline());
    EXPECT_EQ(Capacity(out), 1024u);
    for (uint32_t i = 0; i < 1024; ++i) {
        // With 1023 bytes written one byte is left, and a request for one needs more than one. So
        // writing the last byte moves the buffer, although it would just have fitted.
        if (i == 1023) {
            EXPECT_TRUE(out.IsInline()) << "1023 bytes fit without growing";
        }
        out.Byte(static_cast<uint8_t>(i * 7));
    }
    EXPECT_FALSE(out.IsInline());
    EXPECT_EQ(Capacity(out), 1024u + 256u) << "one growth step";
    EXPECT_EQ(out.Size(), 1024u);
    for (uint32_t i = 0; i < 1024; ++i) ASSERT_EQ(out.Start()[i], static_cast<uint8_t>(i * 7)) << i;
}

TEST(CodeOutputBuffer, AllSizeQueriesAnswerTheBytesWritten) {
    ooX86Output out;
    out.Word(0x11223344u);
    out.Byte(0x55);
    ::CodeOutput* base = &out;
    EXPECT_EQ(base->Size(), 5u);
    EXPECT_EQ(base->CodeSize(), 5u);
    EXPECT_EQ(base->DataSize(), 5u);
    EXPECT_EQ(base->Position(), 5u);
    // The word is stored low byte first, so 0x11223344 becomes 44 33 22 11.
    const uint8_t expected[] = {0x44, 0x33, 0x22, 0x11, 0x55};
    EXPECT_EQ(std::vector<uint8_t>(out.Start(), out.Start() + 5), std::vector<uint8_t>(expected, expected + 5));
}

TEST(CodeOutputBuffer, AfterReleaseTheOutputIsEmptyAndTheNextReserveAllocatesOneStep) {
    ooX86Output out;
    out.Reserve(2000);
    out.Bytes(std::vector<uint8_t>(2000, 1).data(), 2000);
    out.ReleaseBuffer();
    EXPECT_EQ(out.Size(), 0u);
    EXPECT_EQ(out.Start(), out.End()) << "no room until the next Reserve";
    out.Reserve(1);
    EXPECT_FALSE(out.IsInline());
    // Nothing is left of the old capacity after the release, so a single step of 256 serves the
    // request.
    EXPECT_EQ(Capacity(out), 256u);
}

// Every reservation leaves room for what was asked, however large, also after a release.
TEST(CodeOutputBuffer, ReserveAlwaysMakesRoomForTheWholeRequest) {
    // The requests sit on the edges: 1024, and 1000 + 24, fill the inline buffer exactly and still
    // have to grow, 256 equals one step after a release, and 600, 700 or 5000 need more than one
    // step.
    struct Case {
        uint32_t fWrittenBefore;
        bool fReleased;
        uint32_t fRequest;
    } cases[] = {
        {0, false, 1024},  {0, false, 5000}, {1000, false, 24}, {1000, false, 700},
        {0, true, 1},      {0, true, 256},   {0, true, 600},    {300, true, 2000},
    };
    for (const Case& c : cases) {
        ooX86Output out;
        if (c.fReleased) out.ReleaseBuffer();
        std::vector<uint8_t> before(c.fWrittenBefore, 0xA5);
        out.Bytes(before.data(), c.fWrittenBefore);
        uint8_t* at = out.Reserve(c.fRequest);
        SCOPED_TRACE(::testing::Message() << "written " << c.fWrittenBefore << ", released " << c.fReleased
                                          << ", request " << c.fRequest);
        EXPECT_EQ(at, out.WritePosition());
        EXPECT_GT(static_cast<uint32_t>(out.End() - at), c.fRequest);
        EXPECT_EQ(out.Size(), c.fWrittenBefore) << "the written bytes moved along";
        EXPECT_EQ(std::vector<uint8_t>(out.Start(), out.Start() + c.fWrittenBefore), before);
        out.Bytes(std::vector<uint8_t>(c.fRequest, 0x5A).data(), c.fRequest);
        EXPECT_EQ(out.Size(), c.fWrittenBefore + c.fRequest);
    }
}

TEST(CodeOutputBuffer, CopiedCodeRunsFromCodeMemory) {
    ooX86Output out;
    const uint8_t movEaxRet[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};  // mov eax, 42; ret
    out.Bytes(movEaxRet, sizeof movEaxRet);
    void* code = out.CopyToCodeMemory();
    ASSERT_NE(code, nullptr);
    EXPECT_NE(code, static_cast<void*>(out.Start()));
    // The immediate 0x2A is 42, returned in eax.
    EXPECT_EQ(reinterpret_cast<int (*)()>(code)(), 42);
}

}  // namespace
