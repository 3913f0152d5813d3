// The management notifier's ring: events come out in order with their sequence numbers,
// a ninth pending event is dropped (and freed) instead of overwriting one, and a shutdown
// empties the ring.
#include <gtest/gtest.h>

#include <cstring>

#include "../CoreClassesFixture.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Native/Management/ooJmxNotifier.h"

namespace {

class JmxNotifier : public CoreClassesTest {
protected:
    static HeapUsageEvent* NewEvent(int64_t used) {
        HeapUsageEvent* e = static_cast<HeapUsageEvent*>(NativeAlloc(sizeof(HeapUsageEvent)));
        std::memset(e, 0, sizeof *e);
        e->fKind = kHeapUsageEvent;
        e->fUsed = used;
        return e;
    }
};

TEST_F(JmxNotifier, FullRingDropsTheNewEventAndKeepsThePendingOnes) {
    ooJmxNotifier* notifier = new ooJmxNotifier(1);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(notifier->PostEvent(NewEvent(100 + i))) << i;
    EXPECT_FALSE(notifier->PostEvent(NewEvent(999)));
    EXPECT_FALSE(notifier->PostEvent(NewEvent(998)));
    EXPECT_EQ(notifier->Dropped(), 2);
    EXPECT_TRUE(notifier->WaitForEvent());  // the posts coalesce into one wake-up
    HeapUsageEvent* e = nullptr;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(notifier->TakeEvent(&e)) << i;
        EXPECT_EQ(e->fUsed, 100 + i);
        EXPECT_EQ(e->fSequence, i);
        EXPECT_GT(e->fTimestamp, 0);
        notifier->FreeEvent(e);
    }
    EXPECT_FALSE(notifier->TakeEvent(&e));
    // Room again after draining; the dropped events took no sequence number.
    EXPECT_TRUE(notifier->PostEvent(NewEvent(7)));
    ASSERT_TRUE(notifier->TakeEvent(&e));
    EXPECT_EQ(e->fSequence, 8);
    notifier->FreeEvent(e);
    delete notifier;
}

TEST_F(JmxNotifier, ShutdownFreesPendingEventsAndQueuesItself) {
    ooJmxNotifier* notifier = new ooJmxNotifier(2);
    EXPECT_EQ(notifier->Kind(), 2);
    for (int i = 0; i < 5; ++i) notifier->PostEvent(NewEvent(i));
    notifier->PostShutdown();
    HeapUsageEvent* e = nullptr;
    ASSERT_TRUE(notifier->TakeEvent(&e));
    EXPECT_EQ(e->fKind, kShutdownEvent);
    EXPECT_EQ(e->fSequence, 5);
    notifier->FreeEvent(e);
    EXPECT_FALSE(notifier->TakeEvent(&e));
    // Pending events left at destruction are freed by it (the sanitizer build checks).
    notifier->PostEvent(NewEvent(1));
    delete notifier;
}

}  // namespace
