/*
 * Writes timestamped lines about system chunks to one process-wide stream. Each logging function
 * takes the time first, then gets the stream from LogForLine, which opens it on first use and adds
 * a one-time marker once the VM is running. Allocations made beneath Java code also get a stack
 * trace.
 */
#include "Runtime/SystemChunks/ooSystemMemoryLog.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/LifeCycle/ooVarne.h"

namespace {

const char kDashes48[] = "------------------------------------------------";
const char kDashes61[] = "-------------------------------------------------------------";
static_assert(sizeof kDashes48 == 49 && sizeof kDashes61 == 62, "separator lengths");

std::atomic<bool> sInitializedLineWritten{false};

// Going through uint64_t makes the shift bring in zeros. 0x0000018C12345678 splits into 0x0000018C
// and 0x12345678, which the formats print side by side as one 16-digit number.
uint32_t HighWord(int64_t value) { return static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32); }
uint32_t LowWord(int64_t value) { return static_cast<uint32_t>(value); }

// Opened exactly once, by the first operation that logs, whichever thread it runs on;
// the stream lives for the rest of the process.
ooFileOutputStream& TheLog() {
    // The initialiser of a local static runs once; other threads that log meanwhile wait here
    // until the opening line has been written.
    static ooFileOutputStream* log = [] {
        static ooFileOutputStream stream(std::getenv("VARNE_SYSMEM_FILE"), STDOUT_FILENO);
        int64_t now = PlatformCurrentTimeMillis();
        stream.Printf("System Memory Logging started at 0x%08X%08X milliseconds\n%s\n",
                      HighWord(now), LowWord(now), kDashes48);
        return &stream;
    }();
    return *log;
}

// The log as it is before each line: once the VM is up, the first line says so.
ooFileOutputStream& LogForLine(int64_t now) {
    ooFileOutputStream& log = TheLog();
    // IsVMRunning is tested first so that lines logged during start-up leave the flag unset;
    // exchange then lets a single thread see false and write the marker.
    if (IsVMRunning() && !sInitializedLineWritten.exchange(true)) {
        log.Printf("[verbose-sysmem] [0x%08X%08X] varne-initialized\n", HighWord(now),
                   LowWord(now));
    }
    return log;
}

}  // namespace

void LogSystemChunkAllocated(uint32_t total, const void* address) {
    int64_t now = PlatformCurrentTimeMillis();
    ooFileOutputStream& log = LogForLine(now);
    log.Printf("[verbose-sysmem] [0x%08X%08X] Allocated system chunk : %d [0x%08X]\n",
               HighWord(now), LowWord(now), total, address);
    // A trace needs a running VM and a Java frame on this thread, so start-up allocations get the
    // single line.
    if (IsVMRunning() && CurrentThreadHasJavaFrame()) {
        log.Printf("%s\n", kDashes61);
        WriteThreadStackTrace(&log);
        log.Printf("%s\n", kDashes61);
    }
}

void LogSystemChunkRefused(uint32_t total) {
    int64_t now = PlatformCurrentTimeMillis();
    LogForLine(now).Printf("[verbose-sysmem] [0x%08X%08X] FAILED TO ALLOCATE SYSTEM CHUNK : %d\n",
                           HighWord(now), LowWord(now), total);
}

void LogSystemChunkFreed(const void* blockStart) {
    int64_t now = PlatformCurrentTimeMillis();
    LogForLine(now).Printf("[verbose-sysmem] [0x%08X%08X] Disposed system chunk : [0x%08X]\n",
                           HighWord(now), LowWord(now), blockStart);
}
