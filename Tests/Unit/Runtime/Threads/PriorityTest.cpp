/*
 * Checks how VM priorities become nice values or real-time priorities, first in the tables and
 * formulas and then in what the kernel reports under /proc. The kernel tests run their body on a
 * new VM thread with a chosen policy, set each priority in turn and compare the thread record with
 * the kernel's view. Where the kernel refuses a setting, they skip. The scheduler switches and the
 * priority table are shared by the whole process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMainThread.h"
#include "Runtime/Threads/ooThreadPriority.h"
#include "../ThreadTestSupport.h"

namespace {

using namespace threadtest;

// What the kernel reports for a task: nice (field 19), rt_priority (40), policy (41).
struct KernelView {
    long nice = 0;
    long rtPriority = 0;
    long policy = 0;
};

// The path goes through /proc/self, so tid has to be a thread of this process.
KernelView ReadStat(int tid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", tid);
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    // The split starts after the last closing parenthesis, so the state letter comes first and
    // field n of the stat line is at index n - 3: nice at 16, rt_priority at 37, policy at 38.
    std::vector<std::string> fields;
    for (std::string f; rest >> f;) fields.push_back(f);
    KernelView view;
    // fields[0] is field 3 (state).
    view.nice = std::stol(fields[19 - 3]);
    view.rtPriority = std::stol(fields[40 - 3]);
    view.policy = std::stol(fields[41 - 3]);
    return view;
}

class Priorities : public ::testing::Test {
protected:
    void TearDown() override { ResetPrioritiesForTest(); }
};

TEST_F(Priorities, RealTimeFormulaCoversTheRange) {
    // For 1..99 the expected values equal min + priority * (max - min) / 13 in integer division:
    // priority 5 gives 1 + 490 / 13 = 1 + 37 = 38, and 13 reaches the top, 99.
    const struct {
        int priority, min, max, expected;
    } cases[] = {
        {0, 1, 99, 1}, {5, 1, 99, 38}, {10, 1, 99, 76}, {13, 1, 99, 99},
        {1, 1, 99, 8}, {12, 1, 99, 91},
        // Negative ranges count down from the top.
        {12, -20, -1, -20}, {0, -20, -1, -37},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RealTimePriorityFor(c.priority, c.min, c.max), c.expected)
            << c.priority << " in " << c.min << ".." << c.max;
    }
}

TEST_F(Priorities, InstalledAndFlattenedTables) {
    // From index 1 up, a higher priority means a lower nice value, from 10 down to -16. Index 0
    // stands outside that order with 0.
    const int32_t defaults[kPriorityCount] = {0, 10, 8, 4, 2, 0, -2, -4, -6, -8, -10, -12, -14, -16};
    for (int p = 0; p < kPriorityCount; p++) EXPECT_EQ(PriorityTableEntry(p), defaults[p]);
    ooThread_SetPriorityMapTable(nullptr);  // ignored
    EXPECT_EQ(PriorityTableEntry(10), -10);
    const int32_t custom[kPriorityCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    ooThread_SetPriorityMapTable(custom);
    EXPECT_EQ(PriorityTableEntry(13), 14);
    // Brings the defaults back first, so the zeros below can only come from the switch. The
    // variable can be unset right after the read because its effect is kept in the table.
    ResetPrioritiesForTest();
    setenv("VARNE_FLAT_PRIORITIES", "1", 1);
    ReadSchedulerSwitches();
    unsetenv("VARNE_FLAT_PRIORITIES");
    for (int p = 0; p < kPriorityCount; p++) EXPECT_EQ(PriorityTableEntry(p), 0) << p;
}

TEST_F(Priorities, EnvironmentChoosesThePolicy) {
    // The last row sets both variables and expects round robin to win.
    const struct {
        const char* rr;
        const char* fifo;
        int32_t policy;
        bool realTime;
    } cases[] = {
        {nullptr, nullptr, SCHED_OTHER, false},
        {"1", nullptr, SCHED_RR, true},
        {nullptr, "1", SCHED_FIFO, true},
        {"1", "1", SCHED_RR, true},
    };
    ooThread* self = ooThread_Current();
    for (const auto& c : cases) {
        // Without the reset, the choice made for one row could carry over into the next.
        ResetPrioritiesForTest();
        // A null entry removes the variable, so a value from the previous row or from the caller's
        // environment does not count.
        if (c.rr) setenv("VARNE_SCHED_RR", c.rr, 1); else unsetenv("VARNE_SCHED_RR");
        if (c.fifo) setenv("VARNE_SCHED_FIFO", c.fifo, 1); else unsetenv("VARNE_SCHED_FIFO");
        EXPECT_EQ(ChooseSchedulingPolicy(self), c.policy);
        EXPECT_EQ(RealTimeScheduling(), c.realTime);
    }
    unsetenv("VARNE_SCHED_RR");
    unsetenv("VARNE_SCHED_FIFO");
}

// Runs body on a VM thread created with the given policy and returns what it reported.
template <typename Body>
void OnThreadWithPolicy(int32_t policy, Body body) {
    // The new thread takes its policy from the main thread's record, so the wanted one is put
    // there just for the creation and the saved one is restored straight after.
    ooThread* main = MainThreadRecord();
    int32_t saved = main->fSchedPolicy;
    main->fSchedPolicy = policy;
    // The thread entry is a lambda without captures, so body and flag reach it through statics.
    // Each body type gets its own pair, and calls with the same type must not overlap.
    static Body* sBody;
    static volatile bool sDone;
    sBody = new Body(body);  // a thread that does not finish in time keeps its copy
    sDone = false;
    ooThread_New(nullptr, [](ooThread* thread) {
        (*sBody)(thread);
        // Set only after the body has returned, so the waiting test can delete the copy once it
        // sees the flag.
        sDone = true;
    }, -1);
    main->fSchedPolicy = saved;
    bool done = Eventually([] { return sDone; });
    EXPECT_TRUE(done);
    if (done) delete sBody;
}

TEST_F(Priorities, NiceValuesAsTheKernelSeesThem) {
    OnThreadWithPolicy(SCHED_OTHER, [](ooThread* thread) {
        for (int p = 0; p < kPriorityCount; p++) {
            SCOPED_TRACE(p);
            errno = 0;
            int32_t nice = PriorityTableEntry(p);
            ooJThread::SetPriority(thread, p);
            EXPECT_EQ(thread->fOSPriority, nice);
            KernelView view = ReadStat(thread->fPID);
            // Only negative values may be refused without failing the test. The skip returns from
            // the lambda, so the remaining priorities and the repeat check below are not run.
            if (nice < 0 && view.nice != nice) {
                GTEST_SKIP() << "the kernel refuses negative nice values here";
            }
            EXPECT_EQ(view.nice, nice);
            EXPECT_EQ(view.policy, SCHED_OTHER);
        }
        // The same priority again makes no system call: a value set behind its back stays.
        ooJThread::SetPriority(thread, 3);
        // Priority 3 maps to nice 4, so the 7 set here would be overwritten if the next call
        // reached the kernel.
        setpriority(PRIO_PROCESS, static_cast<id_t>(thread->fPID), 7);
        ooJThread::SetPriority(thread, 3);
        EXPECT_EQ(ReadStat(thread->fPID).nice, 7);
    });
}

TEST_F(Priorities, RealTimePrioritiesAsTheKernelSeesThem) {
    for (int32_t policy : {SCHED_RR, SCHED_FIFO}) {
        SCOPED_TRACE(policy);
        // Has to be on before the thread runs, so that SetPriority takes the real-time path; it is
        // switched off again after each policy.
        SetRealTimeScheduling(true);
        OnThreadWithPolicy(policy, [policy](ooThread* thread) {
            int min = sched_get_priority_min(policy);
            int max = sched_get_priority_max(policy);
            for (int p = 0; p < kPriorityCount; p++) {
                SCOPED_TRACE(p);
                ooJThread::SetPriority(thread, p);
                // The formula has its own test above, so what matters here is that its result
                // reaches both the record and the kernel.
                int expected = RealTimePriorityFor(p, min, max);
                EXPECT_EQ(thread->fOSPriority, expected);
                KernelView view = ReadStat(thread->fPID);
                if (view.policy != policy) {
                    GTEST_SKIP() << "the kernel refuses real-time scheduling here";
                }
                EXPECT_EQ(view.rtPriority, expected);
            }
            // Back to normal scheduling before the thread ends.
            struct sched_param parameter = {};
            pthread_setschedparam(pthread_self(), SCHED_OTHER, &parameter);
        });
        SetRealTimeScheduling(false);
    }
}

TEST_F(Priorities, TraceLinesOfSetPriority) {
    SetSchedulerTrace(true);
    testing::internal::CaptureStdout();
    OnThreadWithPolicy(SCHED_OTHER, [](ooThread* thread) {
        // Priority 4 maps to nice 2; a stored -1 differs from it, so the call is not dropped as a
        // repeat and the trace lines appear.
        thread->fOSPriority = -1;
        ooJThread::SetPriority(thread, 4);
    });
    // The thread has finished by now, so its output is complete.
    std::string out = testing::internal::GetCapturedStdout();
    SetSchedulerTrace(false);
    EXPECT_NE(out.find("[orvodbg] SetPriority(0), sched_get_priority_max(0).\n"), std::string::npos) << out;
    // The thread's ID stands between this part and the next and is not known here, so the line is
    // checked in two pieces. The second holds the nice value 2 and the result 0 of a successful
    // call.
    EXPECT_NE(out.find("setpriority(PRIO_PROCESS, "), std::string::npos) << out;
    EXPECT_NE(out.find(", 2) = 0.\n"), std::string::npos) << out;
}

}  // namespace
