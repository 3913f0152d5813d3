#include <gtest/gtest.h>
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "Execution/Errors/ooCatchHandler.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "../ThreadTestSupport.h"

namespace {

using namespace threadtest;

std::vector<long> Snapshot(const std::vector<std::unique_ptr<Worker>>& workers) {
    std::vector<long> rounds;
    for (const auto& w : workers) rounds.push_back(static_cast<long>(w->fRounds));
    return rounds;
}

bool AllAdvancedBeyond(const std::vector<std::unique_ptr<Worker>>& workers,
                       const std::vector<long>& before) {
    for (size_t i = 0; i < workers.size(); i++) {
        if (workers[i]->fRounds <= before[i]) return false;
    }
    return true;
}

class StopTheWorld : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto& w : fWorkers) {
            bool stopped = StopWorker(w.get());
            EXPECT_TRUE(stopped);
            if (!stopped) w.release();  // its thread still uses it: never freed
        }
        EXPECT_TRUE(Eventually([this] { return ooJThread::GetNumberOfThreads() == fBaseline; }));
        EXPECT_EQ(ooJThread::SuspendNesting(), 0);
        EXPECT_EQ(ooJThread::Stopper(), nullptr);
        // Dying service threads take the queue lock briefly; it ends free.
        EXPECT_TRUE(Eventually([] { return ThreadQueueLock()->fLockCount == -1; }));
    }

    void Start(int count, uint8_t javaVisible = 1) {
        for (int i = 0; i < count; i++) {
            fWorkers.push_back(std::make_unique<Worker>());
            ASSERT_TRUE(StartWorker(fWorkers.back().get(), javaVisible));
        }
    }

    // While the world is stopped no worker may advance.
    void ExpectFrozen(const char* when) {
        std::vector<long> before = Snapshot(fWorkers);
        SleepMs(50);
        EXPECT_EQ(Snapshot(fWorkers), before) << when;
    }

    void ExpectRunning() {
        std::vector<long> before = Snapshot(fWorkers);
        EXPECT_TRUE(Eventually([&] { return AllAdvancedBeyond(fWorkers, before); }));
    }

    int fBaseline = ooJThread::GetNumberOfThreads();
    std::vector<std::unique_ptr<Worker>> fWorkers;
};

class StopTheWorldWithThreads : public StopTheWorld, public ::testing::WithParamInterface<int> {};

