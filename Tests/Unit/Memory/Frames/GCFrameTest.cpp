/*
 * Drives a thread's queue of link frames with made-up object addresses, so the frame code is
 * tested without making a heap. Frames are pushed onto fLinkFrameQueue of the current thread, the
 * root scan walks them from the newest to the oldest and passes the references it finds to Record,
 * and pops unlink them. Pops have to run in the reverse order of the pushes; the fixture checks
 * after a test that the queue head is back where it was.
 */
#include "Memory/Frames/ooGCFrame.h"

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Threads/ooThread.h"

namespace {

ooObject* Fake(uintptr_t bits) { return reinterpret_cast<ooObject*>(bits); }

struct Seen {
    std::vector<uintptr_t> objects;
    std::vector<uint32_t> kinds;
};

// Stores the value found in the slot, not the slot's address, so the result can be compared after
// the frames are gone. Both vectors grow together: entry i of one belongs to entry i of the other.
void Record(void* context, ooObject** copy, uint32_t, uint32_t kind) {
    Seen* seen = static_cast<Seen*>(context);
    seen->objects.push_back(reinterpret_cast<uintptr_t>(*copy));
    seen->kinds.push_back(kind);
}

class GCFrameTest : public ::testing::Test {
protected:
    void SetUp() override { fThread = ooThread_Current(); fBefore = fThread->fLinkFrameQueue; }
    void TearDown() override { EXPECT_EQ(fThread->fLinkFrameQueue, fBefore); }
    ooThread* fThread = nullptr;
    ooILinkFrame* fBefore = nullptr;
};

TEST_F(GCFrameTest, PushAndClearRegistersAndClearsWholeSlotsOnly) {
    struct Case { uint32_t bytes; uint32_t slots; };
    // The byte count is divided by the 4-byte slot size and rounded down: 11 bytes register 2
    // slots, and slots[2] keeps its pattern although 3 bytes of it were covered.
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{11, 2}, Case{16, 4}}) {
        ooObject* slots[5];
        for (ooObject*& slot : slots) slot = Fake(0x5A5A5A5A);
        ooGCFrame frame;
        ooGCFrame_PushAndClear(&frame, slots, c.bytes);
        EXPECT_EQ(frame.fType, static_cast<uint32_t>(kLinkFrameGC));
        EXPECT_EQ(frame.fNumObjects, c.slots) << c.bytes;
        EXPECT_EQ(fThread->fLinkFrameQueue, AsLinkFrame(&frame));
        for (uint32_t i = 0; i < 5; ++i)
            EXPECT_EQ(slots[i], i < c.slots ? nullptr : Fake(0x5A5A5A5A)) << c.bytes << " " << i;
        ooGCFrame_Pop(&frame, nullptr);
    }
}

TEST_F(GCFrameTest, RootScanSeesRegisteredReferencesButNotTheTwoEmptyValues) {
    ooGCFrame outer, inner;
    ooObject* outerSlots[2];
    ooObject* innerSlots[3] = {Fake(0x1000), Fake(0xFFFFFFFF), Fake(0x2000)};
    ooGCFrame_PushAndClear(&outer, outerSlots, sizeof outerSlots);
    outerSlots[1] = Fake(0x3000);
    ooObjectFrame privileged;
    PushPrivilegedFrame(&privileged, Fake(0x4000));
    ooGCFrame_Push(&inner, innerSlots, sizeof innerSlots);

    Seen seen;
    EXPECT_EQ(LinkFrame_ScanRoots(fThread, Record, &seen), nullptr);
    // Newest frame first, slots in ascending order: the inner frame gives 0x1000 and 0x2000, the
    // privileged one 0x4000 as kind 43, and the outer one only slot 1, since its slot 0 is still
    // null.
    EXPECT_EQ(seen.objects, (std::vector<uintptr_t>{0x1000, 0x2000, 0x4000, 0x3000}));
    EXPECT_EQ(seen.kinds, (std::vector<uint32_t>{42, 42, 43, 42}));
    EXPECT_EQ(innerSlots[1], Fake(0xFFFFFFFF)) << "the sentinel is left as it is";

    EXPECT_EQ(ooGCFrame_Pop(&inner, Fake(0x2000)), Fake(0x2000));
    EXPECT_EQ(fThread->fResultObject, Fake(0x2000)) << "the returned object stays a root";
    EXPECT_EQ(PrivilegedFrameObject(&privileged), Fake(0x4000));
    PopPrivilegedFrame(&privileged);
    ooGCFrame_Pop(&outer, nullptr);
    fThread->fResultObject = nullptr;
}

TEST_F(GCFrameTest, RootScanReportsAFrameOfUnknownKind) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    frame.fType = 41;
    Seen seen;
    EXPECT_EQ(LinkFrame_ScanRoots(fThread, Record, &seen), AsLinkFrame(&frame));
    frame.fType = kLinkFrameGC;
    ooGCFrame_Pop(&frame, nullptr);
}

TEST_F(GCFrameTest, PointerFramePushClearsSlotsAndPopOnlyUnlinks) {
    void* slots[3] = {&slots, &slots, &slots};
    ooPointerFrame frame;
    PushPointerFrame(&frame, slots, sizeof slots);
    EXPECT_EQ(frame.fNumBlocks, 3u);
    for (void* slot : slots) EXPECT_EQ(slot, nullptr);
    slots[0] = &frame;
    PopPointerFrame(&frame);
    EXPECT_EQ(slots[0], &frame) << "the owner frees its blocks on the normal path";
}

using GCFrameDeathTest = GCFrameTest;

// Called inside EXPECT_DEATH, so it runs in a child process and the two frames it leaves linked
// never reach the fixture's check in TearDown.
void PopTheOlderOfTwoFrames() {
    ooGCFrame older, newer;
    ooObject* a[1];
    ooObject* b[1];
    ooGCFrame_PushAndClear(&older, a, sizeof a);
    ooGCFrame_PushAndClear(&newer, b, sizeof b);
    ooGCFrame_Pop(&older, nullptr);
}

TEST_F(GCFrameDeathTest, PoppingAFrameThatIsNotTheNewestIsReported) {
    EXPECT_DEATH(PopTheOlderOfTwoFrames(), "FATAL ERROR: GC frame 0x[0-9a-f]+ popped out of order");
}

}  // namespace
