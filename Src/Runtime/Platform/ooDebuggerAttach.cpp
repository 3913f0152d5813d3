/*
 * Forks a companion that starts gdb on this process and feeds it the command list while the caller
 * blocks reading a pipe. The companion holds the pipe's write end and gdb's three streams: it
 * sends a line, copies output until the prompt shows, then sends the next. One byte through the
 * pipe lets the caller go on, just before "continue" when continueFirst is set, otherwise after
 * the whole exchange.
 */
#include "Runtime/Platform/ooDebuggerAttach.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Platform/ooUnixProcess.h"

namespace {

const char kPrompt[] = "(gdb)";
const char kFallbackGdb[] = "/var/gdb";
const int kPathSize = 4096;
// gdb that stops talking is given up after this long, so the companion always ends.
const int kPromptTimeoutMillis = 120000;

int sAttachPipe = -1;

// Loops because write may take only part of the text; a failure other than EINTR drops the rest
// without telling the caller.
void WriteAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

// One character from a non-blocking descriptor: 1, 0 at its end, -1 when none is there.
int ReadCharacter(int fd, char* c) {
    ssize_t n;
    do {
        n = read(fd, c, 1);
    } while (n < 0 && errno == EINTR);
    if (n == 1) return 1;
    return n == 0 ? 0 : -1;
}

// Copies gdb's output to standard output until its prompt has been seen. False when gdb's
// output ended first or nothing came for too long.
bool WaitForPrompt(const ooUnixProcess& gdb) {
    // One thread polls both streams, so neither read may block: gdb can be silent on one while it
    // fills the other. The old flags are put back before returning.
    int savedOut = fcntl(gdb.fStdoutFd, F_GETFL);
    int savedErr = fcntl(gdb.fStderrFd, F_GETFL);
    fcntl(gdb.fStdoutFd, F_SETFL, savedOut | O_NONBLOCK);
    fcntl(gdb.fStderrFd, F_SETFL, savedErr | O_NONBLOCK);
    size_t matched = 0;
    int idle = 0;
    bool ended = false;
    bool stderrOpen = true;
    while (matched < sizeof kPrompt - 1 && !ended && idle < kPromptTimeoutMillis) {
        bool any = false;
        char c;
        int got;
        while (stderrOpen && (got = ReadCharacter(gdb.fStderrFd, &c)) != -1) {
            if (got == 0) {
                stderrOpen = false;
                break;
            }
            std::putchar(c);
            any = true;
        }
        // Stops right at the prompt, leaving later output for the next call. The count lives
        // across polls, so a prompt arriving in pieces is still found. On "((gdb)" the second
        // parenthesis sets it back to 1, not 0, and the match completes.
        while (matched < sizeof kPrompt - 1 && (got = ReadCharacter(gdb.fStdoutFd, &c)) != -1) {
            if (got == 0) {
                ended = true;
                break;
            }
            std::putchar(c);
            any = true;
            // A line end or a mismatch starts the match again.
            matched = c == kPrompt[matched] ? matched + 1 : (c == kPrompt[0] ? 1 : 0);
        }
        std::fflush(stdout);
        // Only unbroken silence counts towards the limit: 12000 empty polls of 10 ms end the wait,
        // and a single character starts the count again.
        if (!any && matched < sizeof kPrompt - 1 && !ended) {
            PlatformSleepMillis(10);
            idle += 10;
        } else {
            idle = 0;
        }
    }
    fcntl(gdb.fStdoutFd, F_SETFL, savedOut);
    fcntl(gdb.fStderrFd, F_SETFL, savedErr);
    return matched == sizeof kPrompt - 1;
}

void SendLine(const ooUnixProcess& gdb, const char* text) {
    WriteAll(gdb.fStdinFd, text, std::strlen(text));
    WriteAll(gdb.fStdinFd, "\n", 1);
}

[[noreturn]] void RunCompanion(int pipeOut, const char* gdbPath, const char* program,
                               pid_t crashing, const char* const* commands, bool continueFirst) {
    char pid[16];
    std::snprintf(pid, sizeof pid, "%d", static_cast<int>(crashing));
    const char* argv[] = {gdbPath, program, pid};
    ooUnixProcess gdb;
    if (gdb.Start(3, argv)) {
        PlatformSleepMillis(1000);
        SendLine(gdb, "");
        PlatformSleepMillis(1000);
        bool talking = WaitForPrompt(gdb);
        for (const char* const* command = commands; talking && *command != nullptr; ++command) {
            // The byte must be in the pipe before gdb resumes the crashing process, whose blocked
            // read then finds it and returns.
            if (continueFirst && std::strcmp(*command, "continue") == 0) WriteAll(pipeOut, "c", 1);
            SendLine(gdb, *command);
            std::puts(*command);
            talking = WaitForPrompt(gdb);
        }
    }
    std::puts("");
    std::fflush(stdout);
    WriteAll(pipeOut, "\n", 1);
    close(pipeOut);
    _exit(1);
}

}  // namespace

int DebuggerAttachPipe() { return sAttachPipe; }

bool AttachDebugger(const char* program, const char* const* commands, bool continueFirst) {
    char gdbPath[kPathSize];
    if (!ooUnixProcess::FindExecutable("gdb", gdbPath, sizeof gdbPath) &&
        !ooUnixProcess::FindExecutable(kFallbackGdb, gdbPath, sizeof gdbPath)) {
        return false;
    }
    std::printf("Attempting to attach to gdb ...");
    // Flushed before the fork, or the companion would inherit the buffered text and print it a
    // second time.
    std::fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t crashing = getpid();
    pid_t companion = fork();
    if (companion < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (companion == 0) {
        close(fds[0]);
        RunCompanion(fds[1], gdbPath, program, crashing, commands, continueFirst);
    }
    // With its own copy of the write end open, the caller would never see end of file if the
    // companion died without writing a byte.
    close(fds[1]);
    char byte;
    ssize_t n;
    do {
        n = read(fds[0], &byte, 1);
    } while (n < 0 && errno == EINTR);
    bool arrived = n == 1;
    if (arrived && continueFirst) {
        sAttachPipe = fds[0];
        return true;
    }
    close(fds[0]);
    return arrived;
}