TEST_P(StopTheWorldWithThreads, WorkersStopStayStoppedAndResume) {
    Start(GetParam());
    for (int round = 0; round < 3; round++) {
        ooJThread::SuspendAll(false, false);
        EXPECT_EQ(ooJThread::Stopper(), ooThread_Current());
        for (auto& w : fWorkers) EXPECT_TRUE(w->fRecord->fMCHeldByStopper);
        ExpectFrozen("stopped");
        ooJThread::ResumeAll(false, false);
        for (auto& w : fWorkers) EXPECT_FALSE(w->fRecord->fMCHeldByStopper);
        ExpectRunning();
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, StopTheWorldWithThreads, ::testing::Values(1, 8, 64));

TEST_F(StopTheWorld, NestedRequestsOnlyTheOutermostResumes) {
    Start(4);
    ooJThread::SuspendAll(false, false);
    ooJThread::SuspendAll(false, true);  // nested, either form
    ooJThread::SuspendAll(false, false);
    EXPECT_EQ(ooJThread::SuspendNesting(), 3);
    ooJThread::ResumeAll(false, true);
    ooJThread::ResumeAll(false, false);
    EXPECT_EQ(ooJThread::SuspendNesting(), 1);
    ExpectFrozen("one request still open");
    ooJThread::ResumeAll(false, false);
    EXPECT_EQ(ooJThread::SuspendNesting(), 0);
    ExpectRunning();
}

TEST_F(StopTheWorld, UnmatchedResumeChangesNothing) {
    Start(1);
    ooJThread::ResumeAll(false, false);
    ooJThread::ResumeAll(false, true);
    EXPECT_EQ(ooJThread::SuspendNesting(), 0);
    ExpectRunning();
}

// A thread blocked in a semaphore has released MustComplete: it does not delay the stop,
// and when it wakes during the stop it waits at its re-entry until the world resumes.
TEST_F(StopTheWorld, ThreadBlockedInSemaphoreDoesNotDelayTheStop) {
    Start(2);
    static ooSemaphore sGate(0, 1);
    static std::atomic<bool> sWoke{false};
    sWoke = false;
    ooThread_NewSystem([](ooThread*, void*) {
        ooSemaphore_Wait(&sGate, 0);
        sWoke = true;
    }, nullptr, "blocked", -1, 1);
    ASSERT_TRUE(Eventually([] { return sGate.fCount == 0 && ooJThread::GetNumberOfThreads() > 0; }));
    SleepMs(20);
    ooJThread::SuspendAll(false, false);
    sGate.Signal();
    ExpectFrozen("stopped");
    EXPECT_FALSE(sWoke.load()) << "woken during the stop, it must wait for the resume";
    ooJThread::ResumeAll(false, false);
    EXPECT_TRUE(Eventually([] { return sWoke.load(); }));
    ExpectRunning();
}

// Two threads that stop and restart the world in turn, with workers pulsing meanwhile.
TEST_F(StopTheWorld, TwoInitiatorsInTurnNeverDeadlock) {
    Start(4);
    static std::atomic<int> sDone{0};
    sDone = 0;
    auto initiator = [](ooThread* thread, void*) {
        for (int i = 0; i < 200; i++) {
            ooJThread::SuspendAll(false, false);
            ooJThread::ResumeAll(false, false);
            ooJThread::PulseMC(thread);
        }
        sDone++;
    };
    ooThread_NewSystem(initiator, nullptr, "initiator-1", -1, 1);
    ooThread_NewSystem(initiator, nullptr, "initiator-2", -1, 1);
    for (int i = 0; i < 100; i++) {
        ooJThread::SuspendAll(false, false);
        ooJThread::ResumeAll(false, false);
    }
    EXPECT_TRUE(Eventually([] { return sDone.load() == 2; }));
    ExpectRunning();
}

// The debugger's form leaves the queue lock free while the world is stopped; another VM
// thread may then join the stop. The initiator's resume waits for the joined request, and
// nobody releases a lock it does not own.
TEST_F(StopTheWorld, JoinedRequestOfAnotherThreadIsWaitedFor) {
    Start(3);
    static std::atomic<int> sPhase{0};
    sPhase = 0;
    ooJThread::SuspendAll(false, true);
    EXPECT_EQ(ThreadQueueLock()->fLockCount, -1) << "released while stopped";
    // A service thread outside MustComplete is not stopped, so it can join.
    ooThread_NewSystem([](ooThread*, void*) {
        ooJThread::SuspendAll(false, false);
        sPhase = 1;
        SleepMs(100);
        sPhase = 2;
        ooJThread::ResumeAll(false, false);
    }, nullptr, "joiner", -1, 0);
    ASSERT_TRUE(Eventually([] { return sPhase.load() == 1; }));
    EXPECT_EQ(ooJThread::SuspendNesting(), 2);
    ooJThread::ResumeAll(false, true);
    EXPECT_EQ(sPhase.load(), 2) << "the initiator resumed before the joined request ended";
    EXPECT_EQ(ooJThread::SuspendNesting(), 0);
    for (auto& w : fWorkers) {
        EXPECT_FALSE(w->fRecord->fMCHeldByStopper);
        EXPECT_NE(w->fRecord->fMCLockData.fOwningThread, ooThread_LinuxID());
    }
    ExpectRunning();
}

// The initiator's last resume in the releasing form waits for a joined request with the
// queue lock free. A request made after that request ended but before the initiator has
// released its locks must wait for it, then stop the world on its own; it must not start a
// second stop beside the finishing one. A thread holding the initiator's MustComplete lock
// keeps the initiator inside that window.
TEST_F(StopTheWorld, RequestWhileTheInitiatorFinishesWaitsForIt) {
    static std::atomic<int> sPhase{0};
    static std::atomic<bool> sOwnStop{false};
    sPhase = 0;
    sOwnStop = false;
    ooThread* self = ooThread_Current();
    int depth = ooThread_EnterMC();  // the initiator runs VM code
    ooJThread::SuspendAll(false, true);
    ooThread_NewSystem([](ooThread* thread, void*) {
        ooJThread::SuspendAll(false, false);  // joins the open stop
        sPhase = 1;
        Eventually([] { return sPhase.load() == 3; });
        ooJThread::ResumeAll(false, false);  // lets the initiator's resume go on
        sPhase = 4;
        ooJThread::SuspendAll(false, false);
        Eventually([] { return sPhase.load() == 5; }, 30);
        sOwnStop = ooJThread::Stopper() == thread && ooJThread::SuspendNesting() == 1;
        ooJThread::ResumeAll(false, false);
        sPhase = 6;
    }, nullptr, "second", -1, 0);
    std::thread holder([self] {
        Eventually([] { return sPhase.load() == 2; });
        ooCriticalSection_Enter(self->fMCLock);  // free once the resume waits
        sPhase = 3;
        Eventually([] { return sPhase.load() == 4; });
        SleepMs(100);  // the second request is on its way
        ooCriticalSection_Leave(self->fMCLock);
    });
    EXPECT_TRUE(Eventually([] { return sPhase.load() == 1; }));
    sPhase = 2;  // the initiator holds its lock until its resume waits for the joined request
    ooJThread::ResumeAll(false, true);
    sPhase = 5;
    EXPECT_TRUE(Eventually([] { return sPhase.load() == 6; }));
    JoinReleased(holder);
    EXPECT_TRUE(sOwnStop.load()) << "the second request did not hold the world on its own";
    EXPECT_EQ(ooThread_LeaveMC(), depth - 1);
}

// Outermost request in the releasing form, nested one holding the lock, resumes in the
// opposite order: the queue lock ends free and every worker runs.
TEST_F(StopTheWorld, MixedFormsByOneInitiatorReleaseExactlyWhatWasTaken) {
    Start(2);
    ooJThread::SuspendAll(false, true);
    ooJThread::SuspendAll(false, false);
    ooJThread::ResumeAll(false, true);
    ExpectFrozen("inner resumed");
    ooJThread::ResumeAll(false, false);
    ExpectRunning();
}

TEST_F(StopTheWorld, SuspendTwiceNeedsTwoResumes) {
    Start(1);
    ooThread* target = fWorkers[0]->fRecord;
    ooJThread::Suspend(target);
    ooJThread::Suspend(target);
    EXPECT_EQ(target->fSuspendCount, 2);
    ExpectFrozen("suspended twice");
    ooJThread::Resume(target);
    ExpectFrozen("resumed once");
    ooJThread::Resume(target);
    EXPECT_EQ(target->fSuspendCount, 0);
    ExpectRunning();
    ooJThread::Resume(target);  // nothing to resume: no effect
    EXPECT_EQ(target->fSuspendCount, 0);
}

TEST_F(StopTheWorld, DebugSuspensionsAreCountedApart) {
    Start(1);
    ooThread* target = fWorkers[0]->fRecord;
    ooJThread::DebugSuspend(target);
    EXPECT_EQ(target->fDebugSuspendCount, 1);
    ExpectFrozen("debug-suspended");
    ooJThread::DebugResume(target);
    ooJThread::DebugResume(target);  // more resumes than suspends: ignored
    EXPECT_EQ(target->fDebugSuspendCount, 0);
    EXPECT_EQ(target->fSuspendCount, 0);
    ExpectRunning();
}

TEST_F(StopTheWorld, ServiceThreadOutsideMustCompleteIsNeverStopped) {
    Start(1, 0);
    EXPECT_FALSE(fWorkers[0]->fRecord->fMCEnabled);
    EXPECT_FALSE(ooJThread::OnThreadQueue(fWorkers[0]->fRecord));
    ooJThread::SuspendAll(false, false);
    ExpectRunning();
    ooJThread::ResumeAll(false, false);
}

TEST_F(StopTheWorld, SkipSystemLeavesServiceThreadsRunning) {
    Start(1);
    ooJThread::SuspendAll(true, false);
    ExpectRunning();
    ooJThread::ResumeAll(false, false);
}

// A thread at depth 0 polling while the world is stopped sleeps instead of spinning.
TEST_F(StopTheWorld, PulseAtDepthZeroDoesNotSpinWhileStopped) {
    static std::atomic<int> sState{0};
    static clockid_t sClock;
    sState = 0;
    ooThread_NewSystem([](ooThread* thread, void*) {
        pthread_getcpuclockid(pthread_self(), &sClock);
        ooJThread::LeaveMCCompletely(thread);
        sState = 1;
        while (sState == 1) ooJThread::PulseMC(thread);
        ooJThread::EnterMC(thread);
        sState = 3;
    }, nullptr, "poller", -1, 1);
    ASSERT_TRUE(Eventually([] { return sState.load() == 1; }));
    ooJThread::SuspendAll(false, false);
    SleepMs(20);
    struct timespec before, after;
    clock_gettime(sClock, &before);
    SleepMs(300);
    clock_gettime(sClock, &after);
    sState = 2;
    ooJThread::ResumeAll(false, false);
    long cpuMs = (after.tv_sec - before.tv_sec) * 1000 + (after.tv_nsec - before.tv_nsec) / 1000000;
    EXPECT_LT(cpuMs, 150) << "the poller burnt the processor while the world was stopped";
    EXPECT_TRUE(Eventually([] { return sState.load() == 3; }));
}

// An asynchronous exception posted to a polling thread is thrown at its next safe point,
// unless an interruption is pending (left for the next wait or sleep).
TEST_F(StopTheWorld, AsynchronousExceptionIsThrownAtTheNextPoll) {
    static std::atomic<int> sState{0};
    static ooObject* volatile sCaught;
    static ooThread* volatile sTarget;
    sState = 0;
    sCaught = nullptr;
    ooThread_NewSystem([](ooThread* thread, void*) {
        sTarget = thread;
        ooCatchHandler record;
        if (OO_TRY(record)) {
            sState = 1;
            for (;;) ooJThread::PulseMC(thread);
        }
        PopInterpreterTryFrame(&record);
        sCaught = static_cast<ooObject*>(record.fValue);
        sState = 2;
    }, nullptr, "async", -1, 1);
    ASSERT_TRUE(Eventually([] { return sState.load() == 1; }));
    ooObject* exception = reinterpret_cast<ooObject*>(0x1000);
    ooJThread::ThrowAsync(sTarget, exception);
    ASSERT_TRUE(Eventually([] { return sState.load() == 2; }));
    EXPECT_EQ(sCaught, exception);
}

// VM threads contending for one section (their waits release MustComplete and re-enter it
// with the section held) while the world is stopped and restarted again and again.
TEST_F(StopTheWorld, ContendedSectionStaysExactAcrossStops) {
    static ooCriticalSection sShared("Test::Shared");
    static long sTotal;
    static std::atomic<int> sFinished{0};
    sTotal = 0;
    sFinished = 0;
    const int kThreads = 6;
    const int kRounds = 3000;
    for (int t = 0; t < kThreads; t++) {
        ooThread_NewSystem([](ooThread* thread, void*) {
            for (int i = 0; i < kRounds; i++) {
                sShared.Enter();
                sShared.Enter();
                long seen = sTotal;
                if ((i & 31) == 0) ooJThread::PulseMC(thread);
                sTotal = seen + 1;
                sShared.Leave();
                sShared.Leave();
                ooJThread::PulseMC(thread);
            }
            sFinished++;
        }, nullptr, "contender", -1, 1);
    }
    while (sFinished.load() < kThreads) {
        ooJThread::SuspendAll(false, false);
        ooJThread::ResumeAll(false, false);
        SleepMs(1);
    }
    EXPECT_EQ(sTotal, static_cast<long>(kThreads) * kRounds);
    EXPECT_EQ(sShared.fLockCount, -1);
}

// A thread handed a section while it is suspended gives the section up until it is
// resumed, so the suspender can still take it.
TEST_F(StopTheWorld, SuspendedThreadGivesUpTheSectionItWasHanded) {
    static ooCriticalSection sSection("Test::Handed");
    static ooThread* volatile sTarget;
    static std::atomic<int> sState{0};
    sTarget = nullptr;
    sState = 0;
    sSection.Enter();
    ooThread_NewSystem([](ooThread* thread, void*) {
        sTarget = thread;
        sSection.Enter();  // blocks: the test thread owns it
        sState = 1;
        sSection.Leave();
    }, nullptr, "handed", -1, 1);
    ASSERT_TRUE(Eventually([] { return sTarget != nullptr && sTarget->fNeedCSec == &sSection; }));
    ooJThread::Suspend(sTarget);
    sSection.Leave();  // handed to the suspended thread, which must give it back
    EXPECT_TRUE(Eventually([] { return ooCriticalSection_TryEnter(&sSection); }));
    EXPECT_EQ(sState.load(), 0);
    sSection.Leave();
    ooJThread::Resume(sTarget);
    EXPECT_TRUE(Eventually([] { return sState.load() == 1; }));
}

// An asynchronous exception wakes a sleeping thread and is thrown in it.
TEST_F(StopTheWorld, AsynchronousExceptionEndsASleep) {
    static ooThread* volatile sTarget;
    static void* volatile sCaught;
    sTarget = nullptr;
    sCaught = nullptr;
    ooThread_NewSystem([](ooThread* thread, void*) {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            sTarget = thread;
            ooJThread::Sleep(thread, 600000, 0);
        }
        PopInterpreterTryFrame(&record);
        sCaught = record.fValue;
    }, nullptr, "sleeper", -1, 1);
    ASSERT_TRUE(Eventually([] { return sTarget != nullptr && sTarget->fStatus == kStatusSleeping; }));
    ooObject* exception = reinterpret_cast<ooObject*>(0x3000);
    ooJThread::ThrowAsync(sTarget, exception);
    EXPECT_TRUE(Eventually([] { return sCaught != nullptr; }));
    EXPECT_EQ(sCaught, exception);
}

