// InitHeaps: sizes from the options with their messages, the separate native heap, and
// embedder regions, including one at a high address.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../HeapTestSupport.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "varne.h"

namespace {

const char kInitialTooSmall[] = "The specified initial heap size is too small - using 262144 bytes.\n";
const char kInitialTooLarge[] = "The specified initial heap size is too large - using 536870908 bytes.\n";
const char kMaximumTooLarge[] = "The specified maximum heap size is too large - using 536870908 bytes.\n";
const char kXmxBelowXms[] =
    "The specified maximum heap size -Xmx must be greater than the initial heap size - using 67108864 bytes).\n"
    "The default initial and maximum heap sizes are 1048576 and 67108864 bytes.\n";

struct SizingCase {
    const char* fName;
    uint32_t fXms, fXmx, fXnms, fXnmx;
    std::string fMessages;
    uint32_t fInitial, fMaximum;
    bool fSeparateNative;
    uint32_t fNativeInitial, fNativeMaximum;
};

class HeapSizingTest : public ::testing::TestWithParam<SizingCase> {};

TEST_P(HeapSizingTest, OptionsGiveSizesAndMessages) {
    const SizingCase& c = GetParam();
    ::testing::internal::CaptureStdout();
    int result = MakeHeaps(c.fXms, c.fXmx, c.fXnms, c.fXnmx);
    std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 1);
    EXPECT_EQ(out, c.fMessages);
    EXPECT_EQ(gObjectHeap->fInitialSize, c.fInitial);
    EXPECT_EQ(gObjectHeap->fMaxSize, c.fMaximum);
    EXPECT_EQ(gObjectHeap->fSoftRefThreshold, static_cast<uint32_t>(uint64_t(c.fMaximum) / 10));
    EXPECT_EQ(gNativeHeap != gObjectHeap, c.fSeparateNative);
    if (c.fSeparateNative) {
        EXPECT_EQ(gNativeHeap->fInitialSize, c.fNativeInitial);
        EXPECT_EQ(gNativeHeap->fMaxSize, c.fNativeMaximum);
        EXPECT_FALSE(gNativeHeap->fGCAllowed);
    }
    EXPECT_EQ(gObjectHeap->fLock, &gSystemHeap->fAllocLock);
    EXPECT_EQ(gNativeHeap->fLock, &gSystemHeap->fAllocLock);
    EXPECT_TRUE(gObjectHeap->fGCAllowed);
    EXPECT_EQ(gObjectHeap->fMarkStackCapacity, 4096u);
    EXPECT_EQ(gObjectHeap->fMarkStackLimit - gObjectHeap->fMarkStackBase, 4080);
    EXPECT_EQ(gCodeCopyHeap->fInitialSize, 0x10000u);
    EXPECT_EQ(gCodeCopyHeap->fGrowIncrement, 0x10000u);
}

INSTANTIATE_TEST_SUITE_P(
    Options, HeapSizingTest,
    ::testing::Values(
        SizingCase{"Defaults", 0, 0, 0, 0, "", 0x100000, 0x4000000, false, 0, 0},
        SizingCase{"XmsTooSmall", 100000, 0, 0, 0, kInitialTooSmall, 262144, 0x4000000, false, 0, 0},
        SizingCase{"XmsTooLarge", 0x30000000, 0, 0, 0,
                   std::string(kInitialTooLarge) + kXmxBelowXms, 0x1FFFFFFC, 0x1FFFFFFC, false, 0, 0},
        SizingCase{"XmxBelowXms", 0x200000, 0x100000, 0, 0, kXmxBelowXms, 0x200000, 0x4000000, false, 0, 0},
        SizingCase{"XmxBelowXmsAboveDefault", 0x5000000, 0x4800000, 0, 0, kXmxBelowXms, 0x5000000, 0x5000000,
                   false, 0, 0},
        SizingCase{"XmxTooLarge", 0, 0x30000000, 0, 0, kMaximumTooLarge, 0x100000, 0x1FFFFFFC, false, 0, 0},
        SizingCase{"XmsXmx", 0x80000, 0x200000, 0, 0, "", 0x80000, 0x200000, false, 0, 0},
        SizingCase{"XnmsAlone", 0, 0, 0x80000, 0, "", 0x100000, 0x4000000, false, 0, 0},
        SizingCase{"XnmxAlone", 0, 0, 0, 0x80000, "", 0x100000, 0x4000000, false, 0, 0},
        SizingCase{"BothNative", 0, 0, 0x80000, 0x100000, "", 0x100000, 0x4000000, true, 0x80000, 0x100000},
        SizingCase{"XnmsTooSmall", 0, 0, 1000, 0x100000, kInitialTooSmall, 0x100000, 0x4000000, true, 0x40000,
                   0x100000},
        SizingCase{"XnmxBelowXnms", 0, 0, 0x100000, 0x80000,
                   "The specified maximum heap size -Xnmx must be greater than the initial heap size - using "
                   "1048576 bytes).\n",
                   0x100000, 0x4000000, true, 0x100000, 0x100000}),
    [](const ::testing::TestParamInfo<SizingCase>& info) { return std::string(info.param.fName); });

class HeapSetupTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ForgetEmbedderRegions();
        gCmdLineArgs.fStackSize = 0;
        SetDefaultStackSize(0);
        gCmdLineArgs.fGCFreeSpaceDivisor = 0;
        gCmdLineArgs.fDisableSmallHeap = false;
        gSmallHeapDisabled = false;
    }
};

// The checked -Xss becomes the default stack size of thread creation; without -Xss the
// built-in default applies (no board hook is installed here).
TEST_F(HeapSetupTest, SmallThreadStacksAreRaised) {
    const struct {
        uint32_t fGiven, fUsed;
        bool fMessage;
    } cases[] = {{0, kFallbackStackSize, false}, {1000, 20480, true}, {20479, 20480, true},
                 {20480, 20480, false}, {65536, 65536, false}, {0, kFallbackStackSize, false}};
    for (auto& c : cases) {
        gCmdLineArgs.fStackSize = c.fGiven;
        ::testing::internal::CaptureStdout();
        ASSERT_EQ(MakeHeaps(), 1);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(GetDefaultStackSize(), c.fUsed);
        EXPECT_EQ(NormalizeStackSize(-1), (c.fUsed + 4095) & ~4095u) << "what a new thread gets";
        EXPECT_EQ(gCmdLineArgs.fStackSize, c.fGiven) << "the option record keeps -Xss as given";
        EXPECT_EQ(out, c.fMessage ? "The specified default thread stack size is too small - using 20480 bytes.\n" : "");
    }
}

TEST_F(HeapSetupTest, FreeSpaceDivisorIsKeptFromOneToNine) {
    const int32_t given[] = {-1, 0, 1, 5, 9, 10, 100};
    const uint32_t kept[] = {0, 0, 1, 5, 9, 0, 0};
    for (size_t i = 0; i < 7; i++) {
        gCmdLineArgs.fGCFreeSpaceDivisor = given[i];
        ASSERT_EQ(MakeHeaps(), 1);
        EXPECT_EQ(gObjectHeap->fFreeDivisor, kept[i]) << given[i];
    }
}

TEST_F(HeapSetupTest, ASeparateNativeHeapKeepsRecordsOutOfTheObjectHeap) {
    ASSERT_EQ(MakeHeaps(0, 0, 0x80000, 0x100000), 1);
    uint32_t objectUsed = gObjectHeap->fUsed;
    void* record = VarneAlloc(5000);
    EXPECT_TRUE(gNativeHeap->Contains(record));
    EXPECT_FALSE(gObjectHeap->Contains(record));
    EXPECT_EQ(gObjectHeap->fUsed, objectUsed);
    EXPECT_EQ(VarneFree(record), 0);
}

