#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../../TryFrameSupport.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Runtime/Threads/ooCriticalSectionList.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThreadCount.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "../ThreadTestSupport.h"
#include "varne.h"

namespace {

using namespace threadtest;

TEST(ThreadRecord, StackSizesAreNormalised) {
    const struct {
        int32_t requested;
        uint32_t size;
    } cases[] = {
        {1000, 16384}, {20000, 20480}, {-1, 155648 /* 153600 in whole pages */}, {16384, 16384},
        {16385, 20480}, {0, 16384}, {-7, 16384}, {1 << 20, 1 << 20},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeStackSize(c.requested), c.size) << c.requested;
}

// The reserve below the out-of-stack limit: whole on a stack that holds it and the Java
// room, else what remains after the room but at least half, growing without a jump.
TEST(ThreadRecord, OutOfStackReserveFitsInsideSmallStacks) {
    const struct {
        uint32_t usable, reserve;
    } cases[] = {
        {1u << 20, 51200}, {51200 + 16384, 51200}, {51200 + 16383, 51199}, {36864, 20480},
        {32768, 16384}, {16384, 8192}, {12288, 6144}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(OutOfStackReserve(c.usable), c.reserve) << c.usable;
    for (uint32_t usable = 4096; usable <= 80 * 1024; usable += 4096) {
        uint32_t reserve = OutOfStackReserve(usable);
        EXPECT_LT(reserve, usable) << usable;
        EXPECT_GE(reserve, usable / 2) << usable;
        EXPECT_GE(usable - reserve, std::min(usable / 2, kSmallStackJavaRoom)) << usable;
    }
}

TEST(ThreadRecord, CurrentNameOfUnknownAndMainThreads) {
    EXPECT_STREQ(ooThread_CurrentName(), "main");
    std::string other;
    std::thread([&] { other = ooThread_CurrentName(); }).join();
    EXPECT_EQ(other, "system");
}

// What a new thread sees of its own record while its entry function runs.
struct Observed {
    ooThread* fCurrent;
    int32_t fState;
    int32_t fMCCounter;
    uint8_t fStarted;
    bool fOnQueue;
    bool fStackOk;
    int32_t fPID;
    int32_t fTid;
    uint32_t fLinuxID;
    uint32_t fCSEC;
    uint32_t fStackSize;
    size_t fActualStack;
};

Observed sObserved;
ooSemaphore sRelease(0, 1);

void ObservingEntry(ooThread* thread) {
    Observed o = {};
    uint32_t local = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&o));
    o.fCurrent = ooThread_Current();
    o.fState = thread->fState;
    o.fMCCounter = thread->fMCCounter;
    o.fStarted = thread->fStarted;
    o.fOnQueue = ooJThread::FindByLinuxID(ooThread_LinuxID()) == thread;
    // The 20 KB stack cannot hold the whole reserve: the out-of-stack limit must still lie
    // below the running frame, or the thread could not call a single Java method.
    o.fStackOk = thread->fStackLimit < local && local < thread->fStackTop &&
                 thread->fOutOfStackLimit == thread->fStackLimit + OutOfStackReserve(thread->fStackTop - thread->fStackLimit) &&
                 thread->fOutOfStackLimit < local;
    o.fPID = thread->fPID;
    o.fTid = static_cast<int32_t>(syscall(SYS_gettid));
    o.fLinuxID = ooThread_LinuxID();
    o.fCSEC = thread->fCSECThreadID;
    o.fStackSize = thread->fStackSize;
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &o.fActualStack);
    pthread_attr_destroy(&attributes);
    sObserved = o;
    ooSemaphore_Wait(&sRelease, 0);
}

