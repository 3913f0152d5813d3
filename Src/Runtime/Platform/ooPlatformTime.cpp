/*
 * Reads and sets the wall clock through the board hooks or the system, and offers a monotonic
 * clock, a sleep and process CPU time. Setting and reading share one atomic offset, which stands
 * in for a system clock that refused to change.
 */
#include "Runtime/Platform/ooPlatformTime.h"

#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <ctime>

#include "Runtime/Platform/ooBoardSupport.h"
#include "varne.h"

namespace {

// Read whole by every thread: a 64-bit atomic never shows half of an update.
std::atomic<int64_t> sClockOffset{0};
static_assert(std::atomic<int64_t>::is_always_lock_free, "the offset is read without a lock");

int SetSystemClock(const struct timeval* time) { return settimeofday(time, nullptr); }
std::atomic<ooSystemClockSetter> sClockSetter{SetSystemClock};

}  // namespace

int64_t PlatformCurrentTimeMillis() {
    BSP* bsp = CurrentBSP();
    if (bsp != nullptr && bsp->GetTimeMillis != nullptr) {
        int64_t result = 0;
        bsp->GetTimeMillis(bsp, &result);
        return result;
    }
    struct timeval now;
    gettimeofday(&now, nullptr);
    // The seconds are widened before the multiplication, which would overflow a 32-bit time_t.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000 +
           sClockOffset.load(std::memory_order_acquire);
}

void SetCurrentTimeMillis(int64_t ms) {
    // Cleared first, so that an accepted time is not shifted by an old offset and the difference
    // taken below starts from the bare system time.
    sClockOffset.store(0, std::memory_order_release);
    BSP* bsp = CurrentBSP();
    if (bsp != nullptr && bsp->SetTimeMillis != nullptr) {
        bsp->SetTimeMillis(bsp, ms);
        return;
    }
    struct timeval requested;
    requested.tv_sec = static_cast<time_t>(ms / 1000);
    requested.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    // Division truncates towards zero, so times before the epoch need a borrow: -1500 ms gives -1
    // s and -500000 us, which becomes -2 s and 500000 us.
    if (requested.tv_usec < 0) {
        requested.tv_sec -= 1;
        requested.tv_usec += 1000000;
    }
    if (sClockSetter.load()(&requested) != 0) {
        sClockOffset.store(ms - PlatformCurrentTimeMillis(), std::memory_order_release);
    }
}

void SetSystemClockSetter(ooSystemClockSetter setter) {
    sClockSetter.store(setter != nullptr ? setter : SetSystemClock);
}

int64_t PlatformNanoTime() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void PlatformSleepMillis(uint32_t ms) {
    struct timespec left = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // An interrupted nanosleep stores the time still to go in left, so the next round sleeps just
    // the remainder.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

int64_t GetProcessCpuTimeNanos() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_utime.tv_sec) * 1000000000 +
           static_cast<int64_t>(usage.ru_utime.tv_usec) * 1000;
}

extern "C" int64_t VarneCurrentTimeMillis(void) { return PlatformCurrentTimeMillis(); }
