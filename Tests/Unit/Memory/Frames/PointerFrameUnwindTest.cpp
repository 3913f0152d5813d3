/*
 * Throws out of a block that has pushed a pointer frame and checks that the unwind alone frees the
 * listed blocks, clears the slots and unlinks the frame.
 */
#include <gtest/gtest.h>

#include "Execution/Errors/ooCatchHandler.h"
#include "../HeapTestSupport.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// The blocks a pointer frame lists go back to the native heap when a throw unwinds it.
TEST(PointerFrameUnwind, AThrowFreesEveryListedBlockOnce) {
    ASSERT_EQ(MakeHeaps(), 1);
    uint32_t used = gNativeHeap->fUsed;
    // Volatile because both are set inside the try and read after the throw has left it. The slots
    // are declared out here too, so they can still be inspected then.
    void* volatile first = nullptr;
    void* volatile second = nullptr;
    void* slots[3];
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooPointerFrame frame;
        PushPointerFrame(&frame, slots, sizeof slots);
        // slots[1] keeps the null from the push, so the unwind also meets an empty entry.
        slots[0] = first = VarneAlloc(1000);
        slots[2] = second = VarneAlloc(3000);
        EXPECT_GT(gNativeHeap->fUsed, used + 4000);
        ooThrowException(kThrowTagObject, &record);
    }
    PopInterpreterTryFrame(&record);
    EXPECT_EQ(record.fValue, &record);
    for (void* slot : slots) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(NativeBlockSize(first), 0u) << "the block is free";
    EXPECT_EQ(NativeBlockSize(second), 0u);
    EXPECT_EQ(gNativeHeap->fUsed, used) << "both blocks were freed, each once";
    EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr);
    ooThread_Current()->fResultObject = nullptr;
}

}  // namespace
