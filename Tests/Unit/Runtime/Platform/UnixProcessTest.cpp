// Child processes with pipes: /bin/echo and /bin/cat as children.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "Runtime/Platform/ooUnixProcess.h"

namespace {

// Reads until end of file, which a pipe reports only once every copy of its write end is closed,
// so this normally blocks until the child is done. An interrupted read is tried again; any other
// error ends the loop like end of file and returns what was gathered.
std::string ReadAll(int fd) {
    std::string text;
    char chunk[256];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(chunk, n);
    }
    return text;
}

// -1000 lies outside the 0 to 255 an exit status can take, so a child killed by a signal matches
// no expected code.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1000; }

TEST(UnixProcess, EchoWritesItsArguments) {
    ooUnixProcess process;
    const char* argv[] = {"/bin/echo", "hello", "child"};
    ASSERT_TRUE(process.Start(3, argv));
    EXPECT_EQ(process.fLaunched, 1);
    EXPECT_GT(process.fPid, 0);
    // Emptying one pipe and then the other works because the output is small; a child that filled
    // the stderr pipe first would block while this waits on stdout.
    EXPECT_EQ(ReadAll(process.fStdoutFd), "hello child\n");
    EXPECT_EQ(ReadAll(process.fStderrFd), "");
    EXPECT_EQ(ExitCode(process.WaitFor()), 0);
    process.CloseStreams();
}

TEST(UnixProcess, ProgramFoundThroughPath) {
    ooUnixProcess process;
    const char* argv[] = {"echo", "via path"};
    ASSERT_TRUE(process.Start(2, argv));
    EXPECT_EQ(ReadAll(process.fStdoutFd), "via path\n");
    EXPECT_EQ(ExitCode(process.WaitFor()), 0);
    process.CloseStreams();
}

TEST(UnixProcess, CatCopiesStandardInputUntilItIsClosed) {
    ooUnixProcess process;
    const char* argv[] = {"/bin/cat"};
    ASSERT_TRUE(process.Start(1, argv));
    const char text[] = "line one\nline two\n";
    // sizeof counts the closing null, so 18 of the 19 bytes go out; they fit in the pipe, so the
    // write does not wait for a reader.
    ASSERT_EQ(write(process.fStdinFd, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    close(process.fStdinFd);
    // Marks the descriptor as gone, so CloseStreams does not meet a number that may since belong
    // to another file.
    process.fStdinFd = -1;
    EXPECT_EQ(ReadAll(process.fStdoutFd), text);
    EXPECT_EQ(ExitCode(process.WaitFor()), 0);
    process.CloseStreams();
}

TEST(UnixProcess, CatWithStandardInputClosedAtOnceSeesEndOfFile) {
    ooUnixProcess process;
    const char* argv[] = {"/bin/cat"};
    ASSERT_TRUE(process.Start(1, argv));
    close(process.fStdinFd);
    process.fStdinFd = -1;
    EXPECT_EQ(ReadAll(process.fStdoutFd), "");
    EXPECT_EQ(ExitCode(process.WaitFor()), 0);
    process.CloseStreams();
}

TEST(UnixProcess, ErrorsAndExitStatusesComeBack) {
    ooUnixProcess process;
    const char* argv[] = {"/bin/cat", "/no/such/file/here"};
    ASSERT_TRUE(process.Start(2, argv));
    EXPECT_NE(ReadAll(process.fStderrFd).find("/no/such/file/here"), std::string::npos);
    EXPECT_EQ(ExitCode(process.WaitFor()), 1);
    process.CloseStreams();

    ooUnixProcess shell;
    const char* exit7[] = {"/bin/sh", "-c", "exit 7"};
    ASSERT_TRUE(shell.Start(3, exit7));
    EXPECT_EQ(ExitCode(shell.WaitFor()), 7);
    EXPECT_EQ(shell.WaitFor(), -1);  // nothing left to wait for
    shell.CloseStreams();
}

TEST(UnixProcess, ChildInheritsOnlyItsStandardDescriptors) {
    int extra = dup(STDOUT_FILENO);  // open in the parent, not close-on-exec
    ooUnixProcess process;
    const char* argv[] = {"/bin/sh", "-c", "ls /proc/self/fd | wc -l"};
    // A leaked copy of extra would pass through the shell to ls and make the count 5.
    ASSERT_TRUE(process.Start(3, argv));
    // 0, 1, 2 and the directory ls itself opens.
    EXPECT_EQ(std::atoi(ReadAll(process.fStdoutFd).c_str()), 4);
    process.WaitFor();
    process.CloseStreams();
    close(extra);
}

TEST(UnixProcess, BadRequestsFailCleanly) {
    const char* missing[] = {"/no/such/program"};
    const char* missingOnPath[] = {"no-such-program-anywhere-xyz"};
    const char* notExecutable[] = {"/etc/passwd"};
    const char* withNull[] = {"/bin/echo", nullptr};
    // The counts 0 and 256 must be refused before the arguments are read, since missing holds a
    // single entry. /etc/passwd exists but is not executable, so finding the file is not enough.
    struct {
        int argc;
        const char* const* argv;
    } cases[] = {{1, missing}, {1, missingOnPath}, {1, notExecutable}, {2, withNull},
                 {0, missing}, {256, missing}};
    for (const auto& c : cases) {
        ooUnixProcess process;
        EXPECT_FALSE(process.Start(c.argc, c.argv)) << c.argc;
        EXPECT_EQ(process.fLaunched, 0);
        EXPECT_EQ(process.fPid, -1);
        EXPECT_EQ(process.fStdinFd, -1);
        EXPECT_EQ(process.fStdoutFd, -1);
        EXPECT_EQ(process.fStderrFd, -1);
    }
}

}  // namespace
