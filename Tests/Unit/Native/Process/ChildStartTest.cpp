// The child start protocol on its own, in fork and in vfork mode: what the child runs
// with (arguments, environment, directory, descriptors) and how a failed start comes back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "Native/Process/ooChildStart.h"

namespace {

// Start turns one run of a real program into an Outcome: the start error, both output texts and
// the exit status. A test names the program and its surroundings, and GetParam picks fork or
// vfork. After a successful start the order is fixed: write the input, close that pipe, read
// stdout and then stderr to their ends, and reap the child last. After a failed start there is
// nothing to read or reap, so just fErrno is set and the other fields keep their defaults.
struct Outcome {
    int fErrno = 0;
    std::string fOut;
    std::string fErr;
    int fStatus = -1;
};

// Takes over the descriptor and closes it. The loop ends at end of file, which a pipe reports once
// all its write ends are closed, so this waits for the child to finish writing. A read error also
// ends it, with the text so far.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return text;
}

Outcome Start(std::vector<const char*> argv, bool vfork, const char* const* envp = nullptr,
            const char* directory = nullptr, bool merge = false, const std::string& input = "") {
    // The program sees a null-terminated array. The plan points into this vector, so the vector
    // must stay unchanged until ooChildStart returns.
    argv.push_back(nullptr);
    ooChildPlan plan = {argv.data(), envp, directory, -1, merge, vfork, -1};
    ooChildStartResult started = ooChildStart(plan);
    Outcome outcome;
    outcome.fErrno = started.fErrno;
    if (started.fErrno != 0) {
        EXPECT_EQ(started.fStdin, -1);
        EXPECT_EQ(started.fPid, -1);
        return outcome;
    }
    if (!input.empty()) {
        // The input is written whole before any output is read, so it has to be short enough for
        // the pipes to hold.
        EXPECT_EQ(write(started.fStdin, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    }
    // Closing the write end gives the child its end of input. Without it /bin/cat would go on
    // reading and ReadAll would never return.
    close(started.fStdin);
    outcome.fOut = ReadAll(started.fStdout);
    outcome.fErr = ReadAll(started.fStderr);
    int status = 0;
    EXPECT_EQ(waitpid(started.fPid, &status, 0), started.fPid);
    // A child killed by a signal counts as 128 plus the signal number, as in a shell: signal 9
    // gives 137.
    outcome.fStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

class ChildStart : public ::testing::TestWithParam<bool> {};

TEST_P(ChildStart, RunsTheProgramWithItsArgumentsAndPipes) {
    // No shell stands between, so the variable, the star and the semicolon arrive as plain text.
    Outcome echo = Start({"/bin/echo", "a b", "$HOME", "*", ";"}, GetParam());
    EXPECT_EQ(echo.fErrno, 0);
    EXPECT_EQ(echo.fOut, "a b $HOME * ;\n");
    EXPECT_EQ(echo.fStatus, 0);
    Outcome searched = Start({"echo", "found on PATH"}, GetParam());
    EXPECT_EQ(searched.fOut, "found on PATH\n");
    Outcome cat = Start({"/bin/cat"}, GetParam(), nullptr, nullptr, false, "through the pipe");
    EXPECT_EQ(cat.fOut, "through the pipe");
    Outcome shell = Start({"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, GetParam());
    EXPECT_EQ(shell.fOut, "out\n");
    EXPECT_EQ(shell.fErr, "err\n");
    EXPECT_EQ(shell.fStatus, 3);
    Outcome merged = Start({"/bin/sh", "-c", "echo out; echo err >&2"}, GetParam(), nullptr, nullptr, true);
    EXPECT_EQ(merged.fOut, "out\nerr\n");
    EXPECT_EQ(merged.fErr, "");
}

TEST_P(ChildStart, EnvironmentAndDirectoryAreTheChildsOnly) {
    const char* const env[] = {"ONLY=this", nullptr};
    Outcome listed = Start({"/usr/bin/env"}, GetParam(), env);
    EXPECT_EQ(listed.fOut, "ONLY=this\n");
    const char* const none[] = {nullptr};
    EXPECT_EQ(Start({"/usr/bin/env"}, GetParam(), none).fOut, "");
    Outcome inDir = Start({"/bin/pwd"}, GetParam(), nullptr, "/usr/bin");
    EXPECT_EQ(inDir.fOut, "/usr/bin\n");
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    Outcome unchanged = Start({"/bin/pwd"}, GetParam());
    EXPECT_EQ(unchanged.fOut, std::string(here) + "\n") << "the parent's directory is not changed";
}

TEST_P(ChildStart, OnlyTheStandardDescriptorsReachTheChild) {
    // A descriptor the parent holds without close-on-exec, above and far above the rest.
    int inherited = open("/dev/null", O_RDONLY);
    ASSERT_GE(inherited, 3);
    int high = fcntl(inherited, F_DUPFD, 900);
    ASSERT_GE(high, 900);
    Outcome listing = Start({"/bin/ls", "/proc/self/fd"}, GetParam());
    // ls lists its own descriptors through /proc/self, so an inherited one would show up as an
    // extra line.
    EXPECT_EQ(listing.fOut, "0\n1\n2\n3\n") << "3 is the directory ls reads";
    close(inherited);
    close(high);
}

TEST_P(ChildStart, AFailedStartReportsTheChildsError) {
    struct Case {
        std::vector<const char*> fArgv;
        const char* fDirectory;
        int fErrno;
    };
    // The first five cases fail on the program itself. The last two name a program that can run,
    // so their error has to come from the directory.
    const Case cases[] = {
        {{"/nonexistent/program"}, nullptr, ENOENT},
        {{"no-such-program-on-any-path"}, nullptr, ENOENT},
        {{""}, nullptr, ENOENT},
        {{"/"}, nullptr, EACCES},
        {{"/dev/null"}, nullptr, EACCES},
        {{"/bin/true"}, "/nonexistent/dir", ENOENT},
        {{"/bin/true"}, "/dev/null", ENOTDIR},
    };
    for (const Case& c : cases) {
        Outcome failed = Start(c.fArgv, GetParam(), nullptr, c.fDirectory);
        EXPECT_EQ(failed.fErrno, c.fErrno) << c.fArgv[0] << " in " << (c.fDirectory ? c.fDirectory : ".");
    }
    // The failed children were reaped: none is left to wait for.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(ForkAndVfork, ChildStart, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "vfork" : "fork"; });

}  // namespace
