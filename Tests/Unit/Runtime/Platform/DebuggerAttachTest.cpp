// Attaching a debugger: a stand-in "gdb" script first on PATH records what it is given
// and answers with prompts, so the exchange can be checked without a real debugger.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "../TestFiles.h"
#include "Runtime/Platform/ooDebuggerAttach.h"

namespace {

using ooTest::ReadFile;
using ooTest::SleepMillis;

const char kFakeGdb[] =
    "#!/bin/sh\n"
    "echo \"args: $1 $2\" >> \"$FAKE_GDB_LOG\"\n"
    "echo 'GNU gdb (stand-in)'\n"
    "printf '(gdb) '\n"
    "while IFS= read -r line; do\n"
    "  echo \"got:$line\" >> \"$FAKE_GDB_LOG\"\n"
    "  case \"$line\" in\n"
    "    continue) echo 'Continuing.'; printf '(gdb) ';;\n"
    "    *) echo \"said $line\" >&2; printf '(gdb) ';;\n"
    "  esac\n"
    "done\n";

class DebuggerAttach : public ooTest::TempDirTest {};

// The crashing process: records its id, attaches, and exits 0 when the attach worked.
void CrashingProcess(const std::string& dir) {
    std::ofstream(dir + "/pid") << getpid();
    std::freopen((dir + "/stdout").c_str(), "w", stdout);
    const char* commands[] = {"bt", "continue", nullptr};
    bool attached = AttachDebugger("/opt/program", commands, true);
    std::exit(attached && DebuggerAttachPipe() >= 0 ? 0 : 3);
}

TEST_F(DebuggerAttach, CompanionDrivesGdbAndReleasesTheProcessAtContinue) {
    std::string gdb = fDir + "/gdb";
    std::ofstream(gdb) << kFakeGdb;
    chmod(gdb.c_str(), 0700);
    std::string log = fDir + "/gdb.log";
    setenv("FAKE_GDB_LOG", log.c_str(), 1);
    std::string oldPath = std::getenv("PATH");
    setenv("PATH", (fDir + ":" + oldPath).c_str(), 1);
    EXPECT_EXIT(CrashingProcess(fDir), ::testing::ExitedWithCode(0), "");
    setenv("PATH", oldPath.c_str(), 1);
    // The companion outlives the released process; give it generous time to finish.
    for (int i = 0; i < 3000 && ReadFile(log).find("got:continue") == std::string::npos; i++)
        SleepMillis(10);
    SleepMillis(200);
    std::string pid = ReadFile(fDir + "/pid");
    EXPECT_EQ(ReadFile(log), "args: /opt/program " + pid + "\ngot:\ngot:bt\ngot:continue\n");
    std::string out = ReadFile(fDir + "/stdout");
    EXPECT_EQ(out.find("Attempting to attach to gdb ..."), 0u) << out;
    EXPECT_NE(out.find("GNU gdb (stand-in)"), std::string::npos) << out;
    EXPECT_NE(out.find("said bt"), std::string::npos) << out;  // gdb's errors are copied too
    EXPECT_NE(out.find("bt\n"), std::string::npos) << out;
    unsetenv("FAKE_GDB_LOG");
}

TEST_F(DebuggerAttach, NoGdbMeansNoAttempt) {
    struct stat info;
    if (stat("/var/gdb", &info) == 0) GTEST_SKIP() << "/var/gdb exists here";
    std::string oldPath = std::getenv("PATH");
    setenv("PATH", fDir.c_str(), 1);
    const char* commands[] = {"bt", nullptr};
    EXPECT_FALSE(AttachDebugger("/opt/program", commands, false));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(DebuggerAttachPipe(), -1);
}

}  // namespace
