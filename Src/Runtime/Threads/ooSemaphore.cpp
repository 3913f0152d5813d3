#include "Runtime/Threads/ooSemaphore.h"

#include <cerrno>
#include <ctime>

#include "Runtime/Threads/ooMustComplete.h"

namespace {

// Waits are measured on the monotonic clock, so setting the wall clock neither cuts a
// wait short nor stretches it.
struct timespec MonotonicNow() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

struct timespec AddMillis(struct timespec at, uint32_t ms) {
    at.tv_sec += ms / 1000;
    at.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    while (at.tv_nsec >= 1000000000L) {
        at.tv_nsec -= 1000000000L;
        at.tv_sec++;
    }
    return at;
}

bool Reached(const struct timespec& deadline) {
    struct timespec now = MonotonicNow();
    return now.tv_sec > deadline.tv_sec ||
           (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

// Called with the mutex held; returns with it held. 0 when a unit is available.
int WaitUntimed(ooSemaphoreMD* sem) {
    while (sem->fCount <= 0) {
        int status = pthread_cond_wait(&sem->fCondition, &sem->fMutex);
        if (status != 0 && status != EINTR) return status;
    }
    return 0;
}

// Called with the mutex held. A unit that is available when the time runs out is taken:
// a signal that raced with the time-out is never lost, and a time-out never consumes one.
int WaitTimed(ooSemaphoreMD* sem, uint32_t ms) {
    struct timespec deadline = AddMillis(MonotonicNow(), ms);
    while (sem->fCount <= 0) {
        int status = pthread_cond_timedwait(&sem->fCondition, &sem->fMutex, &deadline);
        if (status == EINTR || sem->fCount > 0) continue;
        if (status == ETIMEDOUT || status == EINVAL || Reached(deadline)) return kSemaphoreTimedOut;
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace

int ooSemaphore_Init(ooSemaphoreMD* sem, int32_t initial, int32_t maximum) {
    int status = pthread_mutex_init(&sem->fMutex, nullptr);
    if (status != 0) return status;
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    status = pthread_cond_init(&sem->fCondition, &attributes);
    pthread_condattr_destroy(&attributes);
    sem->fCount = initial;
    sem->fMaximum = maximum;
    return status;
}

bool ooSemaphore_TryTake(ooSemaphoreMD* sem) {
    pthread_mutex_lock(&sem->fMutex);
    bool taken = sem->fCount > 0;
    if (taken) sem->fCount--;
    pthread_mutex_unlock(&sem->fMutex);
    return taken;
}

void ooSemaphore_Destroy(ooSemaphoreMD* sem) {
    pthread_cond_destroy(&sem->fCondition);
    pthread_mutex_destroy(&sem->fMutex);
}

extern "C" int ooSemaphore_Wait(ooSemaphoreMD* sem, uint32_t ms) {
    int depth = ooThread_LeaveMCCompletely();
    pthread_mutex_lock(&sem->fMutex);
    int result = ms == 0 ? WaitUntimed(sem) : WaitTimed(sem, ms);
    // Only a successful wait takes a unit: a time-out or a failure leaves the count as it
    // was, so it can never drift below zero.
    if (result == 0) sem->fCount--;
    pthread_mutex_unlock(&sem->fMutex);
    if (depth > 0) ooThread_EnterMCMultiple(depth);
    return result;
}

extern "C" int ooSemaphore_Signal(ooSemaphoreMD* sem) {
    pthread_testcancel();
    pthread_mutex_lock(&sem->fMutex);
    if (sem->fCount < sem->fMaximum) sem->fCount++;
    pthread_mutex_unlock(&sem->fMutex);
    return pthread_cond_signal(&sem->fCondition);
}
