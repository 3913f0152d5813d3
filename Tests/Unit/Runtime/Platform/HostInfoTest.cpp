/*
 * Checks the host queries for user name, system name, architecture, release and time zone against
 * uname, tzname and environment values set for the test. ScopedEnv puts a variable in place before
 * the query runs and brings the old state back at the end of its block, so one test does not
 * disturb the next. The toolchain check ends the process, so it runs in the child of a death test.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/Platform/ooHostInfo.h"

namespace {

// Sets an environment variable for the scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : fName(name) {
        const char* old = std::getenv(name);
        fHad = old != nullptr;
        // Copied, because the setenv below may overwrite the text getenv pointed to; fName keeps
        // only the pointer, so the name must outlive the object.
        if (fHad) fOld = old;
        if (value != nullptr) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (fHad) setenv(fName, fOld.c_str(), 1); else unsetenv(fName);
    }

private:
    const char* fName;
    bool fHad;
    std::string fOld;
};

TEST(HostInfo, UserName) {
    char buffer[kUserNameBufferSize];
    {
        ScopedEnv env("LOGNAME", "tester");
        GetUserName(buffer);
        EXPECT_STREQ(buffer, "tester");
    }
    {
        ScopedEnv env("LOGNAME", nullptr);
        GetUserName(buffer);
        EXPECT_STREQ(buffer, "pellwyn");
    }
    std::string longName(300, 'n');
    ScopedEnv env("LOGNAME", longName.c_str());
    GetUserName(buffer);
    EXPECT_EQ(std::string(buffer), std::string(159, 'n'));
}

TEST(HostInfo, UnameTexts) {
    struct utsname record;
    ASSERT_EQ(uname(&record), 0);
    EXPECT_STREQ(GetOSName(), record.sysname);
    EXPECT_STREQ(GetOSArch(), record.machine);
    EXPECT_STREQ(GetOSName(), record.sysname);  // a later query keeps the other's text
    char version[kOSVersionBufferSize];
    ScopedEnv env("VARNE_VERIFY_TOOLCHAIN", nullptr);
    GetOSVersion(version);
    EXPECT_STREQ(version, record.release);
}

TEST(HostInfo, TimeZone) {
    {
        ScopedEnv env("TZ", "Europe/Berlin");
        EXPECT_STREQ(GetTimeZoneName(), "Europe/Berlin");
    }
    ScopedEnv env("TZ", nullptr);
    tzset();
    const char* name = GetTimeZoneName();
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(std::string(name) == tzname[0] || std::string(name) == tzname[1]);
}

void CheckToolchainToStderr() {
    // Death tests match only what the child writes to stderr, so stdout is sent there too.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    char version[kOSVersionBufferSize];
    GetOSVersion(version);
    std::exit(0);
}

TEST(HostInfoDeathTest, ToolchainCheckEndsTheProcessOnAnotherKernel) {
    struct utsname record;
    ASSERT_EQ(uname(&record), 0);
    if (std::string(record.release).compare(0, 7, "2.4.26") == 0) GTEST_SKIP();
    int a = 0, b = 0, c = 0;
    // Packed as major * 65536 + minor * 256 + patch: 2.4.26 gives 131072 + 1024 + 26 = 132122, the
    // first number in the message.
    std::sscanf(record.release, "%d.%d.%d", &a, &b, &c);
    std::string message = "Orvo Configuration Error: toolchain kernel version 132122 does not "
                          "match platform kernel version " + std::to_string(a * 65536 + b * 256 + c);
    ScopedEnv env("VARNE_VERIFY_TOOLCHAIN", "1");
    EXPECT_EXIT(CheckToolchainToStderr(), ::testing::ExitedWithCode(1), message);
}

}  // namespace
