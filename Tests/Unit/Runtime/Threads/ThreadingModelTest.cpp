#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdlib>

#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadingModel.h"

namespace {

// The decision is made once per process, so each case runs in a forked child that sets
// VARNE_THREADING, decides again and exits 0 when the pthread_self model was chosen.
void DecideUnder(const char* value) {
    dup2(2, 1);  // the decision's messages go to standard output; the checker reads stderr
    if (value != nullptr) {
        setenv("VARNE_THREADING", value, 1);
    } else {
        unsetenv("VARNE_THREADING");
    }
    ResetThreadingModelForTest();
    uint32_t id = ooThread_LinuxID();
    bool pthreadModel = CurrentThreadingModel() == kModelPThreadSelf &&
                        id == static_cast<uint32_t>(pthread_self());
    std::fflush(nullptr);
    std::_Exit(pthreadModel ? 0 : 2);
}

class ThreadingModelDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(ThreadingModelDeathTest, ProbeChoosesPThreadSelfUnderSharedProcess) {
    EXPECT_EXIT(DecideUnder(nullptr), ::testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(DecideUnder("NPTL"), ::testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(DecideUnder("nptl"), ::testing::ExitedWithCode(0), "^$") << "exact values only";
}

// Under a shared process every thread has the same GS selector, and small stacks share a
// 1 MB region: both forced models would confuse lock owners, so they are refused.
TEST_F(ThreadingModelDeathTest, ForcedModelsWithCollidingIdentitiesAreRefused) {
    EXPECT_EXIT(DecideUnder("LDT"), ::testing::ExitedWithCode(0),
                "^VARNE_THREADING=LDT refused: threads share one identity under this model; "
                "using NPTL\n$");
    EXPECT_EXIT(DecideUnder("Shift"), ::testing::ExitedWithCode(0),
                "^Shift\nVARNE_THREADING=Shift refused: threads share one identity under this "
                "model; using NPTL\n$");
}

TEST(ThreadingModel, ThisProcessUsesPThreadSelf) {
    EXPECT_EQ(ooThread_LinuxID(), static_cast<uint32_t>(pthread_self()));
    EXPECT_EQ(CurrentThreadingModel(), kModelPThreadSelf);
    EXPECT_FALSE(UsesProcessPerThread());
}

}  // namespace
