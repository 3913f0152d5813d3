// The agent's raw monitors: recursive locks with a wait set, owned by operating-system
// threads. They live outside the Java heap, so the agent may use them on any thread, in
// any callback, while the collector runs or moves objects.
#include <pthread.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "Native/JVMPI/ooJVMPIBuffer.h"
#include "Native/JVMPI/ooJVMPIDumps.h"
#include "Native/JVMPI/ooJVMPIServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// A thread blocked on a raw monitor, linked from the monitor while it waits; the node lives
// in the waiting thread's frame. The monitor dump names these threads.
struct Waiter {
    ooThread* fThread;
    Waiter* fNext;
};

struct RawMonitor {
    char fName[256];
    pthread_mutex_t fLock;      // guards the fields below, never held across a wait
    pthread_cond_t fChanged;    // ownership was given up
    pthread_cond_t fNotified;   // fGeneration advanced
    pthread_t fOwner;
    ooThread* fOwnerThread;     // the owner's thread record; null for a thread outside the VM
    Waiter* fEntering;          // threads waiting to own the monitor
    Waiter* fWaiting;           // threads in RawMonitorWait, waiting to be notified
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

void Link(Waiter** list, Waiter* node) {
    node->fThread = ooThread_Current();
    node->fNext = *list;
    *list = node;
}

void Unlink(Waiter** list, Waiter* node) {
    for (Waiter** at = list; *at != nullptr; at = &(*at)->fNext) {
        if (*at == node) {
            *at = node->fNext;
            return;
        }
    }
}

// Takes ownership with fLock held, waiting while another thread owns the monitor.
void Acquire(RawMonitor* m, int32_t count) {
    if (m->fCount > 0) {
        Waiter node;
        Link(&m->fEntering, &node);
        while (m->fCount > 0) pthread_cond_wait(&m->fChanged, &m->fLock);
        Unlink(&m->fEntering, &node);
    }
    m->fOwner = pthread_self();
    m->fOwnerThread = ooThread_Current();
    m->fCount = count;
}

void WriteWaiters(ooJVMPIBuffer* buffer, Waiter* list) {
    int32_t count = buffer->reserveU4();
    uint32_t n = 0;
    for (Waiter* w = list; w != nullptr; w = w->fNext, ++n) buffer->addWord(w->fThread);
    buffer->patchU4(count, n);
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
    if (OwnedByCaller(m) && --m->fCount == 0) {
        m->fOwnerThread = nullptr;
        pthread_cond_broadcast(&m->fChanged);
    }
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
    m->fOwnerThread = nullptr;
    pthread_cond_broadcast(&m->fChanged);
    Waiter node;
    Link(&m->fWaiting, &node);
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
    Unlink(&m->fWaiting, &node);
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

void JVMPIWriteRawMonitors(ooJVMPIBuffer* buffer) {
    pthread_mutex_lock(&sListLock);
    for (RawMonitor* m = sMonitors; m != nullptr; m = m->fNext) {
        // The agent hides its own bookkeeping monitors by naming them with a leading '_'.
        if (m->fName[0] == '_') continue;
        pthread_mutex_lock(&m->fLock);
        buffer->addU1(JVMPI_MONITOR_RAW);
        buffer->addWord(m->fName);
        buffer->addWord(m);
        buffer->addWord(m->fCount > 0 ? m->fOwnerThread : nullptr);
        buffer->addU4(static_cast<uint32_t>(m->fCount));
        WriteWaiters(buffer, m->fEntering);
        WriteWaiters(buffer, m->fWaiting);
        pthread_mutex_unlock(&m->fLock);
    }
    pthread_mutex_unlock(&sListLock);
}
