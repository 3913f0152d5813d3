#include "Native/Process/ooChildStart.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "varne.h"

extern char** environ;

namespace {

#ifndef __NR_close_range
#define __NR_close_range 436
#endif

// The highest descriptor number a bounded close walk visits when close_range is missing.
const long kMaxCloseWalk = 65536;

// Everything the child reads, prepared by the parent so that the child allocates nothing.
struct ChildState {
    const ooChildPlan* fPlan;
    char* const* fEnvp;
    char** fCandidates;      // full paths to try in order, NULL-terminated
    int fStdinRead;
    int fStdoutWrite;
    int fStderrWrite;
    int fErrorWrite;
    long fCloseLimit;        // one past the highest descriptor the fallback walk closes
    sigset_t fOldMask;
};

void CloseQuietly(int fd) {
    if (fd >= 0) close(fd);
}

// A pipe whose both ends are close-on-exec and above the standard descriptors, so that
// dup2 onto 0, 1 and 2 never overwrites another end of the start.
int MakePipe(int ends[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) return errno;
    for (int i = 0; i < 2; ++i) {
        if (ends[i] > 2) continue;
        int moved = fcntl(ends[i], F_DUPFD_CLOEXEC, 3);
        int savedErrno = errno;
        close(ends[i]);
        ends[i] = moved;
        if (moved < 0) {
            CloseQuietly(ends[1 - i]);
            ends[0] = ends[1] = -1;
            return savedErrno;
        }
    }
    return 0;
}

void WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= static_cast<size_t>(n);
    }
}

// Closes [from, to] in the child; close_range when the kernel has it, else a walk bounded
// by the descriptor limit the parent read.
void CloseRange(unsigned from, unsigned to, long limit) {
    if (from > to) return;
    if (syscall(__NR_close_range, from, to, 0) == 0) return;
    long last = static_cast<long>(to) < limit ? static_cast<long>(to) : limit - 1;
    for (long fd = from; fd <= last; ++fd) close(static_cast<int>(fd));
}

// Every descriptor from 3 up except the ones the child still writes to (both are
// close-on-exec, so the exec closes them).
void CloseAboveStandard(const ChildState& s) {
    int keepA = s.fErrorWrite;
    int keepB = s.fPlan->fTraceFD;
    if (keepB >= 0 && keepB < keepA) {
        int t = keepA;
        keepA = keepB;
        keepB = t;
    }
    unsigned next = 3;
    const int keeps[2] = {keepA, keepB};
    for (int keep : keeps) {
        if (keep < 3 || static_cast<unsigned>(keep) < next) continue;
        if (static_cast<unsigned>(keep) > next) CloseRange(next, static_cast<unsigned>(keep) - 1, s.fCloseLimit);
        next = static_cast<unsigned>(keep) + 1;
    }
    CloseRange(next, ~0U, s.fCloseLimit);
}

[[noreturn]] void FailInChild(const ChildState& s, int error, const char* trace) {
    ooChildTraceNumber(s.fPlan->fTraceFD, trace, error, ".\n");
    WriteAll(s.fErrorWrite, &error, sizeof error);
    _exit(127);
}

// The child's side: standard descriptors, working directory, the rest closed, the signal
// mask of the parent's thread back, then the program.
[[noreturn]] void RunChild(const ChildState& s) {
    const ooChildPlan& plan = *s.fPlan;
    ooChildTrace(plan.fTraceFD, "CHILD: (v)fork returned 0.\n");
    if (dup2(s.fStdinRead, 0) < 0 || dup2(s.fStdoutWrite, 1) < 0 ||
        dup2(plan.fMergeErrors ? s.fStdoutWrite : s.fStderrWrite, 2) < 0) {
        FailInChild(s, errno, "CHILD: dup2 failed - errno: ");
    }
    if (plan.fDirectoryFD >= 0) {
        if (fchdir(plan.fDirectoryFD) != 0) FailInChild(s, errno, "CHILD: child failure writing error pipe byte(s) - errno: ");
    } else if (plan.fDirectory != nullptr) {
        if (chdir(plan.fDirectory) != 0) FailInChild(s, errno, "CHILD: child failure writing error pipe byte(s) - errno: ");
    }
    long envc = 0;
    if (plan.fEnvp != nullptr) {
        while (plan.fEnvp[envc] != nullptr) ++envc;
        ++envc;
    }
    ooChildTraceNumber(plan.fTraceFD, "CHILD: envc=", envc, ".\n");
    CloseAboveStandard(s);
    ooChildTrace(plan.fTraceFD, "CHILD: closed file descriptors.\n");
    sigprocmask(SIG_SETMASK, &s.fOldMask, nullptr);
    ooChildTrace(plan.fTraceFD, "CHILD: going to perform execvp.\n");
    // The search of execvp: EACCES from some candidate is reported when no candidate
    // runs; a missing file or directory moves on; any other failure ends the search.
    bool denied = false;
    int error = ENOENT;
    for (char** candidate = s.fCandidates; *candidate != nullptr; ++candidate) {
        execve(*candidate, const_cast<char* const*>(plan.fArgv), s.fEnvp);
        error = errno;
        if (error == EACCES) {
            denied = true;
        } else if (error != ENOENT && error != ENOTDIR && error != ESTALE && error != ENAMETOOLONG) {
            break;
        }
    }
    if (denied && (error == ENOENT || error == ENOTDIR || error == ESTALE || error == ENAMETOOLONG)) error = EACCES;
    FailInChild(s, error, "CHILD: execvp failed - writing error pipe errno: ");
}

