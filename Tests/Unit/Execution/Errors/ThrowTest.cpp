/*
 * Checks what a throw releases while it unwinds the link-frame chain down to the frame saved in
 * the catch record, and what it then delivers in that record. The tests push frames inside a try
 * body, throw, pop the record and look at the chain, the payload and the monitor calls. Monitor
 * entry and exit go through replaceable procedure pointers, which the fixture swaps for counting
 * ones that log objects in two global vectors. Frames pushed before the record must survive the
 * throw and are popped by hand, newest first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooMonitor.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// A made-up address that serves only as an identity. It must not be dereferenced, which holds for
// monitors here because the counting procedures just log the pointer.
ooObject* Fake(uintptr_t bits) { return reinterpret_cast<ooObject*>(bits); }

// Monitor calls seen while a test's counting set is installed.
std::vector<ooObject*> gEntered;
std::vector<ooObject*> gExited;
void CountEnter(ooObject* object) { gEntered.push_back(object); }
// The unwinder is expected to pass 0 for noThrow, which is checked on each call, so a release made
// with another value fails the test that caused it.
ooObject* CountExit(ooObject* object, int noThrow) {
    EXPECT_EQ(noThrow, 0);
    gExited.push_back(object);
    return nullptr;
}

class ThrowTest : public ::testing::Test {
protected:
    // The real procedures are saved before they are replaced, and the logs are emptied because
    // they are globals that outlive a single test.
    void SetUp() override {
        fThread = ooThread_Current();
        fSavedEnter = ooJMonitor_Enter;
        fSavedExit = ooJMonitor_Exit;
        ooJMonitor_Enter = CountEnter;
        ooJMonitor_Exit = CountExit;
        gEntered.clear();
        gExited.clear();
    }
    // Puts the real monitor procedures back and checks that the test left no catch record behind.
    // The result object is cleared because a throw stores the fake exception there, and that
    // address must not stay on the thread as a root.
    void TearDown() override {
        ooJMonitor_Enter = fSavedEnter;
        ooJMonitor_Exit = fSavedExit;
        EXPECT_EQ(fThread->fTryFrames, nullptr);
        fThread->fResultObject = nullptr;
    }
    ooThread* fThread = nullptr;
    ooJMonitorEnterProc fSavedEnter = nullptr;
    ooJMonitorExitProc fSavedExit = nullptr;
};

// A frame of the given kind with nothing to release.
ooILinkFrame PlainFrame(uint32_t kind) {
    ooILinkFrame frame;
    // Zeroing gives every field the frame does not use a null value, so unwinding finds no object
    // or block to release in it.
    std::memset(&frame, 0, sizeof frame);
    frame.fType = kind;
    return frame;
}

TEST_F(ThrowTest, ThrowThroughEveryKindReleasesEachResourceOnceAndDeliversThePayload) {
    ooILinkFrame* before = fThread->fLinkFrameQueue;
    ooMethod plainMethod{}, compiledMethod{};
    // Marks the method as a compiled native. Its frame carries the object 0x666 below, which must
    // not turn up among the exited monitors.
    compiledMethod.fFlags = ooCOMPILEDNATIVE | ooNATIVE;
    ooILinkFrame java = PlainFrame(kLinkFrameJava), compiled = PlainFrame(kLinkFrameCompiled);
    ooCriticalSectionMD section{};
    ooCriticalSection_Init(&section, "ThrowTest");
    // These copies are written after OO_TRY and read after the throw has landed, so they are
    // volatile. They prove that blocks really were allocated, since the array itself is expected
    // to be cleared by then.
    void* volatile blocks0 = nullptr;
    void* volatile blocks2 = nullptr;
    void* blocks[3];

    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooObjectFrame monitor, privileged;
        EnterMonitorFrame(&monitor, Fake(0x45));
        ooCSectionFrame cs;
        EnterCSectionFrame(&cs, &section);
        EXPECT_EQ(section.fEnterCount, 1);
        ooPointerFrame pointers;
        PushPointerFrame(&pointers, blocks, sizeof blocks);
        // Slot 1 is not assigned here, so the pointer frame has a gap between two owned blocks;
        // the test still expects it to read null at the end.
        blocks[0] = VarneAlloc(100000);
        blocks[2] = VarneAlloc(100000);
        blocks0 = blocks[0];
        blocks2 = blocks[2];
        ooNativeCallFrame syncNative{}, compiledNative{}, plainNative{};
        syncNative.fType = compiledNative.fType = plainNative.fType = kLinkFrameNativeCall;
        syncNative.fSyncObject = Fake(0x48);
        syncNative.fMethod = &plainMethod;
        compiledNative.fSyncObject = Fake(0x666);
        compiledNative.fMethod = &compiledMethod;
        plainNative.fMethod = &plainMethod;
        LinkFrame_Push(AsLinkFrame(&syncNative));
        LinkFrame_Push(AsLinkFrame(&compiledNative));
        LinkFrame_Push(AsLinkFrame(&plainNative));
        LinkFrame_Push(&java);
        LinkFrame_Push(&compiled);
        PushPrivilegedFrame(&privileged, Fake(0x43));
        ooGCFrame gc, jni;
        ooObject* slots[2];
        ooGCFrame_PushAndClear(&gc, slots, sizeof slots);
        ooGCFrame_PushAndClear(&jni, slots, sizeof slots);
        // The frame is pushed as a GC frame and then retagged, which puts the JNI-locals kind on
        // the chain with the same layout and slots.
        jni.fType = kLinkFrameJNILocals;
        // Unwinding starts at the newest frame, jni, and works back to monitor. The synchronized
        // native was pushed after the monitor frame, so 0x48 is exited before 0x45.
        ooThrowException(kThrowTagObject, Fake(0xE0));
    }
    PopInterpreterTryFrame(&record);

    EXPECT_EQ(fThread->fLinkFrameQueue, before);
    // Taking the exception also empties the record, which the check of the tag below relies on.
    EXPECT_EQ(TakeCaughtException(&record), Fake(0xE0));
    EXPECT_EQ(record.fType, nullptr);
    EXPECT_EQ(fThread->fResultObject, Fake(0xE0)) << "the exception is a root while thrown";
    EXPECT_EQ(gEntered, (std::vector<ooObject*>{Fake(0x45)}));
    EXPECT_EQ(gExited, (std::vector<ooObject*>{Fake(0x48), Fake(0x45)}))
        << "the synchronized native's monitor and the monitor frame's, newest first; a "
           "compiled native leaves its own";
    EXPECT_EQ(section.fEnterCount, 0) << "the section was left";
    EXPECT_EQ(section.fLockCount, -1) << "and left exactly once";
    EXPECT_EQ(section.fOwningThread, 0u);
    ooCriticalSection_Release(&section);
    EXPECT_NE(blocks0, nullptr);
    EXPECT_NE(blocks2, nullptr);
    for (void* slot : blocks) EXPECT_EQ(slot, nullptr) << "every slot was freed and cleared";
}

TEST_F(ThrowTest, UnwindingStopsAtTheFrameSavedInTheRecord) {
    ooILinkFrame a = PlainFrame(kLinkFrameGC), b = PlainFrame(kLinkFrameGC);
    ooILinkFrame* before = fThread->fLinkFrameQueue;
    // These two frames are on the chain before the record is entered, so b is the frame the record
    // saves and the place where unwinding has to stop.
    LinkFrame_Push(&a);
    LinkFrame_Push(&b);
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooObjectFrame c, d;
        EnterMonitorFrame(&c, Fake(0xC));
        EnterMonitorFrame(&d, Fake(0xD));
        ooThrowException(kThrowTagConstText, const_cast<char*>("x"));
    }
    PopInterpreterTryFrame(&record);
    EXPECT_EQ(fThread->fLinkFrameQueue, &b);
    EXPECT_EQ(b.fPrevious, &a);
    EXPECT_EQ(gExited, (std::vector<ooObject*>{Fake(0xD), Fake(0xC)}));
    EXPECT_STREQ(static_cast<const char*>(record.fValue), "x");
    // Frames below the record belong to the test, which unlinks them itself in reverse order of
    // pushing.
    LinkFrame_Pop(&b);
    LinkFrame_Pop(&a);
    EXPECT_EQ(fThread->fLinkFrameQueue, before);
}

TEST_F(ThrowTest, NestedRecordsReleaseOnlyTheFramesAboveTheInnermost) {
    volatile int outerLanded = 0;
    ooCatchHandler outer;
    if (OO_TRY(outer)) {
        ooObjectFrame held;
        EnterMonitorFrame(&held, Fake(0x1));
        ooCatchHandler inner;
        if (OO_TRY(inner)) {
            ooObjectFrame innerHeld;
            EnterMonitorFrame(&innerHeld, Fake(0x2));
            ooThrowException(kThrowTagObject, Fake(0xE1));
        }
        PopInterpreterTryFrame(&inner);
        EXPECT_EQ(gExited, (std::vector<ooObject*>{Fake(0x2)}));
        EXPECT_EQ(TakeCaughtException(&inner), Fake(0xE1));
        // The inner throw stopped above this frame, so its monitor is still held and is left in
        // the normal way. That adds 0x1 to the log after 0x2.
        LeaveMonitorFrame(&held);
        PopInterpreterTryFrame(&outer);
    } else {
        outerLanded = 1;
        PopInterpreterTryFrame(&outer);
    }
    EXPECT_EQ(outerLanded, 0);
    EXPECT_EQ(gExited, (std::vector<ooObject*>{Fake(0x2), Fake(0x1)}));
}

TEST_F(ThrowTest, ANullExceptionObjectIsNeverDelivered) {
    ooCatchHandler record;
    if (OO_TRY(record)) ooThrowException(kThrowTagObject, nullptr);
    PopInterpreterTryFrame(&record);
    ASSERT_NE(record.fValue, nullptr);
    if (std::strcmp(record.fType, kThrowTagObject) != 0) {
        // Before the VM can make a NullPointerException, the throw says what happened.
        EXPECT_STREQ(record.fType, "const char*");
        EXPECT_STREQ(static_cast<const char*>(record.fValue), "null exception object thrown");
        EXPECT_EQ(fThread->fResultObject, nullptr);
    }
}

TEST_F(ThrowTest, VMExceptionWithoutAnObjectIsThrownAsItsClassName) {
    ooCatchHandler record;
    if (OO_TRY(record)) ThrowVMException(nullptr, "java/lang/ArrayStoreException");
    PopInterpreterTryFrame(&record);
    EXPECT_STREQ(record.fType, "const char*");
    EXPECT_STREQ(static_cast<const char*>(record.fValue), "java/lang/ArrayStoreException");
    // A text payload is not an exception object, so an InternalError is asked for instead. Both
    // sides are null while the factories make nothing.
    EXPECT_EQ(TakeCaughtException(&record), NewInternalError("", 0)) << "not a Java exception";
    EXPECT_EQ(record.fType, nullptr);
    EXPECT_EQ(record.fValue, nullptr);

    // The record can be entered again because it was popped and its tag and value were cleared.
    if (OO_TRY(record)) ThrowVMException(Fake(0xE2), "java/lang/ArrayStoreException");
    PopInterpreterTryFrame(&record);
    EXPECT_STREQ(record.fType, "ooObject*");
    EXPECT_EQ(record.fValue, Fake(0xE2));
}

using ThrowDeathTest = ThrowTest;

// Pushes a frame of kind 7 and throws across it. There is no pop of the record, as the process is
// expected to end inside the throw.
void ThrowThroughAFrameOfUnknownKind() {
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooILinkFrame bad = PlainFrame(7);
        LinkFrame_Push(&bad);
        ooThrowException(kThrowTagObject, Fake(0xE3));
    }
}

TEST_F(ThrowDeathTest, ACorruptChainIsReportedInsteadOfUnwound) {
    EXPECT_DEATH(ThrowThroughAFrameOfUnknownKind(), "fLinkFrame BAD \\[0x[0-9a-f]+\\]!");
}

}  // namespace
