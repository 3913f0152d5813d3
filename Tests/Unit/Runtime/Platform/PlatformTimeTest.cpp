// The clocks. The real system clock is never set: setting goes through the board hook,
// or through a clock setter that refuses.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "Runtime/Platform/ooPlatformTime.h"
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

void IgnoreSignal(int) {}

// A signal that arrives during the sleep does not end it early.
TEST(PlatformSleep, ASignalDoesNotCutTheSleepShort) {
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = IgnoreSignal;  // no SA_RESTART: nanosleep is interrupted
    sigaction(SIGUSR2, &action, &previous);
    pthread_t sleeper = pthread_self();
    int64_t start = PlatformNanoTime();
    std::thread signaller([sleeper] {
        struct timespec pause = {0, 20 * 1000000L};
        nanosleep(&pause, nullptr);
        pthread_kill(sleeper, SIGUSR2);
    });
    PlatformSleepMillis(200);
    int64_t slept = PlatformNanoTime() - start;
    signaller.join();
    sigaction(SIGUSR2, &previous, nullptr);
    EXPECT_GE(slept, 200 * 1000000LL);
}

}  // namespace
