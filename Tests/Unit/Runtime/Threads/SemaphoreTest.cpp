/*
 * Checks the counting semaphore, the mutex wrapper and two word-level helpers through their
 * results and their public fields. The semaphore cases first settle waits on a single thread, then
 * let a second thread block until it is signalled, and finally repeat time-outs to see that the
 * count holds. Each test builds its own objects, so the tests share no state and can run in any
 * order.
 */
#include "Runtime/Threads/ooSemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/Utilities/ooAtomic.h"

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// One row: the semaphore's starting count and maximum, the wait in milliseconds (0 waits without a
// limit), and the expected result and remaining count.
struct WaitCase {
    const char* name;
    int32_t count;
    int32_t maximum;
    uint32_t ms;
    int result;
    int32_t countAfter;
};

// Waits that decide without another thread: a unit is there, or the time runs out.
TEST(Semaphore, WaitResultsAndCounts) {
    const WaitCase cases[] = {
        {"untimed with a unit", 1, 1, 0, 0, 0},
        {"timed with a unit", 1, 1, 50, 0, 0},
        {"timed, nobody signals", 0, 1, 50, kSemaphoreTimedOut, 0},
        {"timed, maximum 0", 0, 0, 20, kSemaphoreTimedOut, 0},
        {"timed, two units of three", 2, 3, 10, 0, 1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ooSemaphore sem(c.count, c.maximum);
        Clock::time_point start = Clock::now();
        EXPECT_EQ(sem.Wait(c.ms), c.result);
        EXPECT_EQ(sem.fCount, c.countAfter);
        if (c.result == kSemaphoreTimedOut) {
            // The elapsed time is cut to whole milliseconds, so a wait that ends even slightly
            // early fails: 49.9 ms counts as 49, below 50.
            EXPECT_GE(ElapsedMs(start), static_cast<long>(c.ms));
        }
    }
}

TEST(Semaphore, SignalsNeverRaiseTheCountAboveTheMaximum) {
    ooSemaphore sem(0, 1);
    EXPECT_EQ(sem.Signal(), 0);
    // The count is already at its maximum of 1, so this signal still returns 0 but adds no unit;
    // the second wait below therefore times out.
    EXPECT_EQ(sem.Signal(), 0);
    EXPECT_EQ(sem.fCount, 1);
    EXPECT_EQ(sem.Wait(0), 0);
    EXPECT_EQ(sem.fCount, 0);
    EXPECT_EQ(sem.Wait(10), kSemaphoreTimedOut);
    EXPECT_EQ(sem.fCount, 0);
}

// A signal from another thread ends both an untimed and a long timed wait with 0.
TEST(Semaphore, SignalFromAnotherThreadEndsTheWait) {
    for (uint32_t ms : {0u, 600000u}) {
        SCOPED_TRACE(ms);
        ooSemaphore sem(0, 1);
        // Starts at -1 so that a result never stored cannot pass for 0.
        std::atomic<int> result{-1};
        std::thread waiter([&] { result = sem.Wait(ms); });
        // Gives the waiter time to block. If it starts late, the signal leaves a unit behind and
        // the wait still returns 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sem.Signal();
        waiter.join();
        EXPECT_EQ(result.load(), 0);
        EXPECT_EQ(sem.fCount, 0);
    }
}

// Repeated time-outs never drift the count, whatever the maximum.
TEST(Semaphore, RepeatedTimeOutsLeaveTheCountAlone) {
    for (int32_t maximum : {0, 1, 5}) {
        ooSemaphore sem(0, maximum);
        for (int i = 0; i < 5; i++) EXPECT_EQ(sem.Wait(1), kSemaphoreTimedOut);
        EXPECT_EQ(sem.fCount, 0) << "maximum " << maximum;
    }
}

TEST(Mutex, LocksAndUnlocks) {
    ooMutex mutex;
    mutex.Lock();
    EXPECT_EQ(pthread_mutex_trylock(&mutex.fMutex), EBUSY);
    mutex.Unlock();
    // A successful trylock takes the mutex, hence the second Unlock.
    EXPECT_EQ(pthread_mutex_trylock(&mutex.fMutex), 0);
    mutex.Unlock();
}

TEST(AtomicWords, AtomicOrSetsBitsFromManyThreads) {
    volatile uint32_t word = 0;
    std::thread threads[8];
    for (int t = 0; t < 8; t++) {
        threads[t] = std::thread([&word, t] {
            // Each thread owns four bits, thread 2 bits 8 to 11, so one lost update leaves a zero
            // in the final word.
            for (int i = 0; i < 4; i++) AtomicOr(&word, 1u << (t * 4 + i));
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(word, 0xFFFFFFFFu);
}

TEST(AtomicWords, DoubleIsNaN) {
    const struct {
        uint32_t low, high;
        int nan;
    } cases[] = {
        {0, 0x7FF80000u, 1},           // quiet NaN
        {1, 0x7FF00000u, 1},           // signalling NaN, fraction only in the low word
        {0, 0xFFF00001u, 1},           // negative NaN
        {0, 0x7FF00000u, 0},           // +infinity
        {0, 0xFFF00000u, 0},           // -infinity
        {0, 0x3FF00000u, 0},           // 1.0
        {0xFFFFFFFFu, 0x7FEFFFFFu, 0}, // largest finite
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleIsNaN(c.low, c.high), c.nan) << std::hex << c.high << ":" << c.low;
    }
}

}  // namespace