TEST(MustComplete, DepthCountsAndUnknownThreadsDoNothing) {
    ooThread* self = ooThread_Current();
    ASSERT_NE(self, nullptr);
    int depth = self->fMCCounter;
    EXPECT_EQ(ooThread_EnterMC(), depth + 1);
    EXPECT_EQ(ooThread_EnterMC(), depth + 2);
    EXPECT_EQ(self->fMCLockData.fEnterCount, depth + 2);
    EXPECT_EQ(ooThread_LeaveMCCompletely(), depth + 2);
    EXPECT_EQ(self->fMCLockData.fOwningThread, 0u);
    EXPECT_NE(self->fMCSavedSP, 0u) << "saved for the conservative scan";
    ooThread_EnterMCMultiple(depth);
    EXPECT_EQ(self->fMCCounter, depth);
    EXPECT_EQ(ooThread_PulseMC(), depth > 0 ? 1 : 0);

    int results[5] = {-1, -1, -1, -1, -1};
    std::thread([&] {
        results[0] = ooThread_EnterMC();
        results[1] = ooThread_LeaveMC();
        results[2] = ooThread_LeaveMCCompletely();
        results[3] = ooThread_PulseMC();
        ooThread_EnterMCMultiple(3);
        results[4] = ooThread_Current() == nullptr ? 0 : 1;
    }).join();
    for (int r : results) EXPECT_EQ(r, 0);
}

}  // namespace