// Two regions of one megabyte each; the heap never grows beyond them.
TEST_F(HeapSetupTest, EmbedderRegionsMakeAHeapThatNeverGrows) {
    std::vector<uint32_t> first(1048576 / 4), second(1048576 / 4);
    VarneHeapRegion regions[] = {{first.data(), 1048576}, {second.data(), 1048576}};
    VarneInitHeaps(2, regions);
    ASSERT_EQ(MakeHeaps(), 1);
    EXPECT_EQ(gObjectHeap->fInitialSize, 2u * (1048576 - 8));
    EXPECT_EQ(gObjectHeap->fMaxSize, 2u * (1048576 - 8));
    EXPECT_EQ(gObjectHeap->fHeapSize, 2u * (1048576 - 8));
    EXPECT_EQ(gObjectHeap->fGrowIncrement, 0u);
    Shadow shadow;
    for (;;) {
        void* p = gObjectHeap->TryAllocRaw(60000);
        if (p == nullptr) break;
        shadow[HeaderOf(p)] = ShadowBlock{HeaderSize(*HeaderOf(p)), kBlockRaw};
        uint8_t* at = static_cast<uint8_t*>(p);
        bool inside = (at >= reinterpret_cast<uint8_t*>(first.data()) && at < reinterpret_cast<uint8_t*>(first.data()) + 1048576) ||
                      (at >= reinterpret_cast<uint8_t*>(second.data()) && at < reinterpret_cast<uint8_t*>(second.data()) + 1048576);
        ASSERT_TRUE(inside);
    }
    EXPECT_EQ(shadow.size(), 34u) << "seventeen blocks of 60000 bytes in each region";
    EXPECT_EQ(gObjectHeap->fHeapSize, 2u * (1048576 - 8)) << "no region was added";
    EXPECT_TRUE(HeapIsConsistent(gObjectHeap, shadow));
    void* object = gObjectHeap->AllocObject(20, false, 0x6000);
    EXPECT_TRUE(gObjectHeap->IsObject(object)) << "embedder regions have object-start bitmaps";
}

TEST_F(HeapSetupTest, NativeEmbedderRegionsMakeTheNativeHeap) {
    std::vector<uint32_t> memory(512 * 1024 / 4);
    VarneHeapRegion region = {memory.data(), 512 * 1024};
    VarneInitNativeHeaps(1, &region);
    ASSERT_EQ(MakeHeaps(), 1);
    ASSERT_NE(gNativeHeap, gObjectHeap);
    EXPECT_EQ(gNativeHeap->fMaxSize, 512u * 1024 - 8);
    void* record = VarneAlloc(1000);
    EXPECT_GE(static_cast<uint8_t*>(record), reinterpret_cast<uint8_t*>(memory.data()));
    EXPECT_LT(static_cast<uint8_t*>(record), reinterpret_cast<uint8_t*>(memory.data()) + 512 * 1024);
    EXPECT_EQ(VarneFree(record), 0);
}

TEST_F(HeapSetupTest, RegionsTooSmallToHoldBlocksAreIgnoredWithAMessage) {
    std::vector<uint32_t> memory(1048576 / 4);
    uint32_t tiny[4];
    VarneHeapRegion regions[] = {{tiny, sizeof tiny}, {memory.data(), 1048576}, {nullptr, 1048576}};
    VarneInitHeaps(3, regions);
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(MakeHeaps(), 1);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Ignoring heap region at"), std::string::npos) << out;
    EXPECT_EQ(gObjectHeap->fHeapSize, 1048576u - 8);
}

// An embedder region at a high address (at or above 0xA0000000).
TEST_F(HeapSetupTest, AnEmbedderRegionAtAHighAddressWorks) {
    const uint32_t kSize = 4 * 1048576;
    void* want = reinterpret_cast<void*>(0xA0000000u);
    void* got = mmap(want, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == MAP_FAILED || got != want) {
        int error = errno;
        if (got != MAP_FAILED) munmap(got, kSize);
        GTEST_SKIP() << "the address space at 0xA0000000 is not available here: " << std::strerror(error);
    }
    VarneHeapRegion region = {got, kSize};
    VarneInitHeaps(1, &region);
    ASSERT_EQ(MakeHeaps(), 1);
    EXPECT_EQ(gObjectHeap->fHeapSize, kSize - 8);
    EXPECT_GE(gObjectHeap->fLowAddress, reinterpret_cast<uint8_t*>(0x9FFFF000u));
    Shadow shadow;
    for (int i = 0; i < 2000; i++) {
        void* object = gObjectHeap->AllocObject(i % 3 ? 24 : 700, false, 0x7000);
        ASSERT_GE(reinterpret_cast<uintptr_t>(object), 0xA0000000u);
        ASSERT_TRUE(gObjectHeap->IsObject(object));
        shadow[HeaderOf(object)] = ShadowBlock{HeaderSize(*HeaderOf(object)), kBlockObject};
    }
    void* record = VarneAlloc(3000);
    EXPECT_GE(reinterpret_cast<uintptr_t>(record), 0xA0000000u);
    EXPECT_EQ(NativeBlockSize(record), 3008u);
    EXPECT_EQ(VarneFree(record), 0);
    RetireThreadAllocationCache();
    EXPECT_TRUE(HeapIsConsistent(gObjectHeap, shadow));
    ForgetEmbedderRegions();
    ASSERT_EQ(MakeHeaps(), 1);  // the heaps leave the region before it is unmapped
    munmap(got, kSize);
}

