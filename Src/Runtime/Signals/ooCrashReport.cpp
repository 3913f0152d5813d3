#include "Runtime/Signals/ooCrashReport.h"

#include <setjmp.h>

#include <cstdio>
#include <cstdlib>

#include "Memory/Heap/ooMemory.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/IO/ooPlatformFile.h"
#include "Runtime/LifeCycle/ooVarne.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooDebuggerAttach.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Signals/ooCrashHeader.h"
#include "Runtime/Signals/ooJavaFault.h"
#include "Runtime/Signals/ooSignalHandlers.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const size_t kReportNameSize = 4096;

// The jump back into the report this thread is writing, for a fault inside the report.
__thread sigjmp_buf* tReportInProgress = nullptr;

// The report file, created anew (never an existing file, never through a symbolic link,
// mode 0600); standard output when it cannot be made.
int OpenReportFile() {
    char name[kReportNameSize];
    uint32_t millis = static_cast<uint32_t>(PlatformCurrentTimeMillis());
    if (!CrashReportFileName(CrashReportBaseName(), millis, name, sizeof name)) {
        std::printf("The crash report name is too long; the report goes to standard output.\n");
        return 1;
    }
    bool sync = std::getenv("VARNECRASHREPORTSYNC") != nullptr;
    int fd = ooPLATFORM_FileOpenPrivate(name, sync ? "w+sx" : "w+x");
    if (fd < 0) {
        std::printf("The crash report %s cannot be created; the report goes to standard output.\n", name);
        return 1;
    }
    std::printf("Crash report written to %s\n", name);
    return fd;
}

// -Xcrashreportdetail: every block of the object heap, then a marking-only collection
// that checks what the blocks hold (a collection already running is not started again).
void WriteHeapStatus(ooFileOutputStream* out) {
    ooMemory* heap = gObjectHeap;
    if (heap == nullptr) return;
    bool collecting = gCollectionRunning;
    heap->AllocLock();
    heap->DumpHeap(out);
    WriteDumpHeading(out, collecting ? "CRASHED DURING GARBAGE COLLECTION - CHECKING STATUS" : "CHECKING HEAP STATUS");
    out->Flush();
    heap->RequestGC(kGCFull | kGCMarkOnly);
    heap->AllocUnlock();
    WriteDumpHeading(out, "HEAP STATUS OK - DUMPING SYSTEM HEAP");
    out->Flush();
}

void WriteReportFile(int signal, siginfo_t* info, void* context) {
    ooFileOutputStream out(OpenReportFile());
    WriteCrashHeader(&out, signal, info, context, false);
    out.Flush();
    WriteDumpRule(&out);
    WriteThreadStackTrace(&out);
    out.Flush();
    WriteDumpRule(&out);
    DumpThreads(&out, true);
    out.Flush();
    if (gObjectHeap != nullptr) gObjectHeap->PrintGCLog(&out);
    if (gCmdLineArgs.fCrashReportDetail && std::getenv("VARNEDISABLEHEAPDUMP") == nullptr) WriteHeapStatus(&out);
    WriteDumpHeading(&out, "SYSTEM STATUS DUMP COMPLETE");
    out.Close();
}

void WriteReport(int signal, siginfo_t* info, void* context) {
    std::fflush(stdout);
    std::printf("%s", kDumpRule);
    WriteCrashHeader(nullptr, signal, info, context, false);
    if (!IsVMRunning()) return;
    std::printf("Stack Trace:\n");
    ooThread_DumpStackTrace();
    std::printf("%s", kDumpRule);
    ooThread_DumpThreadStackInfo();
    std::fflush(stdout);
    if (std::getenv("VARNECRASHREPORTDISABLED") == nullptr && !gCmdLineArgs.fDisableCrashReport)
        WriteReportFile(signal, info, context);
}

void AttachGdb() {
    if (std::getenv("VARNENOGDB") != nullptr) return;
    if (gCmdLineArgs.fArgv == nullptr || gCmdLineArgs.fArgv[0] == nullptr) return;
    static const char* const kCommands[] = {
        "continue", "set pagination off", "where", "info registers", "info args", "info locals", "bt", "list",
        "disassemble", "info threads", "thread apply all bt", "detach", "quit", nullptr,
    };
    if (AttachDebugger(gCmdLineArgs.fArgv[0], kCommands, true)) std::printf("GDB already attached\n");
}

// A fault while the report is written: the header marked as a reentry, then back into
// the report in progress, which ends at once.
[[noreturn]] void ReenterReport(int signal, siginfo_t* info, void* context) {
    WriteCrashHeader(nullptr, signal, info, context, true);
    siglongjmp(*tReportInProgress, 1);
}

}  // namespace

bool CrashReportFileName(const char* base, uint32_t millis, char* name, size_t size) {
    int length = std::snprintf(name, size, "%s-%08lX", base, static_cast<unsigned long>(millis));
    return length >= 0 && static_cast<size_t>(length) < size;
}

const char* CrashReportBaseName() {
    if (const char* base = std::getenv("VARNECRASHREPORT")) return base;
    if (gCmdLineArgs.fCrashReportName[0] != '\0') return gCmdLineArgs.fCrashReportName;
    return "VarneCrashReport";
}

void CrashHandler(int signal, siginfo_t* info, void* context) {
    if (IsSentByOtherProcess(info)) {
        PassOnSignal(signal, info, context);
        return;
    }
    ooThread* self = ooThread_Current();
    if (self == nullptr) {
        ChainToPreviousHandler(signal, info, context);
        ResetToDefault(signal);
        return;
    }
    // Again, and unblocked: a fault while the report is written must reach this handler.
    InstallHandler(signal, CrashHandler, 0);

    // The stopping thread may be rewriting code that this thread ran into: once it is
    // done, the instruction runs again.
    ooThread* stopper = ooJThread::Stopper();
    if (signal == SIGILL && stopper != nullptr && stopper != self) {
        WriteCrashHeader(nullptr, signal, info, context, false);
        return;
    }
    if (HandleJavaFault(signal, info, context)) return;
    if (tReportInProgress != nullptr) ReenterReport(signal, info, context);

    sigjmp_buf jump;
    if (sigsetjmp(jump, 1) == 0) {
        tReportInProgress = &jump;
        WriteReport(signal, info, context);
        AttachGdb();
    }
    tReportInProgress = nullptr;
    ChainToPreviousHandler(signal, info, context);
    ResetToDefault(signal);
}
