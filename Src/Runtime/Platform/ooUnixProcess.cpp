#include "Runtime/Platform/ooUnixProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

const int kPathSize = 4096;
enum { kStdin, kStdout, kStderr, kGate, kPipeCount };

bool IsExecutableFile(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR) != 0;
}

void CloseReporting(int fd) {
    if (fd >= 0 && close(fd) != 0) std::printf("ERROR closing file[%d], errno=%d!\n", fd, errno);
}

void ClosePipes(int pipes[kPipeCount][2]) {
    for (int i = 0; i < kPipeCount; i++) {
        for (int end = 0; end < 2; end++) {
            if (pipes[i][end] >= 0) close(pipes[i][end]);
            pipes[i][end] = -1;
        }
    }
}

// Every pipe is close-on-exec, so that processes other threads start never inherit it;
// the child's three standard descriptors are made inheritable by dup2.
bool MakePipes(int pipes[kPipeCount][2]) {
    for (int i = 0; i < kPipeCount; i++) pipes[i][0] = pipes[i][1] = -1;
    for (int i = 0; i < kPipeCount; i++) {
        if (pipe2(pipes[i], O_CLOEXEC) != 0) {
            ClosePipes(pipes);
            return false;
        }
    }
    return true;
}

// dup2 onto the same number leaves close-on-exec set, so clear it instead.
void Connect(int fd, int target) {
    if (fd == target) {
        fcntl(fd, F_SETFD, 0);
    } else {
        dup2(fd, target);
    }
}

// In the forked child only async-signal-safe calls are made: another thread of the
// parent may have held the allocator's lock when the process was copied.
void CloseDescriptorsAbove2() {
    if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
    long limit = sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < limit; fd++) close(static_cast<int>(fd));
}

[[noreturn]] void RunChild(int pipes[kPipeCount][2], const char* path, char* const* argv) {
    Connect(pipes[kStdin][0], STDIN_FILENO);
    Connect(pipes[kStdout][1], STDOUT_FILENO);
    Connect(pipes[kStderr][1], STDERR_FILENO);
    char gate = 1;
    while (write(pipes[kGate][1], &gate, 1) < 0 && errno == EINTR) {
    }
    CloseDescriptorsAbove2();
    execve(path, argv, environ);
    // _exit: the parent's exit procedures and stdio buffers belong to the parent.
    _exit(-1);
}

// The child's gate byte, or false when its end closed first (it died before exec).
bool WaitForGate(int fd) {
    char byte;
    ssize_t n;
    do {
        n = read(fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

}  // namespace

ooUnixProcess::ooUnixProcess()
    : fPid(-1), fLaunched(0), fStdinFd(-1), fStdoutFd(-1), fStderrFd(-1) {}

bool ooUnixProcess::FindExecutable(const char* name, char* path, size_t size) {
    if (std::strchr(name, '/') != nullptr) {
        if (std::strlen(name) >= size || !IsExecutableFile(name)) return false;
        std::strcpy(path, name);
        return true;
    }
    const char* search = std::getenv("PATH");
    if (search == nullptr) return false;
    for (const char* p = search;; ) {
        const char* end = std::strchr(p, ':');
        size_t length = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
        // An empty element means the current directory.
        int n = length == 0 ? std::snprintf(path, size, "./%s", name)
                            : std::snprintf(path, size, "%.*s/%s", static_cast<int>(length), p, name);
        if (n > 0 && static_cast<size_t>(n) < size && IsExecutableFile(path)) return true;
        if (end == nullptr) return false;
        p = end + 1;
    }
}

bool ooUnixProcess::Start(int argc, const char* const* argv) {
    fLaunched = 0;
    if (argc < 1 || argc > kMaxArguments || argv == nullptr) return false;
    char* arguments[kMaxArguments + 1];
    for (int i = 0; i < argc; i++) {
        if (argv[i] == nullptr) return false;
        arguments[i] = const_cast<char*>(argv[i]);
    }
    arguments[argc] = nullptr;
    char path[kPathSize];
    if (!FindExecutable(argv[0], path, sizeof path)) return false;

    int pipes[kPipeCount][2];
    if (!MakePipes(pipes)) return false;
    pid_t pid = fork();
    if (pid < 0) {
        ClosePipes(pipes);
        return false;
    }
    if (pid == 0) RunChild(pipes, path, arguments);

    fPid = pid;
    CloseReporting(pipes[kStdin][0]);
    CloseReporting(pipes[kStdout][1]);
    CloseReporting(pipes[kStderr][1]);
    // The parent's write end goes first, so a child that dies before writing the gate
    // byte ends the wait instead of blocking it for ever.
    CloseReporting(pipes[kGate][1]);
    bool started = WaitForGate(pipes[kGate][0]);
    CloseReporting(pipes[kGate][0]);
    fStdinFd = pipes[kStdin][1];
    fStdoutFd = pipes[kStdout][0];
    fStderrFd = pipes[kStderr][0];
    if (!started) {
        CloseStreams();
        WaitFor();
        return false;
    }
    fLaunched = 1;
    return true;
}

int ooUnixProcess::WaitFor() {
    if (fPid <= 0) return -1;
    int status;
    pid_t result;
    do {
        result = waitpid(fPid, &status, 0);
    } while (result < 0 && errno == EINTR);
    if (result != fPid) return -1;
    fPid = -1;
    return status;
}

void ooUnixProcess::CloseStreams() {
    int* ends[] = {&fStdinFd, &fStdoutFd, &fStderrFd};
    for (int* fd : ends) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}
