// ooSemaphore: a counting semaphore with a maximum and a timed wait in milliseconds, and
// ooMutex, a bare pthread mutex.
//
// The thread record embeds two semaphores (wake-up and resume); the VM's service threads
// sleep on them. Waiting releases the caller's MustComplete lock, so a stop-the-world
// never waits for a thread blocked here.
#ifndef OO_SEMAPHORE_H
#define OO_SEMAPHORE_H

#include <pthread.h>

#include <cstdint>

// The record; initialised by ooSemaphore_Init (the class constructor calls it).
struct ooSemaphoreMD {
    pthread_mutex_t fMutex;
    pthread_cond_t fCondition;  // waits are measured on the monotonic clock
    volatile int32_t fCount;    // units available
    int32_t fMaximum;           // the count never rises above it
};

// The result of a wait that ran out of time (ETIMEDOUT on Linux).
constexpr int kSemaphoreTimedOut = 110;

extern "C" {
// Takes one unit, waiting at most ms milliseconds (0 waits without limit), with the
// caller's MustComplete lock released. Returns 0 when a unit was taken, 110 when the
// time ran out, or the error of the pthread call that failed; only a result of 0 takes
// a unit.
int ooSemaphore_Wait(ooSemaphoreMD* sem, uint32_t ms);
// Adds one unit (never above the maximum) and wakes one waiter. Returns the status of
// the condition signal.
int ooSemaphore_Signal(ooSemaphoreMD* sem);
}

// Builds the mutex and the condition and sets the two counts; returns 0 or the error of
// the pthread call that failed.
int ooSemaphore_Init(ooSemaphoreMD* sem, int32_t initial, int32_t maximum);
// Takes a unit when one is available, without waiting; returns whether it took one.
bool ooSemaphore_TryTake(ooSemaphoreMD* sem);
// Destroys the condition, then the mutex.
void ooSemaphore_Destroy(ooSemaphoreMD* sem);

class ooSemaphore : public ooSemaphoreMD {
public:
    ooSemaphore(long initial, long maximum) {
        ooSemaphore_Init(this, static_cast<int32_t>(initial), static_cast<int32_t>(maximum));
    }
    ~ooSemaphore() { ooSemaphore_Destroy(this); }
    ooSemaphore(const ooSemaphore&) = delete;
    ooSemaphore& operator=(const ooSemaphore&) = delete;

    int Wait(uint32_t ms) { return ooSemaphore_Wait(this, ms); }
    int Signal() { return ooSemaphore_Signal(this); }
};

struct ooMutexMD {
    pthread_mutex_t fMutex;
};

class ooMutex : public ooMutexMD {
public:
    ooMutex() { pthread_mutex_init(&fMutex, nullptr); }
    ~ooMutex() { pthread_mutex_destroy(&fMutex); }
    ooMutex(const ooMutex&) = delete;
    ooMutex& operator=(const ooMutex&) = delete;

    void Lock() { pthread_mutex_lock(&fMutex); }
    void Unlock() { pthread_mutex_unlock(&fMutex); }
};

#endif  // OO_SEMAPHORE_H
