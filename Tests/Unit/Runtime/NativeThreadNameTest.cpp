// The OS name of a thread. The environment is read once per process, so each setting
// runs in a fresh process (death tests in the "threadsafe" style re-execute the program).
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/ooNativeThreadName.h"
#include "Runtime/ooThread.h"

extern "C" const char* ooThread_CurrentName(void);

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

}  // namespace
