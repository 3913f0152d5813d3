/*
 * Checks how a thrown tag and payload reach the innermost catch record and what the throw undoes
 * on the way. Two tests go through CatchText, which runs a lambda in a try frame and returns the
 * text that landed; the others drive a register set or a record by hand, or throw with no record
 * at all. They share the current thread's chains of records and link frames, so a record that was
 * entered has to be popped before its test ends.
 */
#include "Execution/Errors/ooCatchHandler.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../../TryFrameSupport.h"

#include "Memory/Frames/ooGCFrame.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const char kTag[] = "const char*";

[[noreturn]] void ThrowText(const char* text) {
    ooThrowException(kTag, const_cast<char*>(text));
}

// Runs body in a frame and reports the text that landed: null when nothing did.
template <typename Body>
const char* CatchText(Body body) {
    Thrown thrown = CatchThrow(body);
    if (thrown.fTag != nullptr) {
        EXPECT_STREQ(thrown.fTag, kTag);
    }
    return static_cast<const char*>(thrown.fValue);
}

TEST(CatchHandler, ReturnsZeroOnEntryAndTheThrownPayloadAfterwards) {
    EXPECT_EQ(CatchText([] {}), nullptr);
    EXPECT_STREQ(CatchText([] { ThrowText("payload"); }), "payload");
}

TEST(CatchHandler, OnlyTheInnermostFrameCatches) {
    int innerCaught = 0;
    const char* outer = CatchText([&] {
        const char* inner = CatchText([] { ThrowText("inner"); });
        innerCaught += inner != nullptr && std::strcmp(inner, "inner") == 0;
        ThrowText("outer");
    });
    EXPECT_EQ(innerCaught, 1);
    EXPECT_STREQ(outer, "outer");
    EXPECT_EQ(ooThread_Current()->fTryFrames, nullptr) << "every record was popped";
}

TEST(CatchHandler, LongJumpWithZeroMakesSetJmpReturnOne) {
    ooRegisters registers;
    // Changed between the two returns of VMSetJmp, so it has to be volatile: an ordinary local may
    // hold its old value after the jump.
    volatile int round = 0;
    int result = VMSetJmp(&registers);
    // The increment is stored before the jump. The first pass sees 0 and jumps; the second sees 1
    // and falls through, where result must be 1 although 0 was passed.
    if (round++ == 0) VMLongJmp(&registers, 0);
    EXPECT_EQ(result, 1);
}

TEST(CatchHandler, ThrowRestoresTheLinkFrameChainOfTheRecord) {
    ooThread* thread = ooThread_Current();
    ooILinkFrame* before = thread->fLinkFrameQueue;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooGCFrame frame;
        ooObject* slots[1];
        // Left on the chain on purpose: the throw itself has to unlink this frame, as the body has
        // no pop for it.
        ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
        ThrowText("x");
    }
    PopInterpreterTryFrame(&record);
    EXPECT_EQ(thread->fLinkFrameQueue, before);
}

TEST(CatchHandlerDeathTest, ThrowWithoutRecordEndsTheProcess) {
    EXPECT_DEATH(ThrowText("lost"), "FATAL ERROR: const char\\* thrown with no catch record");
}

}  // namespace
