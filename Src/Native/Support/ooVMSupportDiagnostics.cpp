// VMSupport's diagnostic natives: text on standard output, thread and heap dumps, the
// parameter-passing self-test, a forced crash and a core snapshot, the clock, and the
// fixed answers and stubs of services this VM does not have.
//
// Dump files named from Java are diagnostic files: an absolute name lies below the jail
// root when -Xjail: sets one (normalised, never climbing out), and the file is created
// with mode 0600 and never through a symbolic link.
#include "Native/Support/ooVMSupportNatives.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ooPrintf.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/IO/ooJailPath.h"
#include "Runtime/IO/ooPlatformFile.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooPlatformTime.h"

namespace {

const char* TextOf(ooString* s) {
    ooString::EnsureUTF8(s);
    return s->UTFChars();
}

// The confined form of an absolute name when a jail root is set (false when it does not
// fit the buffer), else the name itself.
bool ConfinedName(const char* name, char* out, size_t size, bool* belowRoot) {
    const char* jail = gCmdLineArgs.fJailRoot;
    *belowRoot = name[0] == '/' && jail != nullptr && jail[0] != '\0';
    if (!*belowRoot) {
        if (std::strlen(name) >= size) return false;
        std::strcpy(out, name);
        return true;
    }
    return NormaliseBelowRoot(name, out, size);
}

// A diagnostic file for writing, or -1.
int OpenDumpFile(const char* name) {
    char path[2048];
    bool belowRoot = false;
    if (!ConfinedName(name, path, sizeof path, &belowRoot)) return -1;
    return belowRoot ? ooPLATFORM_FileOpenPrivateInRoot(gCmdLineArgs.fJailRoot, path, "w+")
                     : ooPLATFORM_FileOpenPrivate(path, "w+");
}

void Rule(ooOutputStream* out) {
    char line[75];
    std::memset(line, '-', 73);
    line[73] = '\n';
    line[74] = '\0';
    out->Printf("%s", line);
    out->Flush();
}

bool Differs(double value, double expected) { return !(value == expected); }

// The fault is the point. The pointer is read from a volatile word so that the compiler
// cannot see the null store (and drop the call as undefined behaviour), and the
// undefined-behaviour checker of the sanitizer build is kept out, which would end the
// program before the hardware fault reaches the VM's crash handler.
int* volatile sNowhere = nullptr;

__attribute__((noinline, no_sanitize_undefined)) void CrashHere() {
    int* nowhere = sNowhere;
    *nowhere = 1;
}

}  // namespace

