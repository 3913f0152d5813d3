// The thread information records: one per registered thread in queue order, each zeroed
// and filled from its thread record, with the world stopped during the walk.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Dumps/ooThreadInfo.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "../ThreadTestSupport.h"

namespace {

using namespace threadtest;

// Holds a copy of one callback's record, because the walk is given a single ooThreadInfo and its
// contents change from thread to thread. The name's characters are copied too, so they can be
// checked once the walk is over.
struct Seen {
    ooThreadInfo fInfo;
    std::string fName;
};
std::vector<Seen> gSeen;
size_t gStopAfter = 0;  // 0: never stop
// Starts true and is only ever cleared during a walk, so one bad callback is enough to fail the
// check.
bool gWorldStopped = true;

// Answers 1 to go on and 0 to end the walk. With gStopAfter at 1, the first push makes the size 1,
// so the first answer is already 0.
uint8_t Collect(ooThreadInfo* info) {
    gSeen.push_back(Seen{*info, info->fName});
    // Every other started thread is stopped while the callback runs.
    if (ooJThread::Stopper() != ooThread_Current()) gWorldStopped = false;
    return gStopAfter != 0 && gSeen.size() >= gStopAfter ? 0 : 1;
}

class ThreadInfo : public ::testing::Test {
protected:
    // Collect is a plain function that reports through globals, so these must be reset before each
    // test.
    void SetUp() override {
        gSeen.clear();
        gStopAfter = 0;
        gWorldStopped = true;
        for (int i = 0; i < 2; i++) {
            fWorkers.push_back(std::make_unique<Worker>());
            ASSERT_TRUE(StartWorker(fWorkers.back().get(), 1));
        }
    }
    void TearDown() override {
        for (auto& w : fWorkers) {
            bool stopped = StopWorker(w.get());
            EXPECT_TRUE(stopped);
            // A worker that did not stop may still be using its Worker, so it is leaked rather
            // than freed under a running thread.
            if (!stopped) w.release();
        }
        EXPECT_EQ(ooJThread::Stopper(), nullptr) << "the world was resumed";
        EXPECT_EQ(ooJThread::SuspendNesting(), 0);
    }
    std::vector<std::unique_ptr<Worker>> fWorkers;
};

TEST_F(ThreadInfo, EveryThreadInQueueOrderWithItsRecordsValues) {
    ooThreadInfo info;
    // A nonzero fill makes any field the walk leaves untouched show up in the zero checks below.
    std::memset(&info, 0xA5, sizeof info);
    ForEachThreadInfo(&info, 0, nullptr, Collect);
    EXPECT_TRUE(gWorldStopped);
    std::vector<ooThread*> queue;
    // The expected order is read after the walk, under the queue lock. The comparison holds only
    // if no thread joins or leaves the queue in between.
    ooJThread::LockThreadQueue();
    for (ooThread* t = ooJThread::ThreadQueue(); t != nullptr; t = t->fThreadQueue_next) queue.push_back(t);
    ooJThread::UnlockThreadQueue();
    // Must be fatal: the loop indexes gSeen by queue position.
    ASSERT_EQ(gSeen.size(), queue.size());
    for (size_t i = 0; i < queue.size(); i++) {
        const ooThreadInfo& r = gSeen[i].fInfo;
        ooThread* t = queue[i];
        EXPECT_EQ(r.fRecord, t) << i;
        EXPECT_EQ(r.fRecord2, t) << i;
        // The system flag is tested first, so a thread with both flags set counts as a service
        // thread.
        EXPECT_EQ(r.fKind, t->fIsSystem ? kThreadInfoService : t->fIsMain ? kThreadInfoMain : kThreadInfoOther) << i;
        EXPECT_EQ(r.fPriority, t->fPriority) << i;
        EXPECT_EQ(r.fOSThreadId, t->fPID) << i;
        EXPECT_EQ(r.fStackTop, t->fStackTop) << i;
        EXPECT_EQ(r.fStackLimit, t->fStackLimit) << i;
        EXPECT_EQ(r.fStackSize, t->fStackSize) << i;
        EXPECT_EQ((r.fFlags & kThreadInfoStarted) != 0, t->fStarted != 0) << i;
        EXPECT_FALSE(gSeen[i].fName.empty()) << i;
        // Zeroed before each thread: no byte of the caller's fill survives.
        EXPECT_EQ(r.fZero28[0] | r.fZero28[1] | r.fZero28[2] | r.fZero48[0] | r.fZero80 | r.fZero96[0], 0u) << i;
        EXPECT_EQ(r.fFrames, nullptr) << i;
        EXPECT_EQ(r.fFrameCount, 0) << i;
        EXPECT_EQ(r.fStackPosition, 0u) << i;
    }
    // Both workers are described.
    for (auto& w : fWorkers) {
        bool seen = false;
        for (const Seen& s : gSeen) seen = seen || s.fInfo.fRecord == w->fRecord;
        EXPECT_TRUE(seen);
    }
}

TEST_F(ThreadInfo, ACallbackAnsweringZeroEndsTheWalkAndResumesTheWorld) {
    gStopAfter = 1;
    ooThreadInfo info;
    ForEachThreadInfo(&info, 0, nullptr, Collect);
    EXPECT_EQ(gSeen.size(), 1u);
    // The workers run again.
    long before = fWorkers[0]->fRounds;
    // A rising round count shows that the worker is really running, beyond the bookkeeping
    // TearDown checks.
    EXPECT_TRUE(Eventually([&] { return fWorkers[0]->fRounds > before; }));
}

}  // namespace
