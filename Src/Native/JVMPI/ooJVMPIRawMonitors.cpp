// The agent's raw monitors: recursive locks with a wait set, owned by operating-system
// threads. They live outside the Java heap, so the agent may use them on any thread, in
// any callback, while the collector runs or moves objects.
#include <pthread.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "Native/JVMPI/ooJVMPIServices.h"

namespace {

struct RawMonitor {
    char fName[256];
    pthread_mutex_t fLock;      // guards the fields below, never held across a wait
    pthread_cond_t fChanged;    // ownership was given up
    pthread_cond_t fNotified;   // fGeneration advanced
    pthread_t fOwner;
    int32_t fCount;             // 0 while free
    uint32_t fGeneration;       // advanced by every NotifyAll
    RawMonitor* fNext;
    RawMonitor* fPrevious;
};

pthread_mutex_t sListLock = PTHREAD_MUTEX_INITIALIZER;
RawMonitor* sMonitors = nullptr;
int32_t sCreated = 0;

RawMonitor* Of(JVMPI_RawMonitor monitor) { return reinterpret_cast<RawMonitor*>(monitor); }

bool OwnedByCaller(RawMonitor* m) { return m->fCount > 0 && pthread_equal(m->fOwner, pthread_self()); }

// Takes ownership with fLock held, waiting while another thread owns the monitor.
void Acquire(RawMonitor* m, int32_t count) {
    while (m->fCount > 0) pthread_cond_wait(&m->fChanged, &m->fLock);
    m->fOwner = pthread_self();
    m->fCount = count;
}

void DeadlineAfter(jlong millis, struct timespec* deadline) {
    clock_gettime(CLOCK_MONOTONIC, deadline);
    deadline->tv_sec += static_cast<time_t>(millis / 1000);
    deadline->tv_nsec += static_cast<long>(millis % 1000) * 1000000L;
    if (deadline->tv_nsec >= 1000000000L) {
        deadline->tv_sec += 1;
        deadline->tv_nsec -= 1000000000L;
    }
}

}  // namespace

JVMPI_RawMonitor ooJVMPI_RawMonitorCreate(char* name) {
    RawMonitor* m = static_cast<RawMonitor*>(std::calloc(1, sizeof(RawMonitor)));
    if (m == nullptr) return nullptr;
    pthread_mutex_init(&m->fLock, nullptr);
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&m->fChanged, &attributes);
    pthread_cond_init(&m->fNotified, &attributes);
    pthread_condattr_destroy(&attributes);
    pthread_mutex_lock(&sListLock);
    // The counter moves twice per monitor: the first two unnamed ones are rawmonitor-1
    // and rawmonitor-3.
    int32_t number = ++sCreated;
    ++sCreated;
    if (name != nullptr) std::snprintf(m->fName, sizeof m->fName, "%s", name);
    else std::snprintf(m->fName, sizeof m->fName, "rawmonitor-%d", static_cast<int>(number));
    m->fNext = sMonitors;
    if (sMonitors != nullptr) sMonitors->fPrevious = m;
    sMonitors = m;
    pthread_mutex_unlock(&sListLock);
    return reinterpret_cast<JVMPI_RawMonitor>(m);
}

void ooJVMPI_RawMonitorEnter(JVMPI_RawMonitor monitor) {
    RawMonitor* m = Of(monitor);
    if (m == nullptr) return;
    pthread_mutex_lock(&m->fLock);
    if (OwnedByCaller(m)) m->fCount++;
    else Acquire(m, 1);
    pthread_mutex_unlock(&m->fLock);
}

void ooJVMPI_RawMonitorExit(JVMPI_RawMonitor monitor) {
    RawMonitor* m = Of(monitor);
    if (m == nullptr) return;
    pthread_mutex_lock(&m->fLock);
    // Only the owner can let go; anyone else's exit changes nothing.
    if (OwnedByCaller(m) && --m->fCount == 0) pthread_cond_broadcast(&m->fChanged);
    pthread_mutex_unlock(&m->fLock);
}

void ooJVMPI_RawMonitorWait(JVMPI_RawMonitor monitor, jlong millis) {
    RawMonitor* m = Of(monitor);
    if (m == nullptr) return;
    pthread_mutex_lock(&m->fLock);
    if (!OwnedByCaller(m)) {
        pthread_mutex_unlock(&m->fLock);
        return;
    }
    int32_t count = m->fCount;
    m->fCount = 0;
    pthread_cond_broadcast(&m->fChanged);
    uint32_t generation = m->fGeneration;
    struct timespec deadline;
    if (millis > 0) DeadlineAfter(millis, &deadline);
    while (m->fGeneration == generation) {
        if (millis <= 0) {
            pthread_cond_wait(&m->fNotified, &m->fLock);
        } else if (pthread_cond_timedwait(&m->fNotified, &m->fLock, &deadline) != 0) {
            break;  // timed out
        }
    }
    Acquire(m, count);
    pthread_mutex_unlock(&m->fLock);
}

void ooJVMPI_RawMonitorNotifyAll(JVMPI_RawMonitor monitor) {
    RawMonitor* m = Of(monitor);
    if (m == nullptr) return;
    pthread_mutex_lock(&m->fLock);
    if (OwnedByCaller(m)) {
        m->fGeneration++;
        pthread_cond_broadcast(&m->fNotified);
    }
    pthread_mutex_unlock(&m->fLock);
}

void ooJVMPI_RawMonitorDestroy(JVMPI_RawMonitor monitor) {
    RawMonitor* m = Of(monitor);
    if (m == nullptr) return;
    pthread_mutex_lock(&sListLock);
    if (m->fPrevious != nullptr) m->fPrevious->fNext = m->fNext;
    else sMonitors = m->fNext;
    if (m->fNext != nullptr) m->fNext->fPrevious = m->fPrevious;
    pthread_mutex_unlock(&sListLock);
    pthread_cond_destroy(&m->fChanged);
    pthread_cond_destroy(&m->fNotified);
    pthread_mutex_destroy(&m->fLock);
    std::free(m);
}
