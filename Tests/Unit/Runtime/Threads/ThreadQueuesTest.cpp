/*
 * Runs the thread list, the ready ring, the wait queue and the lookups on five zeroed records, and
 * checks apart from them how a native thread group's list grows. The fixture takes the thread
 * queue lock before each of its test bodies and gives it up only after teardown has unlinked the
 * records, so the bodies call the queue operations with the lock held. Counters are compared with
 * values read at the start of a test, because real threads may be registered as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooNativeThreadGroup.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "../ThreadTestSupport.h"

namespace {

// Bare records for the list operations; they never run.
class ThreadQueues : public ::testing::Test {
protected:
    void SetUp() override {
        // Zeroed flags and links mean "on no queue", which the removals of records that were never
        // added depend on.
        std::memset(fRecords, 0, sizeof fRecords);
        for (int i = 0; i < 5; i++) {
            // Record 3 gets number 900003 and id 0xABC003; the lookup test searches for such
            // values and uses 899999, one below the range, as its miss.
            fRecords[i].fThreadNumber = 900000 + i;
            fRecords[i].fCSECThreadID = 0xABC000 + i;
        }
        EnterThreadQueueLock();
    }
    void TearDown() override {
        // The records die with the fixture, so a queue that still linked to one would be left with
        // a dangling pointer. This also covers a body that ended early or left records queued.
        for (ooThread& r : fRecords) ooJThread::RemoveFromAllQueues(&r);
        LeaveThreadQueueLock();
    }

    static std::vector<ooThread*> Ring() {
        std::vector<ooThread*> ring;
        ooThread* head = ooJThread::ReadyQueueHead();
        if (head == nullptr) return ring;
        ooThread* p = head;
        // The end test comes after the step because the walk starts and ends at the same record.
        // The limit of 1000 stops the walk when damaged links never lead back to the head.
        do {
            ring.push_back(p);
            EXPECT_EQ(p->fReadyQueue_next->fReadyQueue_prev, p) << "links agree";
            p = p->fReadyQueue_next;
        } while (p != head && ring.size() < 1000);
        return ring;
    }

    ooThread fRecords[5];
};

TEST_F(ThreadQueues, CountersFollowRegistrations) {
    int threads = ooJThread::GetNumberOfThreads();
    int total = ooJThread::GetTotalNumberOfThreads();
    for (ooThread& r : fRecords) ooJThread::ThreadQueueAdd(&r);
    ooJThread::ThreadQueueRemove(&fRecords[1]);
    ooJThread::ThreadQueueRemove(&fRecords[3]);
    ooJThread::ThreadQueueRemove(&fRecords[3]);  // not queued any more: nothing happens
    // Five adds less two removals that took effect leave 3 more. The total is not lowered by
    // removals, so it rises by 5.
    EXPECT_EQ(ooJThread::GetNumberOfThreads(), threads + 3);
    EXPECT_EQ(ooJThread::GetTotalNumberOfThreads(), total + 5);
    // Only a lower bound holds here, since the peak may have been higher before this test. After
    // the reset the peak equals the current count and can be compared exactly.
    EXPECT_GE(ooJThread::GetPeakNumberOfThreads(), threads + 5);
    ooJThread::ResetPeakNumberOfThreads();
    EXPECT_EQ(ooJThread::GetPeakNumberOfThreads(), threads + 3);
    // Registration order is walk order.
    std::vector<ooThread*> order;
    for (ooThread* p = ooJThread::ThreadQueue(); p != nullptr; p = p->fThreadQueue_next) {
        // Skips threads that are not part of the fixture's array.
        if (p >= fRecords && p < fRecords + 5) order.push_back(p);
    }
    EXPECT_EQ(order, (std::vector<ooThread*>{&fRecords[0], &fRecords[2], &fRecords[4]}));
}

TEST_F(ThreadQueues, SystemThreadsAreCountedApart) {
    int system = ooJThread::GetNumberOfSystemThreads();
    // Set before the add and kept until the removal, so that both adjust the system count. Record
    // 1 keeps 0 and leaves that count alone.
    fRecords[0].fIsSystem = 1;
    ooJThread::ThreadQueueAdd(&fRecords[0]);
    ooJThread::ThreadQueueAdd(&fRecords[1]);
    EXPECT_EQ(ooJThread::GetNumberOfSystemThreads(), system + 1);
    ooJThread::ThreadQueueRemove(&fRecords[0]);
    EXPECT_EQ(ooJThread::GetNumberOfSystemThreads(), system);
}

TEST_F(ThreadQueues, ReadyRingStaysClosed) {
    // Take the existing members out so that the ring holds only the test records.
    std::vector<ooThread*> existing = Ring();
    // Works from the copied list, because each removal changes the links that a walk would follow.
    for (ooThread* p : existing) ooJThread::ReadyQueueRemove(p);
    EXPECT_EQ(ooJThread::ReadyQueueHead(), nullptr);

    ooJThread::ReadyQueueAdd(&fRecords[0]);
    EXPECT_EQ(fRecords[0].fReadyQueue_next, &fRecords[0]) << "a single record links to itself";
    ooJThread::ReadyQueueRemove(&fRecords[0]);
    EXPECT_EQ(ooJThread::ReadyQueueHead(), nullptr) << "removing the only record empties it";
    EXPECT_EQ(fRecords[0].fOnReadyQueue, 0);

    for (int i = 0; i < 3; i++) ooJThread::ReadyQueueAdd(&fRecords[i]);
    EXPECT_EQ(fRecords[1].fStatus, kStatusRunning);
    ooJThread::ReadyQueueRemove(&fRecords[0]);  // the head
    // The walk now begins at record 1, which shows that the head moved on when the old head left.
    EXPECT_EQ(Ring(), (std::vector<ooThread*>{&fRecords[1], &fRecords[2]}));
    ooJThread::ReadyQueueAdd(&fRecords[3]);
    ooJThread::ReadyQueueRemove(&fRecords[3]);  // the tail
    ooJThread::ReadyQueueRemove(&fRecords[4]);  // never added: nothing happens
    EXPECT_EQ(Ring(), (std::vector<ooThread*>{&fRecords[1], &fRecords[2]}));
    EXPECT_EQ(ooJThread::ReadyQueueCount(), 2);

    // Record 0 is already off the ring, so its removal changes nothing. Adding the saved members
    // back in their old order then restores the ring as it was found.
    for (int i = 0; i < 3; i++) ooJThread::ReadyQueueRemove(&fRecords[i]);
    for (ooThread* p : existing) ooJThread::ReadyQueueAdd(p);
}

TEST_F(ThreadQueues, TakeWaiterForReturnsTheFirstWaiterAndLeavesItQueued) {
    // No objects exist at these addresses. They serve as keys, so the queue operations may compare
    // them but must not read through them.
    ooObject* object = reinterpret_cast<ooObject*>(0x100);
    ooObject* other = reinterpret_cast<ooObject*>(0x200);
    ooJThread::EnqueueWaiter(&fRecords[0], other);
    ooJThread::EnqueueWaiter(&fRecords[1], object);
    ooJThread::EnqueueWaiter(&fRecords[2], object);
    EXPECT_EQ(fRecords[1].fStatus, kStatusWaiting);
    EXPECT_EQ(ooJThread::TakeWaiterFor(object), &fRecords[1]);
    // Clearing the wait object is what lets the next call pass over record 1, although it is still
    // queued, and answer record 2. Leaving the queue is a separate step, DequeueWaiter, which
    // answers true only while the record is queued.
    EXPECT_EQ(fRecords[1].fWaitObject, nullptr);
    EXPECT_TRUE(fRecords[1].fOnWaitQueue);
    EXPECT_TRUE(fRecords[2].fOnWaitQueue);
    EXPECT_EQ(ooJThread::TakeWaiterFor(object), &fRecords[2]);
    EXPECT_EQ(ooJThread::TakeWaiterFor(object), nullptr);
    EXPECT_TRUE(ooJThread::DequeueWaiter(&fRecords[1]));
    EXPECT_FALSE(ooJThread::DequeueWaiter(&fRecords[1]));
    // Record 0 was queued first but waits for another object, so the earlier calls passed it by.
    EXPECT_EQ(ooJThread::TakeWaiterFor(other), &fRecords[0]);
}

TEST_F(ThreadQueues, LookupsFindRegisteredRecords) {
    ooObject* javaThread = reinterpret_cast<ooObject*>(0x300);
    fRecords[2].fJavaThread = javaThread;
    for (ooThread& r : fRecords) ooJThread::ThreadQueueAdd(&r);
    EXPECT_EQ(ooJThread::FindById(900003), &fRecords[3]);
    EXPECT_EQ(ooJThread::FindByObject(javaThread), &fRecords[2]);
    EXPECT_EQ(ooJThread::FindByLinuxID(0xABC004), &fRecords[4]);
    EXPECT_EQ(ooJThread::FindByLinuxIDUnlocked(0xABC001), &fRecords[1]);
    EXPECT_EQ(ooJThread::FindById(899999), nullptr);
    // Searches by the calling thread's own id, so a real registered record is found among the test
    // ones.
    EXPECT_EQ(ooJThread::FindByLinuxID(ooThread_LinuxID()), ooThread_Current());
}

TEST(NativeThreadGroup, ListsGrowInStepsOfTwentyAndKeepOrder) {
    ooNativeThreadGroup::Initialize();
    ooNativeThreadGroup group;
    EXPECT_EQ(group.fThreads.fCapacity, 20);
    std::vector<ooObject*> objects;
    // Counting from 1 gives 41 distinct non-null addresses, 8 to 328. The last one is never added
    // and serves as the absent entry.
    for (uintptr_t i = 1; i <= 41; i++) objects.push_back(reinterpret_cast<ooObject*>(i * 8));
    // The first 20 adds fill the initial capacity; the 21st forces the step to 40, and the entries
    // must survive it.
    for (int i = 0; i < 21; i++) ASSERT_TRUE(group.fThreads.add(objects[i]));
    EXPECT_EQ(group.fThreads.fCapacity, 40);
    EXPECT_EQ(group.fThreads.fCount, 21);
    for (int i = 0; i < 21; i++) EXPECT_EQ(group.fThreads.fArray[i], objects[i]);
    group.fThreads.remove(objects[5]);
    group.fThreads.remove(objects[40]);  // absent: nothing happens
    EXPECT_EQ(group.fThreads.fCount, 20);
    // Removal closes the gap by moving later entries down one place: index 5 now holds objects[6]
    // and index 19 holds objects[20].
    EXPECT_EQ(group.fThreads.fArray[5], objects[6]);
    EXPECT_EQ(group.fThreads.fArray[19], objects[20]);
    EXPECT_EQ(group.fGroups.fCount, 0);
}

}  // namespace
