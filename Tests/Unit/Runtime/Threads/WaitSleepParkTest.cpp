/*
 * Exercises timed waits, sleeps, parks and yields on the main thread's own record, while helper
 * threads send wake-ups, unparks and interruptions after a short delay. The tests share that
 * record, so the fixture clears leftover signals first and afterwards checks that state, status
 * and MustComplete depth are back. Time-outs are passed as a low and a high 32-bit half of a
 * millisecond count. WaitTimed answers 1 when the time ran out and 0 when a wake-up or a pending
 * exception ended the wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "Execution/Errors/ooCatchHandler.h"
#include "../../TryFrameSupport.h"
#include "Runtime/Threads/ooJThread.h"
#include "../ThreadTestSupport.h"

namespace {

using namespace threadtest;

// No object lies at this address; the tests only set and compare it, so code that passes it on
// must not read through it.
ooObject* const kPending = reinterpret_cast<ooObject*>(0x2000);

// The test's main thread is a VM thread without a Java object; each test leaves its record
// as it found it.
class Waiting : public ::testing::Test {
protected:
    void SetUp() override {
        fSelf = ooThread_Current();
        ASSERT_NE(fSelf, nullptr);
        // Takes wake-ups left by earlier code until none remain; a leftover one could end the
        // first timed wait early with 0.
        while (ooSemaphore_TryTake(&fSelf->fWakeupSemaphore)) {
        }
        fSelf->fThreadDeathException = nullptr;
        fSelf->fInterrupted = 0;
        fSelf->fParkPermit = 0;
        fDepth = fSelf->fMCCounter;
    }
    void TearDown() override {
        EXPECT_EQ(fSelf->fMCCounter, fDepth) << "MustComplete depth restored";
        EXPECT_EQ(fSelf->fState, kThreadRunnable);
        EXPECT_EQ(fSelf->fStatus, kStatusRunning);
        // Cleared after the checks as well, so that a pending exception cannot reach a later test.
        fSelf->fThreadDeathException = nullptr;
        fSelf->fInterrupted = 0;
    }

    // Wakes the main thread's record from another thread after a delay.
    std::thread WakeLater(int ms) {
        ooThread* self = fSelf;
        // The caller must join the returned thread, since destroying a joinable std::thread ends
        // the program.
        return std::thread([self, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ooJThread::Wakeup(self);
        });
    }

    ooThread* fSelf = nullptr;
    int fDepth = 0;
};

TEST_F(Waiting, TimedWaitRunsOutAndCounts) {
    int64_t count = fSelf->fWaitCount;
    Clock::time_point start = Clock::now();
    EXPECT_EQ(ooJThread::WaitTimed(fSelf, 50, 0), 1);
    EXPECT_GE(ElapsedMs(start), 50);
    EXPECT_EQ(fSelf->fWaitCount, count + 1);
    EXPECT_GE(fSelf->fWaitTime, 0);
    EXPECT_EQ(fSelf->fWaitStart, 0);
    EXPECT_EQ(fSelf->fInWait, 0);
}

TEST_F(Waiting, WakeupBeforeTheWaitIsNotLost) {
    ooJThread::Wakeup(fSelf);
    ooJThread::Wakeup(fSelf);  // several wake-ups consume into one
    // The answer 0 shows that the stored wake-up was taken. The next wait runs out with 1, so the
    // first one used up both wake-ups.
    EXPECT_EQ(ooJThread::WaitTimed(fSelf, 0, 0), 0);
    EXPECT_EQ(ooJThread::WaitTimed(fSelf, 20, 0), 1);
}

TEST_F(Waiting, PendingInterruptionEndsTheWaitAtOnce) {
    fSelf->fThreadDeathException = kPending;
    EXPECT_EQ(ooJThread::WaitTimed(fSelf, 0, 0), 0);
    EXPECT_EQ(fSelf->fThreadDeathException, kPending) << "left for the monitor code to throw";
}

// Long time-outs (2^32 ms and more, and the largest) still wait until woken.
TEST_F(Waiting, HugeTimeOutsWaitUntilWoken) {
    // The value is high * 2^32 + low. {0, 1} looks like zero if the high half is dropped,
    // {0xFFFFFFFF, 0} looks like -1 in a signed 32-bit variable, and the largest, 2^63 - 1,
    // overflows if a current time is simply added to it.
    const struct {
        uint32_t low;
        int32_t high;
    } cases[] = {{0, 1}, {0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0x7FFFFFFF}, {1000000, 0}};
    for (const auto& c : cases) {
        std::thread waker = WakeLater(30);
        Clock::time_point start = Clock::now();
        EXPECT_EQ(ooJThread::WaitTimed(fSelf, c.low, c.high), 0);
        // Less than the waker's 30 ms, because its delay may begin before the start time is read.
        EXPECT_GE(ElapsedMs(start), 25);
        waker.join();
    }
}

TEST_F(Waiting, SleepZeroIsASafePointOnly) {
    Clock::time_point start = Clock::now();
    ooJThread::Sleep(fSelf, 0, 0);
    EXPECT_LT(ElapsedMs(start), 10000);
}

TEST_F(Waiting, SleepLastsItsTime) {
    Clock::time_point start = Clock::now();
    std::thread waker = WakeLater(10);  // a stray wake-up does not cut the sleep short
    ooJThread::Sleep(fSelf, 80, 0);
    waker.join();
    EXPECT_GE(ElapsedMs(start), 80);
}

TEST_F(Waiting, NegativeTimeOutsAreRefused) {
    // Both halves together are -1. The park below passes 5 - 2^32, where only the high half shows
    // the sign.
    Thrown sleep = CatchThrow([&] { ooJThread::Sleep(fSelf, 0xFFFFFFFFu, -1); });
    ASSERT_NE(sleep.fTag, nullptr);
    // For these exceptions the thrown value is the class name as text, while a pending exception
    // is delivered as the object itself.
    EXPECT_STREQ(static_cast<const char*>(sleep.fValue), "java/lang/IllegalArgumentException");
    Thrown park = CatchThrow([&] { ooJThread::Park(fSelf, 5, -1); });
    ASSERT_NE(park.fTag, nullptr);
    EXPECT_STREQ(static_cast<const char*>(park.fValue), "java/lang/IllegalArgumentException");
}

TEST_F(Waiting, InterruptedSleepThrowsThePendingException) {
    ooThread* self = fSelf;
    std::thread interrupter([self] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The wake-up comes last, so that both fields are already set when the sleeper looks at
        // them. Without it the sleep would go on for about 49 days.
        self->fInterrupted = 1;
        self->fThreadDeathException = kPending;
        ooJThread::Wakeup(self);
    });
    Thrown thrown = CatchThrow([&] { ooJThread::Sleep(fSelf, 0, 1); });  // 2^32 ms
    interrupter.join();
    EXPECT_STREQ(thrown.fTag, kThrowTagObject);
    EXPECT_EQ(thrown.fValue, kPending);
    // The sleep takes the exception out of the record when it throws it, unlike WaitTimed, which
    // leaves it there.
    EXPECT_EQ(fSelf->fThreadDeathException, nullptr);
}

TEST_F(Waiting, UnparkBeforeParkReturnsAtOnceOnlyOnce) {
    ooJThread::Unpark(fSelf);
    EXPECT_EQ(fSelf->fParkPermit, 1);
    // Uses up the stored permit instead of blocking, so the timed park below has none left and
    // must run its full 50 ms.
    EXPECT_EQ(ooJThread::Park(fSelf, 0, 0), nullptr);
    EXPECT_EQ(fSelf->fParkPermit, 0);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(ooJThread::Park(fSelf, 50, 0), nullptr);
    EXPECT_GE(ElapsedMs(start), 50) << "the second park blocks";
}

TEST_F(Waiting, UnparkFromAnotherThreadEndsThePark) {
    ooThread* self = fSelf;
    std::thread unparker([self] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ooJThread::Unpark(self);
    });
    // The result is the same if the unpark comes first: the permit is then stored, and the park
    // takes it.
    EXPECT_EQ(ooJThread::Park(fSelf, 0, 0), nullptr);
    unparker.join();
    EXPECT_EQ(fSelf->fParkPermit, 0);
}

// An interruption ends a park and is cleared from the pending word (the interrupted flag
// stays); an asynchronous exception is never dropped by a park.
TEST_F(Waiting, ParkClearsOnlyAnInterruption) {
    fSelf->fInterrupted = 1;
    fSelf->fThreadDeathException = kPending;
    EXPECT_EQ(ooJThread::Park(fSelf, 0, 0), nullptr);
    EXPECT_EQ(fSelf->fThreadDeathException, nullptr);
    EXPECT_EQ(fSelf->fInterrupted, 1);

    // The pending value is the same as before; only the interrupted flag differs, and it alone
    // decides whether the park clears the exception.
    fSelf->fInterrupted = 0;
    fSelf->fThreadDeathException = kPending;
    EXPECT_EQ(ooJThread::Park(fSelf, 0, 0), nullptr);
    EXPECT_EQ(fSelf->fThreadDeathException, kPending) << "ThreadDeath stays pending";
}

TEST_F(Waiting, SleepAndParkActOnlyOnTheCallersRecord) {
    ooThread other;
    std::memset(&other, 0, sizeof other);
    Clock::time_point start = Clock::now();
    // Each call asks for 100 seconds, so finishing both in under 50 shows that neither blocked.
    // The untouched status shows that the foreign record was not marked as waiting.
    ooJThread::Sleep(&other, 100000, 0);
    EXPECT_EQ(ooJThread::Park(&other, 100000, 0), nullptr);
    EXPECT_LT(ElapsedMs(start), 50000);
    EXPECT_EQ(other.fStatus, 0);
}

TEST(Yield, ReturnsWithTheDepthRestored) {
    ooThread* self = ooThread_Current();
    int depth = self->fMCCounter;
    // Repeated so that a depth change in only some of the calls would also show.
    for (int i = 0; i < 250; i++) ooThread_Yield();
    EXPECT_EQ(self->fMCCounter, depth);
}

}  // namespace
