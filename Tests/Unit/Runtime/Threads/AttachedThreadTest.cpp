/*
 * Checks how native threads join and leave the VM's set of threads. A foreign thread attaches,
 * attaches again, detaches twice and reports what it saw, and the test then follows its record to
 * the free list and into its next use. Other cases cover priorities of attached threads, a detach
 * on a thread the VM made itself, and a native thread that stops a running worker and lets it go
 * on. Attaches are counted, so each needs its own detach before the record is given up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "Runtime/Threads/ooJThread.h"
#include "../ThreadTestSupport.h"

namespace {

using namespace threadtest;

// Filled in on the foreign thread and checked by the test after the join. The defaults are values
// the checks reject, so a step that was never reached shows up as a failure.
struct AttachResult {
    ooThread* fRecord = nullptr;
    bool fCurrentWhileAttached = false;
    bool fNestedSame = false;
    int fCountAfterNested = 0;
    bool fStillAttachedAfterFirstDetach = false;
    bool fDetached = false;
    bool fOnQueue = false;
    bool fMapped = false;
    int fDepth = 0;
    uint32_t fNumber = 0;
    std::string fName;
};

// Each call uses a new native thread, so the attach always starts from a thread without a record.
AttachResult AttachFromForeignThread() {
    AttachResult r;
    std::thread([&r] {
        ooThread* record = ooThread_NewTrackerThread();
        r.fRecord = record;
        if (record == nullptr) return;
        r.fCurrentWhileAttached = ooThread_Current() == record;
        r.fOnQueue = ooJThread::FindByLinuxID(ooThread_LinuxID()) == record;
        r.fMapped = ooThread_MapNativeThreadToJavaThread(pthread_self()) == record;
        r.fDepth = record->fMCCounter;
        r.fNumber = record->fThreadNumber;
        r.fName = ooThread_CurrentName();
        r.fNestedSame = ooThread_NewTrackerThread() == record;
        r.fCountAfterNested = record->fTrackerCount;
        // Takes the count from 2 back to 1, which must leave the thread attached; the next detach
        // is the one that ends it.
        ooThread_TerminateThreadTracker();
        r.fStillAttachedAfterFirstDetach = ooThread_Current() == record;
        EXPECT_EQ(ooThread_TerminateThreadTracker(), 0);
        r.fDetached = ooThread_Current() == nullptr;
    }).join();
    return r;
}

TEST(AttachedThreads, ForeignThreadAttachesNestsDetachesAndIsRecycled) {
    int threads = ooJThread::GetNumberOfThreads();
    AttachResult first = AttachFromForeignThread();
    ASSERT_NE(first.fRecord, nullptr);
    EXPECT_TRUE(first.fCurrentWhileAttached);
    EXPECT_TRUE(first.fOnQueue);
    EXPECT_TRUE(first.fMapped);
    // An attach returns with the MustComplete lock held once, and the nested attach comes only
    // after this depth was read.
    EXPECT_EQ(first.fDepth, 1);
    EXPECT_EQ(first.fName, "threadtracker");
    EXPECT_TRUE(first.fNestedSame);
    EXPECT_EQ(first.fCountAfterNested, 2);
    EXPECT_TRUE(first.fStillAttachedAfterFirstDetach);
    EXPECT_TRUE(first.fDetached);
    EXPECT_EQ(ooJThread::GetNumberOfThreads(), threads);
    // The record outlives its thread: it is off the thread queue but kept for reuse, so its fields
    // can still be read here.
    EXPECT_FALSE(ooJThread::OnThreadQueue(first.fRecord));
    EXPECT_EQ(first.fRecord->fPThread, 0u);
    EXPECT_TRUE(first.fRecord->fIsThreadTracker);
    EXPECT_GE(ooJThread::TrackerFreeListCount(), 1);

    // Detached records are reused, from the head of the free list, with a new number.
    int freeRecords = ooJThread::TrackerFreeListCount();
    AttachResult second = AttachFromForeignThread();
    // The second attach takes one record and its detach gives one back, so the count ends where it
    // began.
    EXPECT_EQ(ooJThread::TrackerFreeListCount(), freeRecords);
    // With a single free record the second attach has to get that one; with more, another may be
    // at the head.
    EXPECT_TRUE(second.fRecord == first.fRecord || freeRecords > 1);
    EXPECT_GT(second.fNumber, first.fNumber);
    EXPECT_EQ(second.fName, "threadtracker");
    EXPECT_EQ(second.fDepth, 1) << "the recycled record's lock was left free";
}

TEST(AttachedThreads, AttachedThreadsAreSystemThreadsAndSkipPriorities) {
    std::thread([] {
        ooThread* record = ooThread_NewTrackerThread();
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->fIsSystem);
        // SetPriority stores the new fPriority but must leave this value as it is.
        int32_t os = record->fOSPriority;
        ooJThread::SetPriority(record, 10);
        EXPECT_EQ(record->fPriority, 10);
        EXPECT_EQ(record->fOSPriority, os) << "attached threads keep their OS priority";
        ooThread_TerminateThreadTracker();
    }).join();
}

TEST(AttachedThreads, DetachOfAVMCreatedThreadChangesNothing) {
    ooThread* self = ooThread_Current();
    int depth = self->fMCCounter;
    EXPECT_EQ(ooThread_TerminateThreadTracker(), 0);
    EXPECT_EQ(ooThread_Current(), self);
    EXPECT_EQ(self->fMCCounter, depth);
    EXPECT_EQ(ooThread_NewTrackerThread(), self) << "a VM thread is already attached";
    EXPECT_EQ(self->fTrackerCount, 0);
}

// An embedder's native thread stops the world through its own attachments.
TEST(AttachedThreads, EmbedderStopsAndRestartsTheWorld) {
    Worker* worker = new Worker;  // not in this frame: its thread may outlive a failed test
    ASSERT_TRUE(StartWorker(worker));
    std::thread embedder([worker] {
        ooThread_SuspendAll();
        long before = worker->fRounds;
        // Gives a worker that was still running ample time to change its count.
        SleepMs(50);
        EXPECT_EQ(worker->fRounds, before);
        EXPECT_NE(ooJThread::Stopper(), nullptr);
        ooThread_ResumeAll();
    });
    JoinReleased(embedder);  // the test's own thread must not hold the world up
    EXPECT_EQ(ooJThread::Stopper(), nullptr);
    // Read again after the restart, so only rounds made from here on count as progress.
    long before = worker->fRounds;
    EXPECT_TRUE(Eventually([&] { return worker->fRounds > before; }));
    EXPECT_TRUE(StopAndDeleteWorker(worker));
}

}  // namespace