TEST(ThreadCreation, JavaThreadRunsWithItsRecordAndFreesIt) {
    int threads = ooJThread::GetNumberOfThreads();
    int total = ooJThread::GetTotalNumberOfThreads();
    std::memset(&sObserved, 0, sizeof sObserved);
    ooThread* record = ooThread_New(nullptr, ObservingEntry, 20000);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(Eventually([] { return sObserved.fCurrent != nullptr; }));
    EXPECT_EQ(sObserved.fCurrent, record);
    EXPECT_EQ(sObserved.fState, kThreadRunnable);
    EXPECT_EQ(sObserved.fMCCounter, 1);
    EXPECT_EQ(sObserved.fStarted, 1);
    EXPECT_TRUE(sObserved.fOnQueue);
    EXPECT_TRUE(sObserved.fStackOk);
    EXPECT_EQ(sObserved.fPID, sObserved.fTid);
    EXPECT_EQ(sObserved.fCSEC, sObserved.fLinuxID);
    EXPECT_EQ(sObserved.fStackSize, 20480u);
    EXPECT_GE(sObserved.fActualStack, 20480u);
    EXPECT_EQ(ooJThread::GetNumberOfThreads(), threads + 1);
    EXPECT_EQ(ooJThread::GetTotalNumberOfThreads(), total + 1);
    sRelease.Signal();
    EXPECT_TRUE(Eventually([&] { return ooJThread::GetNumberOfThreads() == threads; }));
}

TEST(ThreadCreation, ServiceThreadsAreRegisteredOnlyWhenJavaVisible) {
    for (uint8_t visible : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(visible));
        int threads = ooJThread::GetNumberOfThreads();
        int system = ooJThread::GetNumberOfSystemThreads();
        static ooSemaphore sDone(0, 1);
        static std::atomic<bool> sNamed;
        static std::atomic<bool> sEnded;
        sNamed = false;
        sEnded = false;
        ooThread* record = ooThread_NewSystem([](ooThread* thread, void* argument) {
            sNamed = std::strcmp(ooThread_CurrentName(), "helper") == 0 &&
                     thread->fStartArgument == argument && thread->fIsSystem;
            ooSemaphore_Wait(&sDone, 0);
            sEnded = true;
        }, &sDone, "helper", -1, visible);
        ASSERT_TRUE(Eventually([] { return sNamed.load(); }));
        EXPECT_EQ(ooJThread::GetNumberOfThreads(), threads + visible);
        EXPECT_EQ(ooJThread::GetNumberOfSystemThreads(), system + visible);
        EXPECT_EQ(record->fMCEnabled, visible);
        sDone.Signal();
        EXPECT_TRUE(Eventually([] { return sEnded.load(); }));
        EXPECT_TRUE(Eventually([&] { return ooJThread::GetNumberOfThreads() == threads; }));
    }
}

// A throw out of a service thread's entry ends only the entry; the thread still finishes.
TEST(ThreadCreation, ThrowOutOfServiceEntryEndsOnlyTheEntry) {
    int threads = ooJThread::GetNumberOfThreads();
    static std::atomic<bool> sEntered;
    sEntered = false;
    ooThread_NewSystem([](ooThread*, void*) {
        sEntered = true;
        ooThrowException("const char*", const_cast<char*>("escaped"));
    }, nullptr, "thrower", -1, 1);
    EXPECT_TRUE(Eventually([] { return sEntered.load(); }));
    EXPECT_TRUE(Eventually([&] { return ooJThread::GetNumberOfThreads() == threads; }));
}

// Sections a dying thread still owns are left for it, so nobody waits for a dead owner.
TEST(ThreadCreation, DyingThreadLeavesTheSectionsItOwns) {
    static ooCriticalSection sForgotten("Test::Forgotten");
    int threads = ooJThread::GetNumberOfThreads();
    ooThread_NewSystem([](ooThread*, void*) {
        sForgotten.Enter();
        sForgotten.Enter();
    }, nullptr, "forgetful", -1, 1);
    EXPECT_TRUE(Eventually([&] { return ooJThread::GetNumberOfThreads() == threads; }));
    // The count drops before the record's teardown leaves the sections, so the section
    // itself is waited for; taking it below would wait for ever for an owner that died.
    ASSERT_TRUE(Eventually([] { return sForgotten.fOwningThread == 0u && sForgotten.fLockCount == -1; }))
        << "the dead thread still owns the section";
    sForgotten.Enter();
    EXPECT_EQ(sForgotten.fEnterCount, 1);
    sForgotten.Leave();
}

