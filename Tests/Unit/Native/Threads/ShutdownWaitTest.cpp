// The thread system's part of the VM's normal end, over the core classes: with no other
// user thread and no daemon the terminator goes straight on, runs the shutdown hooks
// (Runtime.startShutdownHooks) and stops collections from starting.
#include <gtest/gtest.h>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThreadShutdown.h"
#include "ThreadNativesFixture.h"

namespace {

TEST_F(ThreadNativesTest, ShutdownWaitRunsTheHooksWhenOnlyTheCallerIsLeft) {
    ASSERT_EQ(ooJThread::GetNumberOfThreads() - ooJThread::GetNumberOfDaemonThreads() -
                  ooJThread::GetNumberOfSystemThreads(),
              1)
        << "the test program's main thread is the only user thread";
    int32_t* hooksStarted = nullptr;
    EXPECT_EQ(ThrownName([&] {
                  hooksStarted = static_cast<int32_t*>(WellKnownStaticField(ooWK_java_lang_Runtime_shutdownStarted));
              }),
              "");
    ASSERT_NE(hooksStarted, nullptr);
    EXPECT_EQ(*hooksStarted, 0);
    uint32_t disabled = gObjectHeap->fGCDisableCount;
    int depth = fMain->fMCCounter;

    ShutdownWait();

    EXPECT_EQ(*hooksStarted, 1) << "Runtime.startShutdownHooks ran";
    EXPECT_TRUE(ShutdownStarted());
    EXPECT_EQ(gObjectHeap->fGCDisableCount, disabled + 1);
    EXPECT_EQ(fMain->fMCCounter, depth) << "the caller's MustComplete depth is back";
    EXPECT_EQ(fMain->fPriority, 10) << "the terminator raised its own priority";
    gObjectHeap->fGCDisableCount = disabled;
    ooJThread::SetPriority(fMain, 5);
}

}  // namespace
