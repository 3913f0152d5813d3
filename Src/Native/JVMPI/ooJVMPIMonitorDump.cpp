// The monitor dump: every Java object monitor of the VM's lock list with its owner, entry
// count, the threads blocked entering it and the threads waiting to be notified, then the
// agent's raw monitors; with the call traces and states of every thread.
#include "Memory/Objects/ooMonitor.h"
#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIBuffer.h"
#include "Native/JVMPI/ooJVMPIDumps.h"
#include "Native/JVMPI/ooJVMPIServices.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

void JavaMonitor(ooJVMPIBuffer* buffer, ooCriticalSectionMD* cs, ooObject* object) {
    uint32_t ownerId = cs->fOwningThread;
    ooThread* owner = ownerId != 0 ? ooJThread::FindByLinuxIDUnlocked(ownerId) : nullptr;
    buffer->addU1(JVMPI_MONITOR_JAVA);
    buffer->addWord(JVMPIObjectID(object));
    buffer->addWord(owner);
    buffer->addU4(owner != nullptr ? static_cast<uint32_t>(cs->fEnterCount) : 0);
    int32_t entering = buffer->reserveU4();
    uint32_t n = 0;
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) {
        if (thread->fNeedCSec != cs) continue;
        buffer->addWord(thread);
        ++n;
    }
    buffer->patchU4(entering, n);
    int32_t waiting = buffer->reserveU4();
    n = 0;
    ooThread* head = ooJThread::WaitQueue();
    for (ooThread* thread = head; thread != nullptr; thread = thread->fWaitQueue_next) {
        if (thread->fWaitObject == object) {
            buffer->addWord(thread);
            ++n;
        }
        if (thread->fWaitQueue_next == thread || thread->fWaitQueue_next == head) break;
    }
    buffer->patchU4(waiting, n);
}

void JavaMonitors(ooJVMPIBuffer* buffer) {
    ooJThread::LockThreadQueue();
    ooCriticalSectionMD* head = CriticalSectionListHead();
    for (ooCriticalSectionMD* cs = head; cs != nullptr; cs = cs->fNext) {
        // Records of the monitor cache that belong to no object are free.
        if (ooObject* object = MonitorObjectOf(cs)) JavaMonitor(buffer, cs, object);
        if (cs->fNext == cs || cs->fNext == head) break;
    }
    ooJThread::UnlockThreadQueue();
}

}  // namespace

jint JVMPIMonitorDump() {
    if (ooThread_Current() == nullptr) return JVMPI_FAIL;
    // The monitors' objects keep their IDs and addresses while the dump is read.
    ooJVMPI_DisableGC();
    jint result = JVMPI_FAIL;
    ooJVMPITraces traces;
    {
        ooJVMPIBuffer buffer;
        JavaMonitors(&buffer);
        JVMPIWriteRawMonitors(&buffer);
        if (!buffer.fFailed && JVMPIBuildTraces(&traces)) {
            JVMPI_Event event;
            JVMPIPrepare(&event, JVMPI_EVENT_MONITOR_DUMP | JVMPI_REQUESTED_EVENT);
            event.u.monitor_dump.begin = reinterpret_cast<char*>(buffer.fData);
            event.u.monitor_dump.end = reinterpret_cast<char*>(buffer.fData + buffer.fLength);
            event.u.monitor_dump.num_traces = traces.fCount;
            event.u.monitor_dump.traces = traces.fTraces;
            event.u.monitor_dump.threads_status = traces.fStatuses;
            JVMPIPost(&event);
            result = JVMPI_SUCCESS;
        }
    }
    JVMPIFreeTraces(&traces);
    ooJVMPI_EnableGC();
    return result;
}