// The dying thread's MustComplete lock leaves the list of sections with the record.
TEST(ThreadCreation, FreedRecordsLeaveNoSectionBehind) {
    int before = 0;
    for (ooCriticalSectionMD* p = CriticalSectionListHead(); p != nullptr; p = p->fNext) before++;
    int threads = ooJThread::GetNumberOfThreads();
    for (int i = 0; i < 5; i++) ooThread_NewSystem([](ooThread*, void*) {}, nullptr, "short", -1, 1);
    EXPECT_TRUE(Eventually([&] { return ooJThread::GetNumberOfThreads() == threads; }));
    int after = 0;
    for (ooCriticalSectionMD* p = CriticalSectionListHead(); p != nullptr; p = p->fNext) after++;
    EXPECT_EQ(after, before);
}

TEST(ThreadCountWarning, WarnsOnceUntilTheCountFallsBelowTheHysteresis) {
    setenv("VARNE_THREAD_THRESHOLD", "3", 1);
    setenv("VARNE_THREAD_HYSTERESIS", "1", 1);
    ResetThreadCountWarningForTest();
    const struct {
        int count;
        bool warn;
    } steps[] = {{1, false}, {3, false}, {4, true}, {5, false}, {3, false}, {4, false},
                 {2, false}, {3, false}, {4, true}, {4, false}};
    for (const auto& s : steps) EXPECT_EQ(ThreadCountWarningCheck(s.count), s.warn) << s.count;
    unsetenv("VARNE_THREAD_THRESHOLD");
    unsetenv("VARNE_THREAD_HYSTERESIS");
    ResetThreadCountWarningForTest();
    EXPECT_FALSE(ThreadCountWarningCheck(1000)) << "unset threshold disables the rule";
}

// Creating Java threads past the threshold prints the warning block once.
TEST(ThreadCountWarning, CreationPrintsTheWarningOnce) {
    int threads = ooJThread::GetNumberOfThreads();
    char threshold[16];
    std::snprintf(threshold, sizeof threshold, "%d", threads + 1);
    setenv("VARNE_THREAD_THRESHOLD", threshold, 1);
    ResetThreadCountWarningForTest();
    static ooSemaphore sHold(0, 100);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 4; i++) {
        ooThread_New(nullptr, [](ooThread*) { ooSemaphore_Wait(&sHold, 0); }, -1);
    }
    std::string out = testing::internal::GetCapturedStdout();
    for (int i = 0; i < 4; i++) sHold.Signal();
    EXPECT_TRUE(Eventually([&] { return ooJThread::GetNumberOfThreads() == threads; }));
    unsetenv("VARNE_THREAD_THRESHOLD");
    ResetThreadCountWarningForTest();
    const std::string rule = "-------------------------------------------------------------------------\n";
    EXPECT_EQ(out, rule + ":::::::::::::::: THREAD COUNT WARNING THRESHOLD EXCEEDED ::::::::::::::::\n" + rule);
}

}  // namespace

namespace {

using namespace threadtest;

constexpr uint32_t kMarker = 0x5A5A1234u;

bool IsMarker(uint32_t word) { return word == kMarker; }

void CountMarker(uint32_t* slot, void* count, void*) {
    ++*static_cast<int*>(count);
    *slot = 0;  // a copy: the thread's own word must stay
}

// A thread outside MustComplete keeps a marker on its stack; the scan finds it.
TEST(ScanNativeStack, FindsWordsOnABlockedThreadsStackAndOffersCopies) {
    static ooSemaphore sGo(0, 1);
    static ooThread* volatile sRecord;
    static volatile uint32_t* volatile sSlot;
    sRecord = nullptr;
    ooThread_NewSystem([](ooThread* thread, void*) {
        volatile uint32_t marker = kMarker;
        sSlot = &marker;
        sRecord = thread;
        ooSemaphore_Wait(&sGo, 0);  // releases MustComplete: registers and stack are saved
        EXPECT_EQ(marker, kMarker);
    }, nullptr, "scanned", -1, 1);
    ASSERT_TRUE(Eventually([] { return sRecord != nullptr && sRecord->fMCCounter == 0; }));
    int found = 0;
    ooJThread::ScanNativeStackFiltered(sRecord, IsMarker, CountMarker, &found, nullptr);
    EXPECT_GE(found, 1);
    EXPECT_EQ(*sSlot, kMarker);
    int own = 0;
    volatile uint32_t mine = kMarker;
    ooJThread::ScanNativeStackFiltered(ooThread_Current(), IsMarker, CountMarker, &own, nullptr);
    EXPECT_GE(own, 1) << "the caller's own stack is scanned from its current position";
    EXPECT_EQ(mine, kMarker);
    int threads = ooJThread::GetNumberOfThreads();
    sGo.Signal();
    EXPECT_TRUE(Eventually([&] { return ooJThread::GetNumberOfThreads() == threads - 1; }));
}

}  // namespace