void orvo_lang_VMSupport::println(ooString* text) {
    RequireBootCallerOfVMSupport();
    if (text == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    std::printf("%s\n", TextOf(text));
    std::fflush(stdout);
}

void orvo_lang_VMSupport::dumpThreads(ooString* file, int32_t) {
    RequireBootCallerOfVMSupport();
    int fd = file != nullptr ? OpenDumpFile(TextOf(file)) : 1;
    if (fd < 0) return;
    ooFileOutputStream out(fd);
    Rule(&out);
    DumpThreads(&out, false);
    out.Flush();
    Rule(&out);
    out.Close();
}

// The memory profile's file name goes through the same rules as the thread dump's; a name
// that cannot be confined writes no profile.
void orvo_lang_VMSupport::dumpHeap(ooString* file, int32_t detail, int32_t tagged) {
    RequireBootCallerOfVMSupport();
    char path[2048];
    bool belowRoot = false;
    const char* name = nullptr;
    if (file != nullptr) {
        if (!ConfinedName(TextOf(file), path, sizeof path, &belowRoot) || belowRoot) return;
        name = path;
    }
    gObjectHeap->AllocLock();
    WriteMemoryProfile(detail != 0, tagged != 0, name);
    gObjectHeap->AllocUnlock();
}

int32_t orvo_lang_VMSupport::assertParameterPassingToNative(int32_t a1, double a2, int32_t a3, float a4, int64_t a5,
                                                             int32_t a6, int32_t a7, double a8, double a9,
                                                             int64_t a10, int32_t a11) {
    RequireBootCallerOfVMSupport();
    std::printf("a1 : %ld\n", long(a1));
    std::printf("a2 : %g\n", a2);
    std::printf("a3 : %ld\n", long(a3));
    std::printf("a4 : %g\n", double(a4));
    std::printf("a5 : %lld\n", static_cast<long long>(a5));
    std::printf("a6 : %ld\n", long(a6));
    std::printf("a7 : %ld\n", long(a7));
    std::printf("a8 : %g\n", a8);
    std::printf("a9 : %g\n", a9);
    std::printf("a10: %lld\n", static_cast<long long>(a10));
    std::printf("a11: %ld\n", long(a11));
    std::fflush(stdout);
    if (a1 != 1) return -1;
    if (Differs(a2, 2.0)) return -2;
    if (a3 != 3) return -3;
    if (Differs(a4, 4.0)) return -4;
    if (static_cast<int32_t>(a5) != 5) return -5;
    if (a6 != 6) return -6;
    if (a7 != 7) return -7;
    if (Differs(a8, 8.0)) return -8;
    if (Differs(a9, 9.0)) return -9;
    if (static_cast<int32_t>(a10) != 10) return -10;
    if (a11 != 11) return -11;
    return 42;
}

void orvo_lang_VMSupport::doNothing() { RequireBootCallerOfVMSupport(); }

// The fault goes to the VM's fatal-error handling and crash report.
void orvo_lang_VMSupport::forceCrash() {
    RequireBootCallerOfVMSupport();
    void* block = NativeAlloc(16);
    int local = 0;
    std::printf("forcing crashing for debugging purposes.\n");
    std::printf(" crashFunction=%p, return address close to=%p, param0=%p, sample heap address: %p., stack: %p\n",
                reinterpret_cast<void*>(&CrashHere), reinterpret_cast<void*>(&orvo_lang_VMSupport::forceCrash),
                reinterpret_cast<void*>(0x12345678), block, static_cast<void*>(&local));
    std::fflush(stdout);
    CrashHere();
    std::printf("Something went wrong, if you see this: %ld!\n", long(local));
    NativeFree(block);
}

// The child aborts at once, so that the system's core dump records the VM as it was; the
// parent reaps it and goes on.
void orvo_lang_VMSupport::vmSnapshot() {
    RequireBootCallerOfVMSupport();
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        signal(SIGABRT, SIG_DFL);
        abort();
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void orvo_lang_VMSupport::nativeSetCurrentTimeMillis(int64_t millis) {
    RequireBootCallerOfVMSupport();
    SetCurrentTimeMillis(millis);
}

int32_t orvo_lang_VMSupport::isResumedState() {
    RequireBootCallerOfVMSupport();
    return 0;
}

int32_t orvo_lang_VMSupport::suspendVMState(ooString*) {
    RequireBootCallerOfVMSupport();
    return 0;
}

void orvo_lang_VMSupport::ensureObjectRestored(ooObject*) { RequireBootCallerOfVMSupport(); }

int32_t orvo_lang_VMSupport::availableProcessors() {
    RequireBootCallerOfVMSupport();
    return 1;
}

int32_t orvo_lang_VMSupport::isBigEndian() {
    RequireBootCallerOfVMSupport();
    return 0;
}

// The method profiler does not exist: starting one reports failure, the rest does nothing.
void orvo_lang_VMSupport::methodProfilerStop() { RequireBootCallerOfVMSupport(); }

int32_t orvo_lang_VMSupport::methodProfilerStartThread(ooObject*, int32_t, int32_t) {
    RequireBootCallerOfVMSupport();
    return 0;
}

int32_t orvo_lang_VMSupport::methodProfilerStartThreads(ooArray*, int32_t, int32_t) {
    RequireBootCallerOfVMSupport();
    return 0;
}

int32_t orvo_lang_VMSupport::methodProfilerStartAll(int32_t) {
    RequireBootCallerOfVMSupport();
    return 0;
}

void orvo_lang_VMSupport::methodProfilerReset() { RequireBootCallerOfVMSupport(); }

void orvo_lang_VMSupport::methodProfilerDump(ooString*) { RequireBootCallerOfVMSupport(); }
