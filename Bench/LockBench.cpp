// Lock and stop-the-world costs: the uncontended critical section beside a pthread
// recursive mutex (the section should cost no more), and the latency of stopping and
// restarting the world with 1, 8 and 64 threads polling their safe points.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooMustComplete.h"

namespace {

void CriticalSectionEnterLeave(benchmark::State& state) {
    // Being static, the section is built on the first call and kept for later ones, since the
    // library may call this function several times while it settles the iteration count.
    static ooCriticalSection section("Bench::Section");
    for (auto _ : state) {
        ooCriticalSection_Enter(&section);
        ooCriticalSection_Leave(&section);
    }
}
BENCHMARK(CriticalSectionEnterLeave);

void PthreadRecursiveMutexLockUnlock(benchmark::State& state) {
    static pthread_mutex_t mutex;
    static bool ready = false;
    // Initialising a live mutex again is undefined, so the flag limits the set-up to the first
    // call.
    if (!ready) {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
        ready = true;
    }
    for (auto _ : state) {
        pthread_mutex_lock(&mutex);
        pthread_mutex_unlock(&mutex);
    }
}
BENCHMARK(PthreadRecursiveMutexLockUnlock);

// Shared by the benchmark and its threads. It lives on the benchmark's stack, so no poller may
// still use it when that function returns.
struct Poller {
    std::atomic<bool> fStop{false};
    std::atomic<int> fRunning{0};
};

void PollLoop(ooThread* thread, void* argument) {
    Poller* poller = static_cast<Poller*>(argument);
    poller->fRunning++;
    while (!poller->fStop.load(std::memory_order_relaxed)) ooJThread::PulseMC(thread);
    // The last touch of the shared record: once the count is back to 0, the record may go.
    poller->fRunning--;
}

// Leaves the MC at whatever depth the caller holds it, sleeps in 1 ms steps until the condition
// holds, then enters again to the same depth. The condition runs while it is left, so it should
// read only atomics.
void WaitReleased(const std::function<bool()>& condition) {
    int depth = ooThread_LeaveMCCompletely();
    while (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ooThread_EnterMCMultiple(depth);
}

void StopTheWorldLatency(benchmark::State& state) {
    Poller poller;
    int threads = static_cast<int>(state.range(0));
    for (int i = 0; i < threads; i++) ooThread_NewSystem(PollLoop, &poller, "poller", -1, 1);
    // Without this wait the first stops would be timed with fewer threads than the row's argument
    // says.
    WaitReleased([&] { return poller.fRunning.load() == threads; });
    for (auto _ : state) {
        ooJThread::SuspendAll(false, false);
        ooJThread::ResumeAll(false, false);
    }
    poller.fStop = true;
    WaitReleased([&] { return poller.fRunning.load() == 0; });
}
// Wall-clock time is used because time spent waiting for other threads hardly shows in the
// caller's CPU time.
BENCHMARK(StopTheWorldLatency)->Arg(1)->Arg(8)->Arg(64)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    InitializeThreads();
    CreateMainThreadObject();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