// The full paths the child tries: the program itself when it names a directory, else
// each element of the VM's PATH joined with it (an empty element is the current
// directory). Null when memory is short; freed with FreeCandidates.
char** MakeCandidates(const char* program) {
    if (std::strchr(program, '/') != nullptr) {
        char** list = static_cast<char**>(VarneAlloc(2 * sizeof(char*)));
        if (list == nullptr) return nullptr;
        list[0] = static_cast<char*>(VarneAlloc(static_cast<uint32_t>(std::strlen(program) + 1)));
        if (list[0] == nullptr) {
            VarneFree(list);
            return nullptr;
        }
        std::strcpy(list[0], program);
        list[1] = nullptr;
        return list;
    }
    const char* path = getenv("PATH");
    if (path == nullptr) path = "/bin:/usr/bin";
    size_t elements = 1;
    for (const char* p = path; *p != '\0'; ++p) elements += *p == ':';
    char** list = static_cast<char**>(VarneAlloc(static_cast<uint32_t>((elements + 1) * sizeof(char*))));
    if (list == nullptr) return nullptr;
    size_t programLength = std::strlen(program);
    size_t n = 0;
    const char* start = path;
    for (;;) {
        const char* end = std::strchr(start, ':');
        size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
        const char* dir = length == 0 ? "." : start;
        size_t dirLength = length == 0 ? 1 : length;
        char* full = static_cast<char*>(VarneAlloc(static_cast<uint32_t>(dirLength + 1 + programLength + 1)));
        if (full == nullptr) break;
        std::memcpy(full, dir, dirLength);
        full[dirLength] = '/';
        std::memcpy(full + dirLength + 1, program, programLength + 1);
        list[n++] = full;
        if (end == nullptr) break;
        start = end + 1;
    }
    list[n] = nullptr;
    return list;
}

void FreeCandidates(char** list) {
    if (list == nullptr) return;
    for (char** p = list; *p != nullptr; ++p) VarneFree(*p);
    VarneFree(list);
}

long CloseLimit() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMaxCloseWalk;
    return static_cast<long>(limit.rlim_cur) < kMaxCloseWalk ? static_cast<long>(limit.rlim_cur) : kMaxCloseWalk;
}

// Reads the error pipe to its end: 0 when the exec happened (end of file at once), the
// child's errno when it sent one, -1 when it sent part of one.
int ReadOutcome(int fd) {
    int value = 0;
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == 0) return 0;
    return got == sizeof value ? value : -1;
}

void Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void ooChildTrace(int fd, const char* text) {
    if (fd >= 0) WriteAll(fd, text, std::strlen(text));
}

void ooChildTraceNumber(int fd, const char* before, long value, const char* after) {
    if (fd < 0) return;
    char digits[24];
    char* p = digits + sizeof digits;
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = '-';
    ooChildTrace(fd, before);
    WriteAll(fd, p, static_cast<size_t>(digits + sizeof digits - p));
    ooChildTrace(fd, after);
}

ooChildStartResult ooChildStart(const ooChildPlan& plan) {
    ooChildStartResult result = {0, -1, -1, -1, -1};
    if (plan.fArgv[0][0] == '\0') {
        result.fErrno = ENOENT;
        return result;
    }
    ChildState state;
    state.fPlan = &plan;
    state.fEnvp = const_cast<char* const*>(plan.fEnvp != nullptr ? plan.fEnvp : environ);
    state.fCloseLimit = CloseLimit();
    state.fCandidates = MakeCandidates(plan.fArgv[0]);
    if (state.fCandidates == nullptr) {
        result.fErrno = ENOMEM;
        return result;
    }
    ooChildTrace(plan.fTraceFD, "creating new io pipes\n");
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1}, failure[2] = {-1, -1};
    int error = MakePipe(in);
    if (error == 0) error = MakePipe(out);
    if (error == 0) error = MakePipe(err);
    if (error == 0) error = MakePipe(failure);
    pid_t pid = -1;
    if (error == 0) {
        state.fStdinRead = in[0];
        state.fStdoutWrite = out[1];
        state.fStderrWrite = err[1];
        state.fErrorWrite = failure[1];
        // No signal handler of the VM may run in the child (with vfork it would run on the
        // parent's memory); the child puts the mask back just before the exec.
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &state.fOldMask);
        ooChildTrace(plan.fTraceFD, plan.fUseVfork ? "vfork...\n" : "fork...\n");
        pid = plan.fUseVfork ? vfork() : fork();
        if (pid == 0) RunChild(state);
        if (pid < 0) error = errno;
        pthread_sigmask(SIG_SETMASK, &state.fOldMask, nullptr);
    }
    CloseQuietly(in[0]);
    CloseQuietly(out[1]);
    CloseQuietly(err[1]);
    CloseQuietly(failure[1]);
    FreeCandidates(state.fCandidates);
    if (pid > 0) {
        ooChildTraceNumber(plan.fTraceFD, "PARENT: within parent..grdpid=", pid, "\n");
        ooChildTrace(plan.fTraceFD, "PARENT: get execvp result value...\n");
        error = ReadOutcome(failure[0]);
        if (error != 0) {
            ooChildTraceNumber(plan.fTraceFD, "PARENT: got execvp error value: ", error, ".\n");
            Reap(pid);
        } else {
            ooChildTrace(plan.fTraceFD, "PARENT: child is running ok.\n");
        }
    }
    CloseQuietly(failure[0]);
    if (error != 0) {
        CloseQuietly(in[1]);
        CloseQuietly(out[0]);
        CloseQuietly(err[0]);
        ooChildTraceNumber(plan.fTraceFD, "returning error: ", error, ".\n");
        result.fErrno = error;
        return result;
    }
    ooChildTraceNumber(plan.fTraceFD, "PARENT: returning success: ", 0, ".\n");
    result.fPid = pid;
    result.fStdin = in[1];
    result.fStdout = out[0];
    result.fStderr = err[0];
    return result;
}
