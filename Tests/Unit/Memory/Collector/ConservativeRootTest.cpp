// The conservative scan of a thread's native stack offers the objects of the object heap
// whose addresses it finds there, and nothing else.
#include <gtest/gtest.h>

#include <set>

#include "../HeapTestSupport.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooSemaphore.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "../../Runtime/ThreadTestSupport.h"

namespace {

void Collect(uint32_t* slot, void* found, void*) { static_cast<std::set<uint32_t>*>(found)->insert(*slot); }

TEST(ConservativeRootTest, ObjectsOnABlockedThreadsStackAreOffered) {
    ASSERT_EQ(MakeHeaps(), 1);
    static ooSemaphore sGo(0, 1);
    static ooThread* volatile sRecord;
    static void* volatile sObject;
    static void* volatile sRaw;
    sRecord = nullptr;
    sObject = gObjectHeap->AllocObject(16, false, 0x5000);
    sRaw = NativeAlloc(16);
    ooThread_NewSystem([](ooThread* thread, void*) {
        // Both addresses sit in this frame while the thread waits outside MustComplete.
        void* volatile object = sObject;
        void* volatile raw = sRaw;
        sRecord = thread;
        ooSemaphore_Wait(&sGo, 0);
        EXPECT_EQ(object, sObject);
        EXPECT_EQ(raw, sRaw);
    }, nullptr, "rooted", -1, 1);
    ASSERT_TRUE(threadtest::Eventually([] { return sRecord != nullptr && sRecord->fMCCounter == 0; }));
    std::set<uint32_t> found;
    ooJThread::ScanNativeStack(sRecord, Collect, &found, nullptr);
    EXPECT_EQ(found.count(reinterpret_cast<uint32_t>(sObject)), 1u) << "the object is a root";
    EXPECT_EQ(found.count(reinterpret_cast<uint32_t>(sRaw)), 0u) << "a raw block is not an object";
    for (uint32_t word : found) EXPECT_TRUE(gObjectHeap->IsObject(reinterpret_cast<void*>(word))) << word;
    int threads = ooJThread::GetNumberOfThreads();
    sGo.Signal();
    EXPECT_TRUE(threadtest::Eventually([&] { return ooJThread::GetNumberOfThreads() == threads - 1; }));
    NativeFree(sRaw);
}

}  // namespace
