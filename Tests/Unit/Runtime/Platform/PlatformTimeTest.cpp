// The clocks. The real system clock is never set: setting goes through the board hook,
// or through a clock setter that refuses.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Runtime/Platform/ooPlatformTime.h"
#include "../SignalTestSupport.h"
#include "varne.h"

namespace {

int64_t sBoardTime;
int64_t sBoardSetTo;
void BoardGet(BSP*, int64_t* result) { *result = sBoardTime; }
void BoardSet(BSP*, int64_t ms) { sBoardSetTo = ms; }

int RefuseToSetClock(const struct timeval*) {
    errno = EPERM;
    return -1;
}

int64_t SystemMillis() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

class PlatformTime : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&fBSP, 0, sizeof fBSP);
        fBSP.version = VARNE_BSP_VERSION;
        SetSystemClockSetter(RefuseToSetClock);
    }
    void TearDown() override {
        // Setting through a hook clears the offset a refused setting left.
        BSP reset;
        std::memset(&reset, 0, sizeof reset);
        reset.SetTimeMillis = BoardSet;
        VarneSetBSP(&reset);
        SetCurrentTimeMillis(0);
        VarneSetBSP(nullptr);
        SetSystemClockSetter(nullptr);
        EXPECT_LT(std::llabs(PlatformCurrentTimeMillis() - SystemMillis()), 60000);
    }
    BSP fBSP;
};

TEST_F(PlatformTime, BoardHooksReplaceTheClock) {
    fBSP.GetTimeMillis = BoardGet;
    fBSP.SetTimeMillis = BoardSet;
    VarneSetBSP(&fBSP);
    sBoardTime = 0x0000012300000456LL;
    EXPECT_EQ(PlatformCurrentTimeMillis(), 0x0000012300000456LL);
    EXPECT_EQ(VarneCurrentTimeMillis(), 0x0000012300000456LL);
    SetCurrentTimeMillis(-5);
    EXPECT_EQ(sBoardSetTo, -5);
    EXPECT_EQ(PlatformCurrentTimeMillis(), 0x0000012300000456LL);  // the hook's value as is
}

TEST_F(PlatformTime, RefusedSettingBecomesAnOffset) {
    const int64_t kMinute = 60 * 1000;
    int64_t target = SystemMillis() + 10 * 24 * 60 * kMinute;  // ten days ahead
    SetCurrentTimeMillis(target);
    int64_t now = PlatformCurrentTimeMillis();
    EXPECT_GE(now, target);
    EXPECT_LT(now, target + kMinute);
    // A second setting starts again from the system's time, not from the old offset.
    int64_t past = SystemMillis() - 3 * kMinute;
    SetCurrentTimeMillis(past);
    now = PlatformCurrentTimeMillis();
    EXPECT_GE(now, past);
    EXPECT_LT(now, past + kMinute);
}

TEST_F(PlatformTime, NanoTimeIsMonotonicAndUnaffectedBySetting) {
    int64_t before = PlatformNanoTime();
    SetCurrentTimeMillis(SystemMillis() - 1000LL * 3600 * 24 * 365);  // a year back
    int64_t after = PlatformNanoTime();
    EXPECT_GE(after, before);
    EXPECT_LT(after - before, 60LL * 1000000000);
    for (int i = 0; i < 1000; i++) {
        int64_t next = PlatformNanoTime();
        EXPECT_GE(next, after);
        after = next;
    }
}

TEST_F(PlatformTime, ProcessCpuTimeGrowsWithWork) {
    int64_t start = GetProcessCpuTimeNanos();
    EXPECT_GE(start, 0);
    volatile double sink = 0;
    int64_t now = start;
    // Busy until the user time moves (its granularity is the scheduler tick).
    for (long long i = 0; now == start && i < 4000000000LL; i++) {
        sink = sink + 1.0;
        if ((i & 0xFFFFF) == 0) now = GetProcessCpuTimeNanos();
    }
    EXPECT_GT(now, start);
}

std::atomic<int> sSignalsCaught{0};
void CountSignal(int) { sSignalsCaught++; }

// A signal that arrives during the sleep does not end it early. Signals keep coming from
// another thread; a sleep that none of them happened to reach proves nothing, so it is
// repeated until one was reached.
TEST(PlatformSleep, ASignalDoesNotCutTheSleepShort) {
    ooTest::ScopedSignalHandler handler(SIGUSR2, CountSignal);  // nanosleep returns EINTR
    ooTest::RepeatedSignaller signaller(pthread_self(), SIGUSR2);  // joined on every path
    ASSERT_TRUE(signaller.Started());
    bool reached = false;
    for (int attempt = 0; attempt < 50 && !reached; attempt++) {
        int caught = sSignalsCaught.load();
        int64_t start = PlatformNanoTime();
        PlatformSleepMillis(200);
        int64_t slept = PlatformNanoTime() - start;
        reached = sSignalsCaught.load() > caught;
        EXPECT_GE(slept, 200 * 1000000LL) << "attempt " << attempt;
    }
    signaller.Stop();
    EXPECT_TRUE(reached) << "no signal arrived during a sleep";
}

}  // namespace
