// Helpers shared by the thread tests: polling with generous limits (everything may run
// under emulation) and VM worker threads that loop through safe points.
#ifndef THREAD_TEST_SUPPORT_H
#define THREAD_TEST_SUPPORT_H

#include <chrono>
#include <thread>

#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"

namespace threadtest {

using Clock = std::chrono::steady_clock;

// Like every blocking call of a VM thread, the waits below release the caller's
// MustComplete lock, so that a stop-the-world never waits for a sleeping test.
template <typename Condition>
bool Eventually(Condition condition, int seconds = 120) {
    int depth = ooThread_LeaveMCCompletely();
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    bool met = true;
    while (!condition()) {
        if (Clock::now() > deadline) {
            met = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ooThread_EnterMCMultiple(depth);
    return met;
}

inline void SleepMs(int ms) {
    int depth = ooThread_LeaveMCCompletely();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ooThread_EnterMCMultiple(depth);
}

inline void JoinReleased(std::thread& thread) {
    int depth = ooThread_LeaveMCCompletely();
    thread.join();
    ooThread_EnterMCMultiple(depth);
}

inline long ElapsedMs(Clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// A Java-visible service thread that counts loop rounds, passing a safe point in each, until
// told to stop. The record is freed by the thread itself once it has finished.
struct Worker {
    volatile long fRounds = 0;
    volatile bool fStop = false;
    volatile bool fFinished = false;
    ooThread* volatile fRecord = nullptr;

    static void Entry(ooThread* thread, void* argument) {
        Worker* self = static_cast<Worker*>(argument);
        self->fRecord = thread;
        while (!self->fStop) {
            self->fRounds = self->fRounds + 1;
            ooJThread::PulseMC(thread);
        }
        self->fFinished = true;
    }
};

// Stops a worker and waits until its thread has finished with it: fFinished is the last
// thing the thread writes to the worker.
inline bool StopWorker(Worker* worker) {
    worker->fStop = true;
    return Eventually([worker] { return worker->fFinished; });
}

// Starts a worker and waits until it runs. A worker that does not come up in time is
// stopped again, so that it does not start late and go on using the worker unseen.
inline bool StartWorker(Worker* worker, uint8_t javaVisible = 1) {
    ooThread_NewSystem(Worker::Entry, worker, "worker", -1, javaVisible);
    if (Eventually([worker] { return worker->fRounds > 0; })) return true;
    StopWorker(worker);
    return false;
}

// For a worker made with new: stops it and deletes it once its thread has finished with
// it. A worker whose thread does not finish is left to that thread, never freed under it.
inline bool StopAndDeleteWorker(Worker* worker) {
    if (!StopWorker(worker)) return false;
    delete worker;
    return true;
}

}  // namespace threadtest

#endif  // THREAD_TEST_SUPPORT_H
