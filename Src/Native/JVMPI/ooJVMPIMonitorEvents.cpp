// The monitor events: contention on a Java object monitor (a thread blocks entering it, gets
// it after blocking, or leaves it while others wait) and Object.wait's start and end. The
// collector stays disabled while each is posted, so the object the agent is told about
// neither moves nor goes while the agent looks at it.
#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIServices.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

void PostObjectEvent(int type, jobjectID id, int64_t millis, bool withTimeout) {
    JVMPI_Event event;
    JVMPIPrepare(&event, type);
    if (withTimeout) {
        event.u.monitor_wait.object = id;
        event.u.monitor_wait.timeout = millis;
    } else {
        event.u.monitor.object = id;
    }
    JVMPIPost(&event);
}

void PostContention(int type, ooObject* object) {
    if (!JVMPIMayPost(type)) return;
    ooJVMPI_DisableGC();
    PostObjectEvent(type, JVMPIObjectID(object), 0, false);
    ooJVMPI_EnableGC();
}

}  // namespace

bool JVMPIMonitorContentionEnabled() {
    return sJVMPIProfilerActive != 0 &&
           (JVMPIEventBit(JVMPI_EVENT_MONITOR_CONTENDED_ENTER) || JVMPIEventBit(JVMPI_EVENT_MONITOR_CONTENDED_ENTERED) ||
            JVMPIEventBit(JVMPI_EVENT_MONITOR_CONTENDED_EXIT));
}

void JVMPIPostMonitorContendedEnter(ooObject* object) { PostContention(JVMPI_EVENT_MONITOR_CONTENDED_ENTER, object); }
void JVMPIPostMonitorContendedEntered(ooObject* object) { PostContention(JVMPI_EVENT_MONITOR_CONTENDED_ENTERED, object); }
void JVMPIPostMonitorContendedExit(ooObject* object) { PostContention(JVMPI_EVENT_MONITOR_CONTENDED_EXIT, object); }

uint32_t JVMPIPostMonitorWait(ooObject* object, int64_t millis) {
    bool wait = JVMPIMayPost(JVMPI_EVENT_MONITOR_WAIT);
    bool waited = JVMPIMayPost(JVMPI_EVENT_MONITOR_WAITED);
    if (!wait && !waited) return 0;
    jobjectID id = JVMPIObjectID(object);
    if (wait) {
        ooJVMPI_DisableGC();
        PostObjectEvent(JVMPI_EVENT_MONITOR_WAIT, id, millis, true);
        ooJVMPI_EnableGC();
    }
    return waited ? reinterpret_cast<uint32_t>(id) : 0;
}

void JVMPIPostMonitorWaited(uint32_t objectID, int64_t millis) {
    if (!JVMPIMayPost(JVMPI_EVENT_MONITOR_WAITED)) return;
    ooJVMPI_DisableGC();
    PostObjectEvent(JVMPI_EVENT_MONITOR_WAITED, reinterpret_cast<jobjectID>(objectID), millis, true);
    ooJVMPI_EnableGC();
}
