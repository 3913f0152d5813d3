// The OS name of a thread. The environment is read once per process, so each setting
// runs in a fresh process (death tests in the "threadsafe" style re-execute the program).
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Runtime/Threads/ooNativeThreadName.h"
#include "Runtime/Threads/ooSemaphore.h"
#include "Runtime/Threads/ooThread.h"
#include "../ThreadTestSupport.h"

namespace {

std::string OSName() {
    char name[32] = {};
    prctl(PR_GET_NAME, name, 0, 0, 0);
    return name;
}

// Exits 0 when the OS name after SetNativeThreadName is the expected one.
void SetAndCheck(bool expectVMName) {
    prctl(PR_SET_NAME, "before", 0, 0, 0);
    SetNativeThreadName();
    std::string expected = expectVMName ? std::string(ooThread_CurrentName()).substr(0, 15) : "before";
    std::exit(OSName() == expected ? 0 : 1);
}

TEST(NativeThreadNameDeathTest, PassedToTheOSOnlyWhenAsked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    unsetenv("VARNE_PTHREAD_NAME");
    EXPECT_EXIT(SetAndCheck(false), ::testing::ExitedWithCode(0), "");
    setenv("VARNE_PTHREAD_NAME", "1", 1);
    EXPECT_EXIT(SetAndCheck(true), ::testing::ExitedWithCode(0), "");
    unsetenv("VARNE_PTHREAD_NAME");
}

void SetAndCheckAttached() {
    prctl(PR_SET_NAME, "foreign", 0, 0, 0);
    ooThread* thread = ooThread_Current();
    if (thread == nullptr) std::exit(2);
    thread->fIsThreadTracker = 1;
    SetNativeThreadName();
    std::exit(OSName() == "foreign" ? 0 : 1);
}

TEST(NativeThreadNameDeathTest, AttachedThreadsKeepTheirNameWhenAsked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("VARNE_PTHREAD_NAME", "1", 1);
    setenv("VARNE_DONT_SET_ATTACHED_THREADNAME", "1", 1);
    EXPECT_EXIT(SetAndCheckAttached(), ::testing::ExitedWithCode(0), "");
    unsetenv("VARNE_DONT_SET_ATTACHED_THREADNAME");
    unsetenv("VARNE_PTHREAD_NAME");
}

// The names that VM threads carry in the OS: what a service thread, a Java thread and an
// attached native thread see of themselves once their start or attach has run.
struct SeenNames {
    std::string fService, fJava, fAttached;
};

SeenNames NamesSeenByNewThreads() {
    static std::string sSeen;
    static ooSemaphore sDone(0, 1);
    SeenNames names;
    ooThread_NewSystem([](ooThread*, void*) {
        sSeen = OSName();
        sDone.Signal();
    }, nullptr, "namedservice", -1, 0);
    sDone.Wait(0);
    names.fService = sSeen;
    ooThread_New(nullptr, [](ooThread*) {
        sSeen = OSName();
        sDone.Signal();
    }, -1);
    sDone.Wait(0);
    names.fJava = sSeen;
    std::thread attacher([&names] {
        prctl(PR_SET_NAME, "foreign", 0, 0, 0);
        if (ooThread_NewTrackerThread() == nullptr) return;
        names.fAttached = OSName();
        ooThread_TerminateThreadTracker();
    });
    threadtest::JoinReleased(attacher);
    return names;
}

void CheckNamesOfNewThreads(const char* attachedName) {
    SeenNames names = NamesSeenByNewThreads();
    // A record without a VM or C name is "system": the creator's name is not inherited.
    bool asExpected = names.fService == "namedservice" && names.fJava == "system" &&
                      names.fAttached == attachedName;
    std::exit(asExpected ? 0 : 1);
}

TEST(NativeThreadNameDeathTest, ThreadsAreNamedWhenTheyStartOrAttach) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("VARNE_PTHREAD_NAME", "1", 1);
    EXPECT_EXIT(CheckNamesOfNewThreads("threadtracker"), ::testing::ExitedWithCode(0), "");
    setenv("VARNE_DONT_SET_ATTACHED_THREADNAME", "1", 1);
    EXPECT_EXIT(CheckNamesOfNewThreads("foreign"), ::testing::ExitedWithCode(0), "");
    unsetenv("VARNE_DONT_SET_ATTACHED_THREADNAME");
    unsetenv("VARNE_PTHREAD_NAME");
}

}  // namespace
