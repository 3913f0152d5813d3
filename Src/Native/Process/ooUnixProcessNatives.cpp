// A child is started by ooChildStart with the MustComplete lock given up; the Java texts it
// needs are copied to native memory first, since objects may move meanwhile.
//
// Waiting and ending are ordered by one lock so that a signal never reaches a process id
// that was reaped and could have been reused: the started children that are not reaped
// yet are listed under the lock, the wait reaps a child and takes it off the list under
// the lock, and destroyNative signals only a child on the list.
//
// The wait runs on the process's reaper thread (a daemon). It blocks on a descriptor for
// the child (pidfd), which becomes readable when the child ends, for at most 50 ms at a
// time, and passes a safe point between the waits, so that the end of the VM can stop the
// thread like any other daemon. Where the kernel has no pidfd, it asks without blocking
// and sleeps between the questions (from 50 microseconds, growing by half up to 50 ms).
#include "Native/Process/ooUnixProcessNatives.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/IO/ooConfinedPath.h"
#include "Native/Process/ooChildStart.h"
#include "Runtime/IO/ooPlatformFile.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "varne.h"

namespace {

const int32_t kMaxElements = 255;

const long kFirstPauseNanos = 50000;
const long kLongestPauseNanos = 50000000;
const int kLongestWaitMillis = 50;

#ifndef __NR_pidfd_open
#define __NR_pidfd_open 434
#endif

pthread_mutex_t sReapLock = PTHREAD_MUTEX_INITIALIZER;

// The children started and not reaped yet, guarded by sReapLock.
struct LiveChild {
    pid_t fPid;
    LiveChild* fNext;
};
LiveChild* sLiveChildren = nullptr;

void AddLiveChild(pid_t pid) {
    LiveChild* child = static_cast<LiveChild*>(VarneAlloc(sizeof(LiveChild)));
    if (child == nullptr) return;
    child->fPid = pid;
    pthread_mutex_lock(&sReapLock);
    child->fNext = sLiveChildren;
    sLiveChildren = child;
    pthread_mutex_unlock(&sReapLock);
}

// Expects sReapLock. Takes the child off the list; false when it was not on it.
bool RemoveLiveChild(pid_t pid) {
    for (LiveChild** link = &sLiveChildren; *link != nullptr; link = &(*link)->fNext) {
        if ((*link)->fPid == pid) {
            LiveChild* child = *link;
            *link = child->fNext;
            VarneFree(child);
            return true;
        }
    }
    return false;
}

// Expects sReapLock.
bool IsLiveChild(pid_t pid) {
    for (LiveChild* child = sLiveChildren; child != nullptr; child = child->fNext) {
        if (child->fPid == pid) return true;
    }
    return false;
}

// Whether the child has ended, asked without blocking and without reaping it.
bool HasEnded(pid_t pid) {
    siginfo_t info;
    int rc;
    do {
        std::memset(&info, 0, sizeof info);
        rc = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (rc != 0 && errno == EINTR);
    return rc != 0 || info.si_pid == pid;
}

void Pause(long nanos) {
    struct timespec pause = {0, nanos};
    nanosleep(&pause, nullptr);
}

[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

[[noreturn]] void ThrowIOException(const char* detail) {
    ThrowVMException(detail != nullptr ? NewIOExceptionWithMessage(detail) : NewIOException(),
                     "java/io/IOException");
}

// -Djava.lang.runtime.exec.debug: the trace file, opened (and truncated) on first use,
// created 0600 and never through a symbolic link. -1 when tracing is off.
int TraceFD() {
    static int sFD = -2;
    if (sFD == -2) {
        sFD = HasSystemProperty("java.lang.runtime.exec.debug")
                  ? ooPLATFORM_FileOpenPrivate("log_java_lang_runtime_exec.txt", "wb")
                  : -1;
    }
    return sFD;
}

// -Djava.lang.runtime.exec.vfork: read once; the first start in vfork mode says so.
bool UseVfork() {
    static int sAnswer = -1;
    if (sAnswer < 0) {
        sAnswer = HasSystemProperty("java.lang.runtime.exec.vfork") ? 1 : 0;
        if (sAnswer != 0) {
            std::fputs("Using vfork during java.lang.Runtime.exec due to java system property "
                       "java.lang.runtime.exec.vfork set.\n",
                       stdout);
            std::fflush(stdout);
        }
    }
    return sAnswer != 0;
}

void FreeTexts(char** texts) {
    if (texts == nullptr) return;
    for (char** p = texts; *p != nullptr; ++p) VarneFree(*p);
    VarneFree(texts);
}

// A null element of a String array throws NullPointerException; checked for both arrays
// before anything is copied, so that no copy is left behind.
void CheckElements(ooArray* array) {
    if (array == nullptr) return;
    for (int32_t i = 0; i < array->Length(); ++i) {
        if (array->fObject[i] == nullptr) ThrowNullPointer();
    }
}

// The strings of a String array (without null elements) as a NULL-terminated vector of
// UTF-8 texts in native memory.
char** CopyTexts(ooArray* array) {
    int32_t n = array->Length();
    char** texts = static_cast<char**>(VarneAlloc(static_cast<uint32_t>((n + 1) * sizeof(char*))));
    if (texts == nullptr) ThrowIOException(std::strerror(ENOMEM));
    for (int32_t i = 0; i <= n; ++i) texts[i] = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        uint32_t length = 0;
        ooString* s = reinterpret_cast<ooString*>(array->fObject[i]);
        uint8_t* text = ooString::CopyUTF8(s, nullptr, 0, &length, true);
        texts[i] = reinterpret_cast<char*>(text);
    }
    return texts;
}

// With a jail root, an absolute working directory is opened below the root (links
// resolved inside it) and the child changes to it with fchdir. -1 with errno set when
// that open fails; -2 when no jail applies.
int OpenConfinedDirectory(const char* directory) {
    if (directory == nullptr || !IsConfinedPath(directory)) return -2;
    return OpenConfinedPath(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int32_t* ProcessIDField(ooObject* self) {
    return static_cast<int32_t*>(WellKnownField(ooWK_orvo_lang_UnixProcess_processID, self));
}

void StoreDescriptor(ooTransitionVector* field, ooObject* self, int fd) {
    ooObject* descriptor = *static_cast<ooObject**>(WellKnownField(field, self));
    if (descriptor == nullptr) ThrowNullPointer();
    *static_cast<int32_t*>(WellKnownField(ooWK_java_io_FileDescriptor_fd, descriptor)) = fd;
}

// The status as the Java side reports it: the exit status, or the number of the signal
// that stopped or ended the child.
int32_t DecodeStatus(int status, int traceFD) {
    if (WIFEXITED(status)) {
        ooChildTraceNumber(traceFD, "Exit waitpid with normal exitstatus: ", WEXITSTATUS(status), ".\n");
        return WEXITSTATUS(status);
    }
    if (WIFSTOPPED(status)) {
        ooChildTraceNumber(traceFD, "Exit waitpid with child stopped: ", WSTOPSIG(status), ".\n");
        return WSTOPSIG(status);
    }
    ooChildTraceNumber(traceFD, "Exit waitpid with child recvd signal: ", WTERMSIG(status), ".\n");
    return WTERMSIG(status);
}

}  // namespace

int32_t orvo_lang_UnixProcess::execNative(ooObject* self, ooArray* command, ooArray* environment,
                                          ooString* directory, int32_t mergeErrors) {
    int traceFD = TraceFD();
    ooChildTrace(traceFD, "Enter execNative.\n");
    if (command == nullptr || command->Length() < 1 || command->Length() > kMaxElements) {
        ooChildTrace(traceFD, "java.io.IOException: null inProgArray.\n");
        ThrowIOException(nullptr);
    }
    if (environment != nullptr && environment->Length() > kMaxElements) {
        ooChildTrace(traceFD, "java.io.IOException: misconfigured environment pointer.\n");
        ThrowIOException(nullptr);
    }
    CheckElements(command);
    CheckElements(environment);
    bool useVfork = UseVfork();
    char** argv = CopyTexts(command);
    char** envp = environment != nullptr ? CopyTexts(environment) : nullptr;
    char* dir = nullptr;
    if (directory != nullptr) {
        uint32_t length = 0;
        dir = reinterpret_cast<char*>(ooString::CopyUTF8(directory, nullptr, 0, &length, true));
    }

    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = self;
    int depth = ooThread_LeaveMCCompletely();
    ooChildPlan plan = {argv, envp, dir, -1, mergeErrors != 0, useVfork, traceFD};
    ooChildStartResult result = {0, -1, -1, -1, -1};
    int dirFD = OpenConfinedDirectory(dir);
    if (dirFD == -1) {
        result.fErrno = errno;
    } else {
        plan.fDirectoryFD = dirFD;
        result = ooChildStart(plan);
        if (dirFD >= 0) close(dirFD);
    }
    ooThread_EnterMCMultiple(depth);
    ooThread_PulseMC();
    self = slots[0];
    ooGCFrame_Pop(&frame, nullptr);
    FreeTexts(argv);
    FreeTexts(envp);
    if (dir != nullptr) VarneFree(dir);

    if (result.fErrno != 0) {
        ooChildTraceNumber(traceFD, "Exit execNative via exception errno: ", result.fErrno, ".\n");
        ThrowIOException(std::strerror(result.fErrno));
    }
    StoreDescriptor(ooWK_orvo_lang_UnixProcess_mFdStdin, self, result.fStdin);
    StoreDescriptor(ooWK_orvo_lang_UnixProcess_mFdStdout, self, result.fStdout);
    StoreDescriptor(ooWK_orvo_lang_UnixProcess_mFdStderr, self, result.fStderr);
    *ProcessIDField(self) = result.fPid;
    AddLiveChild(result.fPid);
    ooChildTraceNumber(traceFD, "Exit execNative childPID: ", result.fPid, ".\n");
    return result.fPid;
}

// Waits until the child has ended, then reaps it under the reap lock; 127 when there is
// nothing to wait for. No object is touched once the wait has begun.
int32_t orvo_lang_UnixProcess::waitForNative(ooObject* self) {
    int traceFD = TraceFD();
    pid_t pid = *ProcessIDField(self);
    ooChildTraceNumber(traceFD, "Enter waitpid. Waiting for PID: ", pid, "\n");
    if (pid <= 0) return 127;
    // A ThreadDeath delivered at a safe point (the end of the VM) leaves the descriptor
    // open; the process is ending then.
    int pidfd = static_cast<int>(syscall(__NR_pidfd_open, pid, 0));
    long pause = kFirstPauseNanos;
    for (;;) {
        int depth = ooThread_LeaveMCCompletely();
        if (pidfd >= 0) {
            struct pollfd ready = {pidfd, POLLIN, 0};
            poll(&ready, 1, kLongestWaitMillis);
        }
        bool ended = HasEnded(pid);
        if (!ended && pidfd < 0) Pause(pause);
        ooThread_EnterMCMultiple(depth);
        ooThread_PulseMC();
        if (ended) break;
        pause = pause + pause / 2 < kLongestPauseNanos ? pause + pause / 2 : kLongestPauseNanos;
    }
    if (pidfd >= 0) close(pidfd);
    int status = 0;
    pid_t reaped = -1;
    pthread_mutex_lock(&sReapLock);
    if (RemoveLiveChild(pid)) {
        do {
            reaped = waitpid(pid, &status, 0);
        } while (reaped < 0 && errno == EINTR);
    }
    pthread_mutex_unlock(&sReapLock);
    if (reaped != pid) return 127;
    return DecodeStatus(status, traceFD);
}

// SIGTERM to a child that has not been reaped; nothing once it has.
void orvo_lang_UnixProcess::destroyNative(ooObject* self) {
    int traceFD = TraceFD();
    ooChildTrace(traceFD, "Enter destroyNative.\n");
    pid_t pid = *ProcessIDField(self);
    pthread_mutex_lock(&sReapLock);
    if (pid > 0 && IsLiveChild(pid)) {
        ooChildTraceNumber(traceFD, "killing ", pid, " with SIGTERM.\n");
        kill(pid, SIGTERM);
    }
    pthread_mutex_unlock(&sReapLock);
    ooChildTrace(traceFD, "Exit destroyNative.\n");
}

ooObject* RuntimeExecNative(ooObject*, ooArray* command, ooArray* environment, ooObject* directory,
                            int32_t mergeErrors) {
    if (command == nullptr) ThrowNullPointer();
    typedef void (*Constructor)(ooObject*, ooArray*, ooArray*, ooObject*, int32_t);
    ooGCFrame frame;
    ooObject* slots[4];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = command;
    slots[2] = environment;
    slots[3] = directory;
    slots[0] = ooObject_New(WellKnownClass(ooWK_orvo_lang_UnixProcess), false);
    reinterpret_cast<Constructor>(ooWK_orvo_lang_UnixProcess_ctor)(
        slots[0], reinterpret_cast<ooArray*>(slots[1]), reinterpret_cast<ooArray*>(slots[2]), slots[3], mergeErrors);
    return ooGCFrame_Pop(&frame, slots[0]);
}

namespace {
template <typename F>
void* Fn(F f) {
    return reinterpret_cast<void*>(f);
}

const ooNativeMethodRow kRows[] = {
    {"execNative", "([Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;Z)I",
     Fn(&orvo_lang_UnixProcess::execNative)},
    {"waitForNative", "()I", Fn(&orvo_lang_UnixProcess::waitForNative)},
    {"destroyNative", "()V", Fn(&orvo_lang_UnixProcess::destroyNative)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_orvo_lang_UnixProcess = {"orvo/lang/UnixProcess", kRows, nullptr, nullptr};
