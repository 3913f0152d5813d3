/*
 * Exercises the VM's recursive lock through its counters, its semaphore and the global list of
 * sections. The lock count is -1 when free and goes up by one for each enter, by the owner or by a
 * waiter, while the enter count is the owner's depth alone. The tests use this to see when a
 * second thread is blocked: they poll the lock count, then leave the section and join the thread.
 * Further cases cover list links, use after release, a section that was never initialised, and
 * thread IDs, which serve as owner marks.
 */
#include "Runtime/Threads/ooCriticalSection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Threads/ooCriticalSectionList.h"
#include "Runtime/Threads/ooThread.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls until the condition holds; generous, since everything may run under emulation.
template <typename Condition>
bool Eventually(Condition condition, int seconds = 60) {
    // The condition is tested before the deadline, so one that already holds returns at once
    // without a sleep.
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Stays -1 if the semaphore cannot be read, so a failed read is not taken for a count of zero.
int SemaphoreValue(ooCriticalSectionMD* cs) {
    int value = -1;
    sem_getvalue(cs->fSemaphore, &value);
    return value;
}

// Compares addresses only and never looks into cs, so it can be asked about a released section as
// well.
bool Listed(ooCriticalSectionMD* cs) {
    for (ooCriticalSectionMD* p = CriticalSectionListHead(); p != nullptr; p = p->fNext) {
        if (p == cs) return true;
    }
    return false;
}

// A lockCount of 0 means one holder at depth one and nobody waiting. Without waiters it equals
// enterCount - 1.
struct Expected {
    int32_t lockCount;
    int32_t enterCount;
    bool owned;
};

class CriticalSection : public ::testing::Test {
protected:
    ooCriticalSection fSection{"Test::Section"};

    // The owner is compared with the calling thread's ID, so owned means held by the thread that
    // makes the check.
    void ExpectState(const Expected& e, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(fSection.fLockCount, e.lockCount);
        EXPECT_EQ(fSection.fEnterCount, e.enterCount);
        EXPECT_EQ(fSection.fOwningThread, e.owned ? ooThread_LinuxID() : 0u);
    }
};

TEST_F(CriticalSection, InitialisedSectionIsFreeNamedAndListed) {
    ExpectState({-1, 0, false}, "init");
    EXPECT_STREQ(fSection.fName, "Test::Section");
    // The pointer aims at storage inside the section itself, so a section must stay at its address
    // while it is in use.
    EXPECT_EQ(fSection.fSemaphore, &fSection.fSemaphoreData);
    EXPECT_TRUE(Listed(&fSection));
}

TEST_F(CriticalSection, RecursiveEnterAndLeaveCountWithoutPosting) {
    const struct {
        bool enter;
        Expected after;
    } steps[] = {
        {true, {0, 1, true}},
        {true, {1, 2, true}},
        {true, {2, 3, true}},
        {false, {1, 2, true}},
        {false, {0, 1, true}},
        {false, {-1, 0, false}},
    };
    // Numbers the steps from 0 in failure messages. Three enters take the pair from -1, 0 to 2, 3,
    // and three leaves take it back; the owner is cleared only by the last.
    int index = 0;
    for (const auto& step : steps) {
        if (step.enter) {
            fSection.Enter();
        } else {
            fSection.Leave();
        }
        ExpectState(step.after, ("step " + std::to_string(index++)).c_str());
    }
    EXPECT_EQ(SemaphoreValue(&fSection), 0) << "no post without a waiter";
}

TEST_F(CriticalSection, EnterRecordsTheCallerAndEnterExTheGivenAddress) {
    ooCriticalSection_Enter(&fSection);
    EXPECT_NE(fSection.fRetAddr, 0u);
    EXPECT_NE(fSection.fRetAddr, kRetAddrFromJava);
    ooCriticalSection_Enter(&fSection);  // a nested enter keeps the outermost address
    uint32_t outer = fSection.fRetAddr;
    // At this depth the given address is dropped. After the three leaves below the same call is an
    // outermost enter, and then 0x1234 is stored.
    ooCriticalSection_EnterEx(&fSection, 0x1234);
    EXPECT_EQ(fSection.fRetAddr, outer);
    ooCriticalSection_Leave(&fSection);
    ooCriticalSection_Leave(&fSection);
    ooCriticalSection_Leave(&fSection);
    ooCriticalSection_EnterEx(&fSection, 0x1234);
    EXPECT_EQ(fSection.fRetAddr, 0x1234u);
    ooCriticalSection_Leave(&fSection);
}

// The owner holds the section once; a second thread blocks, counted in the contention word.
TEST_F(CriticalSection, LeaveHandsTheSectionToTheWaiter) {
    fSection.Enter();
    std::atomic<bool> acquired{false};
    std::atomic<uint32_t> waiterId{0};
    Expected inWaiter{};
    std::thread waiter([&] {
        waiterId = ooThread_LinuxID();
        fSection.Enter();
        // Read while the waiter holds the section. The test looks at this plain struct only after
        // the join, so it needs no lock of its own.
        inWaiter = {fSection.fLockCount, fSection.fEnterCount, true};
        acquired = true;
        fSection.Leave();
    });
    // Not ASSERT: the waiter uses this frame, and the section must be left before it is joined.
    EXPECT_TRUE(Eventually([&] { return fSection.fLockCount == 1; }));
    // The count went from 0 to 1 when the waiter came in, yet the owner has not left, so the
    // waiter must still be blocked.
    EXPECT_FALSE(acquired.load());
    fSection.Leave();
    waiter.join();
    EXPECT_TRUE(acquired.load());
    // The owner's leave took the count from 1 to 0, and what remains is the waiter's own enter.
    EXPECT_EQ(inWaiter.lockCount, 0);
    EXPECT_EQ(inWaiter.enterCount, 1);
    EXPECT_NE(waiterId.load(), ooThread_LinuxID());
    ExpectState({-1, 0, false}, "after both left");
    // Leaving does not clear the recorded address, so a free section still shows who entered last.
    EXPECT_EQ(fSection.fRetAddr != 0, true);
    EXPECT_EQ(SemaphoreValue(&fSection), 0) << "the one post was taken by the waiter";
}

TEST_F(CriticalSection, RecursiveLeaveNeverPostsEvenWithWaiters) {
    // Two enters bring the lock count to 1, and the waiter's makes it 2.
    fSection.Enter();
    fSection.Enter();
    std::thread waiter([&] {
        fSection.Enter();
        fSection.Leave();
    });
    EXPECT_TRUE(Eventually([&] { return fSection.fLockCount == 2; }));  // the waiter is joined below
    fSection.Leave();  // depth 2 -> 1
    EXPECT_EQ(SemaphoreValue(&fSection), 0);
    // The nested leave took off only its own enter; the 1 that is left covers the owner's last
    // level (0) plus the waiter.
    EXPECT_EQ(fSection.fLockCount, 1);
    EXPECT_EQ(fSection.fOwningThread, ooThread_LinuxID());
    // This leave reaches depth zero and wakes the waiter, without which the join would hang.
    fSection.Leave();
    waiter.join();
    ExpectState({-1, 0, false}, "after both left");
}

// Many threads incrementing one counter under nested enters: any lost exclusion or
// broken hand-over shows as a wrong total or a hang.
TEST(CriticalSectionStress, RecursiveEntersFromManyThreadsGiveAnExactTotal) {
    const int kThreads = 8;
    const int kRounds = 4000;
    const int kDepth = 3;
    ooCriticalSection section("Test::Stress");
    long total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; i++) {
                for (int d = 0; d < kDepth; d++) section.Enter();
                // The increment is split into a read and a write, so a second thread let in
                // between them would make one update vanish. The yield in every 64th round, 63
                // times per thread, widens that gap. With exclusion intact the total is 8 * 4000 =
                // 32000.
                long seen = total;
                if ((i & 63) == 0) ooCriticalSection_Yield();
                total = seen + 1;
                for (int d = 0; d < kDepth; d++) section.Leave();
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(total, static_cast<long>(kThreads) * kRounds);
    EXPECT_EQ(section.fLockCount, -1);
    EXPECT_EQ(section.fEnterCount, 0);
    EXPECT_EQ(section.fOwningThread, 0u);
}

TEST(CriticalSectionList, InitAppendsAndReleaseUnlinksInAnyOrder) {
    // These live in the test's frame while the list holds their addresses, so all three have to be
    // released before it returns. No check is made on a.fPrev, as other sections of the process
    // may be listed before it.
    ooCriticalSectionMD a, b, c;
    ooCriticalSection_Init(&a, "a");
    ooCriticalSection_Init(&b, "b");
    ooCriticalSection_Init(&c, "c");
    EXPECT_EQ(a.fNext, &b);
    EXPECT_EQ(b.fPrev, &a);
    EXPECT_EQ(b.fNext, &c);
    EXPECT_EQ(c.fNext, nullptr);
    // Unlinking the middle one must join its neighbours in both directions, which the next two
    // checks confirm.
    EXPECT_EQ(ooCriticalSection_Release(&b), 0);  // middle
    EXPECT_EQ(a.fNext, &c);
    EXPECT_EQ(c.fPrev, &a);
    EXPECT_FALSE(Listed(&b));
    EXPECT_EQ(ooCriticalSection_Release(&c), 0);  // tail
    EXPECT_EQ(a.fNext, nullptr);
    EXPECT_EQ(ooCriticalSection_Release(&a), 0);
    EXPECT_FALSE(Listed(&a));
    EXPECT_FALSE(Listed(&c));
    EXPECT_EQ(ooCriticalSection_Release(&a), 0) << "a second release is harmless";
}

// A released section is off the list but keeps a working semaphore: contention on it
// still hands over.
TEST(CriticalSectionList, ReleasedSectionStillWorks) {
    ooCriticalSectionMD cs;
    ooCriticalSection_Init(&cs, "released");
    ooCriticalSection_Release(&cs);
    EXPECT_FALSE(Listed(&cs));
    ooCriticalSection_Enter(&cs);
    std::thread waiter([&] {
        ooCriticalSection_Enter(&cs);
        ooCriticalSection_Leave(&cs);
    });
    EXPECT_TRUE(Eventually([&] { return cs.fLockCount == 1; }));  // the waiter is joined below
    ooCriticalSection_Leave(&cs);
    waiter.join();
    EXPECT_EQ(cs.fLockCount, -1);
    // Release left the semaphore alive, so it is destroyed by hand, after the join, when no thread
    // can be waiting on it.
    sem_destroy(cs.fSemaphore);
}

// A zero-filled section was never initialised: the first contention reports it and ends
// the process with status 1.
TEST(CriticalSectionDeathTest, ZeroFilledSectionIsReportedAsBad) {
    GTEST_FLAG_SET(death_test_style, "fast");  // forked: the address stays the same
    static ooCriticalSectionMD zeroed;
    // A lock count of 0 reads as held, since free is -1, so even the first enter goes the
    // contended way and meets the bad section.
    std::memset(&zeroed, 0, sizeof zeroed);
    char expected[256];
    // The text is used as a regular expression, hence the escaped brackets. The address is cut to
    // its low 32 bits, as in the report.
    std::snprintf(expected, sizeof expected,
                  "===================================================\n"
                  "BAD CriticalSection: 0x%08X \\[1\\]\n"
                  "===================================================\n",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&zeroed)));
    EXPECT_EXIT(
        {
            dup2(2, 1);  // the report goes to standard output; the checker reads stderr
            ooCriticalSection_Enter(&zeroed);
        },
        ::testing::ExitedWithCode(1), expected);
}

TEST(CriticalSectionYield, SleepsBriefly) { EXPECT_EQ(ooCriticalSection_Yield(), 0); }

TEST(ThreadIdentity, DiffersBetweenThreadsAndIsStableWithinOne) {
    uint32_t mine = ooThread_LinuxID();
    // Zero is the owner mark of a free section, so no thread may have it as its ID.
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(ooThread_LinuxID(), mine);
    uint32_t other = 0;
    std::thread([&] { other = ooThread_LinuxID(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
}

}  // namespace