namespace {

using namespace threadtest;

template <typename Body>
const char* ThrownText(Body body) {
    return static_cast<const char*>(CatchThrow(body).fValue);
}

// Takes every free megabyte of the address space, so that no thread stack can be mapped.
class AddressSpaceFull {
public:
    AddressSpaceFull() {
        fChunks.reserve(4096);
        std::free(std::malloc(32 << 10));  // the C heap keeps room for the records
        for (size_t size : {size_t{64} << 20, size_t{1} << 20, size_t{64} << 10}) {
            for (;;) {
                void* chunk = mmap(nullptr, size, PROT_NONE,
                                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
                if (chunk == MAP_FAILED || fChunks.size() == fChunks.capacity()) break;
                fChunks.push_back({chunk, size});
            }
        }
    }
    ~AddressSpaceFull() {
        for (const auto& c : fChunks) munmap(c.first, c.second);
    }

private:
    std::vector<std::pair<void*, size_t>> fChunks;
};

// What a refused creation left wrong, one line per fault; empty when nothing.
std::string RefusedCreationFaults() {
    int threads = ooJThread::GetNumberOfThreads();
    ooThread* notReady = ooJThread::NotReadyQueue();
    const char* javaText = nullptr;
    const char* text = nullptr;
    testing::internal::CaptureStderr();
    {
        AddressSpaceFull full;
        javaText = ThrownText([] { ooThread_New(nullptr, [](ooThread*) {}, -1); });
        errno = 0;
        text = ThrownText([] {
            ooThread_NewSystem([](ooThread*, void*) {}, nullptr, "refused", -1, 1);
        });
    }
    std::string printed = testing::internal::GetCapturedStderr();
    std::string faults;
    auto check = [&faults](bool ok, const std::string& what) {
        if (!ok) faults += what + "\n";
    };
    check(javaText != nullptr && std::string(javaText) == "java/lang/InternalError",
          "a Java thread's refusal throws " + std::string(javaText ? javaText : "nothing"));
    check(text != nullptr && std::string(text) == "java/lang/OutOfMemoryError",
          "a system thread's refusal throws " + std::string(text ? text : "nothing"));
    check(printed.rfind("Orvo error thread creation: ", 0) == 0, "printed: " + printed);
    check(printed.find("Success") == std::string::npos,
          "the cause comes from the result, printed: " + printed);
    check(ooJThread::GetNumberOfThreads() == threads, "the thread count changed");
    check(ooJThread::NotReadyQueue() == notReady, "a record stayed on the not-ready queue");
    return faults;
}

// Creation failures are reported from pthread_create's result and leave nothing queued.
// Run in a freshly started copy of the program: the C library keeps the stacks of ended
// threads mapped for reuse, and a thread made on such a stack needs no new mapping, so
// in a process where other tests ended threads the creation would not be refused.
TEST(ThreadCreationFailureDeathTest, RefusedThreadsAreReportedAndUndone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string faults = RefusedCreationFaults();
            std::fputs(faults.c_str(), stderr);
            std::_Exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

int BoardStackSize(BSP*) { return 262144; }

// The board's default stack size, asked until it answers; checked in a child process
// because the answer is kept for the life of the process.
TEST(ThreadRecordDeathTest, BoardHookGivesTheDefaultStackSize) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            static BSP board = {};
            board.version = VARNE_BSP_VERSION;
            board.GetDefaultStackSize = BoardStackSize;
            VarneSetBSP(&board);
            std::_Exit(NormalizeStackSize(-1) == 262144 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
