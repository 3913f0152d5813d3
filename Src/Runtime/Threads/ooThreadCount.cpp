/*
 * Detects when the thread count climbs past a configured threshold and reports it with a thread
 * dump. ooThread_New reads the settings first, runs the check during registration under the
 * thread-queue lock, which also guards the state, and writes the report after releasing that lock.
 */
#include "Runtime/Threads/ooThreadCount.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

enum WarningState { kBelow, kExceeded, kReported };

pthread_once_t sOnce = PTHREAD_ONCE_INIT;
int sThreshold;
int sHysteresis = 5;
WarningState sState = kBelow;

void ReadSettings() {
    if (const char* value = std::getenv("VARNE_THREAD_THRESHOLD")) {
        // Text that does not start with a number gives 0, which turns the check off.
        sThreshold = static_cast<int>(std::strtol(value, nullptr, 10));
        const char* hysteresis = std::getenv("VARNE_THREAD_HYSTERESIS");
        sHysteresis = hysteresis != nullptr ? static_cast<int>(std::strtol(hysteresis, nullptr, 10)) : 5;
    }
}

// The warning file is new, private to the user and never reached through a link.
FILE* OpenWarningFile(const char* base) {
    char name[4096];
    uint32_t stamp = static_cast<uint32_t>(PlatformCurrentTimeMillis());
    int length = std::snprintf(name, sizeof name, "%s-%x", base, stamp);
    // snprintf returns the length it needed, so 4096 or more means a truncated name; the caller
    // then falls back to stdout.
    if (length < 0 || length >= static_cast<int>(sizeof name)) return nullptr;
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "w");
    if (file == nullptr) close(fd);
    return file;
}

}  // namespace

void ReadThreadCountSettings() { pthread_once(&sOnce, ReadSettings); }

bool ThreadCountWarningCheck(int threadCount) {
    if (sThreshold <= 0) return false;
    // With threshold 100 and hysteresis 5, a count of 101 reports once, later counts of 96 or more
    // stay silent, and 95 re-arms the warning.
    if (sState == kBelow) {
        if (threadCount > sThreshold) sState = kExceeded;
    } else if (threadCount <= sThreshold - sHysteresis) {
        sState = kBelow;
    }
    if (sState != kExceeded) return false;
    sState = kReported;
    return true;
}

void WriteThreadCountWarning() {
    static const char kRule[] =
        "-------------------------------------------------------------------------\n";
    const char* fileName = std::getenv("VARNE_THREAD_THRESHOLD_FILE");
    FILE* out = fileName != nullptr ? OpenWarningFile(fileName) : stdout;
    if (out == nullptr) out = stdout;
    std::fputs(kRule, out);
    std::fputs(":::::::::::::::: THREAD COUNT WARNING THRESHOLD EXCEEDED ::::::::::::::::\n", out);
    std::fflush(out);
    DumpAllThreads(out);
    std::fflush(out);
    std::fputs(kRule, out);
    std::fflush(out);
    if (out != stdout) std::fclose(out);
}

void ResetThreadCountWarningForTest() {
    sThreshold = 0;
    sHysteresis = 5;
    sState = kBelow;
    // Called directly, since sOnce would not let ReadThreadCountSettings run it a second time.
    ReadSettings();
}
