// The crash report's pieces that do not need a crash: its file name, the environment
// section and the signal names.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/Signals/ooCrashHeader.h"
#include "Runtime/Signals/ooCrashReport.h"
#include "Runtime/Signals/ooSignalHandlers.h"

namespace {

// Gathers the pieces a writer sends into one string, so a test can compare the whole text however
// it was split.
class ooCollectingStream : public ooOutputStream {
public:
    void Write(const char* data, int length) override { fText.append(data, length); }
    std::string fText;
};

TEST(CrashReport, FileNameIsBaseAndEightUpperCaseHexDigits) {
    // 0xF must be padded to 0000000F, and 0xFFFFFFFF must be printed as unsigned, to keep the
    // suffix at eight digits.
    struct {
        const char* base;
        uint32_t millis;
        const char* name;
    } cases[] = {
        {"VarneCrashReport", 0x1A2B3C4Du, "VarneCrashReport-1A2B3C4D"},
        {"/var/log/vm", 0xFu, "/var/log/vm-0000000F"},
        {"r", 0xFFFFFFFFu, "r-FFFFFFFF"},
    };
    for (const auto& c : cases) {
        char name[64];
        ASSERT_TRUE(CrashReportFileName(c.base, c.millis, name, sizeof name)) << c.base;
        EXPECT_STREQ(name, c.name);
    }
}

// A name cut to the buffer could name another file; it is refused whole.
TEST(CrashReport, NameThatDoesNotFitIsRefused) {
    char name[16];
    // Six characters, the dash and eight digits make 15, and the closing null fills the 16 bytes;
    // one more letter needs 17.
    EXPECT_TRUE(CrashReportFileName("abcdef", 1, name, sizeof name));  // 15 characters fit
    EXPECT_FALSE(CrashReportFileName("abcdefg", 1, name, sizeof name));
    EXPECT_FALSE(CrashReportFileName(std::string(5000, 'x').c_str(), 1, name, sizeof name));
}

TEST(CrashReport, EnvironmentShowsNamesNeverValues) {
    // A block is a run of null-ended entries, so its length is spelled out: a std::string built
    // from the bare literal would stop at the first null. In the first case 4 bytes for A and 21
    // for the token entry make 25. The cut entry has its '=' but no closing null, and is left out
    // whole.
    struct {
        const char* name;
        std::string block;
        const char* shown;
    } cases[] = {
        {"names and values", std::string("A=1\0SECRET_TOKEN=hunter2\0", 25), "\tA\n\tSECRET_TOKEN\n"},
        {"a value holding '='", std::string("K=a=b\0", 6), "\tK\n"},
        {"an entry without '='", std::string("LONELY\0", 7), "\tLONELY\n"},
        {"an entry cut by the end of the block", std::string("A=1\0SECRET=hun", 14), "\tA\n"},
        {"empty entries", std::string("\0\0B=2\0", 6), "\tB\n"},
    };
    for (const auto& c : cases) {
        ooCollectingStream out;
        WriteEnvironmentNames(&out, c.block.data(), c.block.size());
        EXPECT_EQ(out.fText, c.shown) << c.name;
        EXPECT_EQ(out.fText.find("hunter2"), std::string::npos) << c.name;
    }
}

TEST(CrashReport, SignalNames) {
    EXPECT_STREQ(CrashSignalName(SIGSEGV), "Segmentation Fault");
    EXPECT_STREQ(CrashSignalName(SIGBUS), "Bus Error");
    EXPECT_STREQ(CrashSignalName(SIGFPE), "Floating Point Exception");
    EXPECT_STREQ(CrashSignalName(SIGILL), "Illegal Instruction");
    EXPECT_STREQ(CrashSignalName(SIGABRT), "Abort");
    // Null, not a placeholder text, so a caller must check before printing the name.
    EXPECT_EQ(CrashSignalName(SIGQUIT), nullptr);
}

// The header of a dump has no signal context; the section titles follow in their order.
TEST(CrashReport, HeaderWithoutContextKeepsItsSectionOrder) {
    ooCollectingStream out;
    WriteCrashHeader(&out, SIGQUIT, nullptr, nullptr, false);
    const char* order[] = {"Orvo Version ", "Build options: ", "Orvo Build name: ", "Signal 3 in thread \"",
                           "\nKernel provided no signal context\n", "Thread status:\n", "Memory map:\n",
                           "Memory status:\n", "Startup command line:\n", "Environment variables:\n"};
    size_t at = 0;
    for (const char* piece : order) {
        // Searching from the previous hit makes the order count: a title that appears only earlier
        // in the text is not found.
        size_t found = out.fText.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << "\n" << out.fText.substr(0, 400);
        at = found;
    }
    EXPECT_EQ(out.fText.find("CRASH HANDLER REENTRY"), std::string::npos);
    ooCollectingStream again;
    // The last argument, true here, stands for a crash while the handler was already at work,
    // which the header must announce.
    WriteCrashHeader(&again, SIGSEGV, nullptr, nullptr, true);
    EXPECT_NE(again.fText.find("Build options: i386"), std::string::npos);
    EXPECT_NE(again.fText.find(" [*** CRASH HANDLER REENTRY ***]\n"), std::string::npos);
}

// A fault is the hardware's; abort() and raise() come from this process; only a signal
// another process sent counts as sent.
TEST(CrashReport, OnlySignalsFromOtherProcessesCountAsSent) {
    siginfo_t info = {};
    info.si_code = SEGV_MAPERR;
    // si_pid is still 0 here and so differs from getpid(); the answer must come from si_code, not
    // from comparing ids alone.
    EXPECT_FALSE(IsSentByOtherProcess(&info));
    info.si_code = SI_USER;
    // Only a number that differs from this process's id; no such process needs to exist.
    info.si_pid = getpid() + 1;
    EXPECT_TRUE(IsSentByOtherProcess(&info));
    info.si_code = SI_TKILL;
    info.si_pid = getpid();
    EXPECT_FALSE(IsSentByOtherProcess(&info));
    EXPECT_FALSE(IsSentByOtherProcess(nullptr));
}

}  // namespace