// Room left above what the process has already mapped: far less than the planned region.
// Counted from the current size because a sanitizer's shadow reservations count against
// the limit too and already take hundreds of megabytes.
const rlim_t kAddressSpaceRoom = 200u * 1048576u;

rlim_t AddressSpaceLimit() {
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + kAddressSpaceRoom;
}

// What is wrong with a limit on the address space (RLIMIT_AS) here, or empty when it is
// applied. Tried in a child process, which sets the limit, reads it back and maps more
// than it allows: an emulator may answer the setting with success and apply nothing.
std::string AddressSpaceLimitFault() {
    pid_t child = fork();
    if (child < 0) return "";  // no probe: the test shows what happens
    if (child == 0) {
        struct rlimit limit;
        getrlimit(RLIMIT_AS, &limit);
        const rlim_t wanted = AddressSpaceLimit();
        limit.rlim_cur = wanted;
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(0);  // refused openly: not this defect
        struct rlimit readBack;
        if (getrlimit(RLIMIT_AS, &readBack) != 0 || readBack.rlim_cur != wanted) _exit(1);
        void* beyond = mmap(nullptr, kAddressSpaceRoom + 64u * 1048576u, PROT_NONE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        _exit(beyond == MAP_FAILED ? 0 : 2);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    if (code == 1) {
        return "setrlimit(RLIMIT_AS) succeeds here but reading the limit back does not give it";
    }
    if (code == 2) {
        return "setrlimit(RLIMIT_AS) succeeds here but a mapping beyond the limit is still given";
    }
    return "";
}

// With -Xms larger than the system can give, the first region falls back in 4096-byte
// steps and the message names the options that were set. Runs in a child process whose
// address space is limited.
TEST_F(HeapSetupTest, AnInitialRegionTheSystemCannotGiveFallsBack) {
    // Without an applied limit the large region is simply given and nothing falls back.
    // The fallback stays tested wherever the limit holds.
    std::string fault = AddressSpaceLimitFault();
    if (!fault.empty()) GTEST_SKIP() << fault << ": the limit is not applied";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EnsureMemorySystem();
            dup2(2, 1);  // the messages go to standard output; the death test reads errors
            struct rlimit limit;
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = AddressSpaceLimit();  // far less room than the planned region
            setrlimit(RLIMIT_AS, &limit);
            gCmdLineArgs.fHeapInitial = 0x18000000;
            gCmdLineArgs.fHeapMaximum = 0x1FFFFFFC;
            gCmdLineArgs.fNativeHeapInitial = 0;
            gCmdLineArgs.fNativeHeapMaximum = 0x100000;
            TestHeap heap(0x100000, 0x18000000, 0x1FFFFFFC, false);
            void* p = heap->TryAllocRaw(100);
            std::fflush(stdout);
            bool fellBack = p != nullptr && heap->fInitialSize < 0x18000000u && heap->fInitialSize % 4096 == 0 &&
                            heap->fHeapSize == heap->fInitialSize;
            std::_Exit(fellBack ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "\n-------------------------------------------------------------\n"
        "Failed to allocate 402653184 byte heap, falling back to [0-9]+ bytes\n"
        "\t-Xms  : 402653184\n"
        "\t-Xmx  : 536870908\n"
        "\t-Xnmx : 1048576\n"
        "-------------------------------------------------------------\n$");
}

}  // namespace

// Strings may ask the system heap for text before start-up made it: they get their null
// answer (and raise OutOfMemoryError themselves) instead of a crash.
TEST(SystemHeapBeforeStartUp, SafeAllocationAnswersNull) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (gSystemHeap != nullptr) std::_Exit(2);  // the child must start without heaps
            SafeSystemHeapFree(nullptr);
            std::_Exit(SafeSystemHeapAlloc(16) == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
