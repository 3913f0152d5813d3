// The Remoter's request queue: arrival order, its capacity, and when the acceptor is told
// to start another handler.
#include <gtest/gtest.h>

#include "Debugger/ooRemoterQueue.h"

namespace {

TEST(RemoterQueue, ClientsLeaveInArrivalOrderAndStartAtMostTenHandlers) {
    ooRemoterQueue queue;
    ASSERT_TRUE(queue.Init());
    int started = 0;
    for (int i = 0; i < 12; i++) {
        bool start;
        ASSERT_TRUE(queue.Enqueue(100 + i, &start));
        EXPECT_EQ(start, i < ooRemoterQueue::kMaxHandlers) << i;
        started += start ? 1 : 0;
    }
    EXPECT_EQ(started, 10);
    for (int i = 0; i < 12; i++) EXPECT_EQ(queue.WaitAndDequeue(), 100 + i);
    // Every handler went back to waiting, one per client it took: a new client needs none.
    bool start;
    ASSERT_TRUE(queue.Enqueue(7, &start));
    EXPECT_FALSE(start);
    EXPECT_EQ(queue.WaitAndDequeue(), 7);
}

TEST(RemoterQueue, HandlerThatCouldNotStartIsAskedForAgain) {
    ooRemoterQueue queue;
    ASSERT_TRUE(queue.Init());
    bool start;
    ASSERT_TRUE(queue.Enqueue(1, &start));
    EXPECT_TRUE(start);
    queue.ForgetNewHandler();
    ASSERT_TRUE(queue.Enqueue(2, &start));
    EXPECT_TRUE(start);  // no handler exists, and the first client is still owed one
    EXPECT_EQ(queue.WaitAndDequeue(), 1);
    EXPECT_EQ(queue.WaitAndDequeue(), 2);
}

TEST(RemoterQueue, FullQueueRefusesUntilAClientLeaves) {
    ooRemoterQueue queue;
    ASSERT_TRUE(queue.Init());
    bool start;
    for (int i = 0; i < ooRemoterQueue::kCapacity; i++) ASSERT_TRUE(queue.Enqueue(i, &start)) << i;
    EXPECT_FALSE(queue.Enqueue(5000, &start));
    EXPECT_FALSE(start);
    EXPECT_EQ(queue.WaitAndDequeue(), 0);
    EXPECT_TRUE(queue.Enqueue(5001, &start));
    for (int i = 1; i < ooRemoterQueue::kCapacity; i++) ASSERT_EQ(queue.WaitAndDequeue(), i);
    EXPECT_EQ(queue.WaitAndDequeue(), 5001);
}

}  // namespace
