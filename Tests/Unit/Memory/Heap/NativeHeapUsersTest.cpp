// The VM records that other subsystems keep on the native and system heaps: thread
// records and their allocation caches, big numbers, the option record's copies; and
// blocks taken before the heaps existed, which no free hands to a heap.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../HeapTestSupport.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Numeric/Decimal/ooBigNum.h"
#include "Runtime/Options/ooOptionStorage.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "varne.h"
#include "../../Runtime/ThreadTestSupport.h"

namespace {

class NativeHeapUsersTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(MakeHeaps(), 1); }
};

// What a service thread saw of its own record while it ran; fRan is the last thing the
// thread writes to it.
struct RecordSeen {
    std::atomic<bool> fRan{false};
    std::atomic<bool> fOnNativeHeap{false};
    std::atomic<uint32_t> fBlockSize{0};
    std::atomic<bool> fAllocated{false};
    bool fAllocateObject = false;
};

void RunServiceThread(RecordSeen* seen) {
    ooThread_NewSystem([](ooThread* thread, void* argument) {
        RecordSeen* seen = static_cast<RecordSeen*>(argument);
        seen->fOnNativeHeap = IsNativeHeapBlock(thread);
        seen->fBlockSize = NativeBlockSize(thread);
        // A small object comes from the thread's own cache of blocks.
        if (seen->fAllocateObject) seen->fAllocated = gObjectHeap->AllocObject(16, false, 0x5000) != nullptr;
        seen->fRan = true;
    }, seen, "recordcheck", -1, 0);
}

// A thread's record is a native-heap block while the thread runs and goes back when the
// thread ends.
TEST_F(NativeHeapUsersTest, AThreadRecordComesFromTheNativeHeapAndGoesBack) {
    uint32_t raw = gNativeHeap->fRawBytes;
    RecordSeen* seen = new RecordSeen;  // kept by a thread that does not report in time
    RunServiceThread(seen);
    ASSERT_TRUE(threadtest::Eventually([&] { return seen->fRan.load(); }));
    EXPECT_TRUE(seen->fOnNativeHeap);
    EXPECT_GE(seen->fBlockSize, sizeof(ooThread) + 4) << "920 bytes and the header";
    delete seen;
    EXPECT_TRUE(threadtest::Eventually([&] { return gNativeHeap->fRawBytes == raw; }))
        << "the record is freed by its ending thread";
}

// The blocks a thread cached for small objects go back when it ends; its objects join the
// heap's counters.
TEST_F(NativeHeapUsersTest, AnEndingThreadGivesItsCachedBlocksBack) {
    uint32_t raw = gObjectHeap->fRawBytes;
    uint32_t objects = gObjectHeap->fObjectCount;
    RecordSeen* seen = new RecordSeen;  // kept by a thread that does not report in time
    seen->fAllocateObject = true;
    RunServiceThread(seen);
    ASSERT_TRUE(threadtest::Eventually([&] { return seen->fRan.load(); }));
    EXPECT_TRUE(seen->fAllocated);
    delete seen;
    EXPECT_TRUE(threadtest::Eventually([&] { return gObjectHeap->fRawBytes == raw; }))
        << "record and cached blocks are back";
    EXPECT_EQ(gObjectHeap->fObjectCount, objects + 1);
}

// Size classes beyond the free lists are native-heap blocks, freed at once.
TEST_F(NativeHeapUsersTest, LargeBigNumbersAreNativeHeapBlocks) {
    uint32_t raw = gNativeHeap->fRawBytes;
    BigNum* b = BigNum_Alloc(kBigNumFreeLists);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(IsNativeHeapBlock(b));
    EXPECT_GT(gNativeHeap->fRawBytes, raw);
    BigNum_Free(b);
    EXPECT_EQ(gNativeHeap->fRawBytes, raw);
}

// The option record's copies live on the native heap, the property list's on the system
// heap; each free returns its block to the heap it came from.
TEST_F(NativeHeapUsersTest, OptionCopiesLiveOnTheirHeaps) {
    uint32_t nativeUsed = gNativeHeap->fUsed;
    char* text = ooCmdLineArgs_CopyText(ooOptionHeap::kNative, "-Dkey=value");
    // Measured after the native heap's first region (with its bitmap on the system heap).
    uint32_t systemUsed = gSystemHeap->fUsed;
    char* node = ooCmdLineArgs_CopyText(ooOptionHeap::kSystem, "key");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(text, "-Dkey=value");
    EXPECT_TRUE(IsNativeHeapBlock(text));
    EXPECT_TRUE(gSystemHeap->ContainsLocked(node));
    EXPECT_GT(gSystemHeap->fUsed, systemUsed);
    ooCmdLineArgs_Free(ooOptionHeap::kSystem, text);  // not a system-heap block: left alone
    EXPECT_TRUE(IsNativeHeapBlock(text));
    ooCmdLineArgs_Free(ooOptionHeap::kNative, text);
    ooCmdLineArgs_Free(ooOptionHeap::kSystem, node);
    EXPECT_EQ(gNativeHeap->fUsed, nativeUsed);
    EXPECT_EQ(gSystemHeap->fUsed, systemUsed);
}

// A block taken before the heaps existed lies in no heap: every free leaves it alone and
// no heap changes.
TEST_F(NativeHeapUsersTest, EarlyBlocksAreNeverHandedToAHeap) {
    void* early = TryAllocEarlyRaw(24);
    ASSERT_NE(early, nullptr);
    uint32_t nativeUsed = gNativeHeap->fUsed;
    uint32_t systemUsed = gSystemHeap->fUsed;
    EXPECT_FALSE(IsNativeHeapBlock(early));
    EXPECT_EQ(VarneFree(early), -1);
    NativeFree(early);
    SafeSystemHeapFree(early);
    ooCmdLineArgs_Free(ooOptionHeap::kSystem, early);
    EXPECT_EQ(gNativeHeap->fUsed, nativeUsed);
    EXPECT_EQ(gSystemHeap->fUsed, systemUsed);
    EXPECT_EQ(TryAllocEarlyRaw(0xFFFFFFF0u), nullptr);
}

// A thread without a record has no catch record: the null-returning forms serve it
// without the collection road and report failure by null.
TEST_F(NativeHeapUsersTest, ThreadsWithoutARecordGetBlocksOrNull) {
    void* native = nullptr;
    void* system = nullptr;
    void* tooLarge = &native;
    std::thread foreign([&] {
        if (ooThread_Current() != nullptr) return;
        native = SafeNativeAlloc(100);
        system = SafeSystemHeapAlloc(100);
        tooLarge = SafeNativeAlloc(0xFFFFFFF0u);
    });
    threadtest::JoinReleased(foreign);
    EXPECT_TRUE(IsNativeHeapBlock(native));
    EXPECT_TRUE(gSystemHeap->ContainsLocked(system));
    EXPECT_EQ(tooLarge, nullptr);
    NativeFree(native);
    SafeSystemHeapFree(system);
}

}  // namespace
