// The interface table, the enabled-event set and the event switches of the agent:
// EnableEvent, DisableEvent and RequestEvent.
#include "Native/JVMPI/ooJVMPI.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooMemory.h"
#include "Native/JNI/ooJNILibraryHooks.h"
#include "Native/JVMPI/ooJVMPIDumps.h"
#include "Native/JVMPI/ooJVMPIServices.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {

jint EnableEvent(jint event, void* arg);
jint DisableEvent(jint event, void* arg);
jint RequestEvent(jint event, void* arg);

JVMPI_Interface sInterface = {
    JVMPI_VERSION_1,
    nullptr,
    EnableEvent,
    DisableEvent,
    RequestEvent,
    ooJVMPI_GetCallTrace,
    ooJVMPI_ProfilerExit,
    ooJVMPI_RawMonitorCreate,
    ooJVMPI_RawMonitorEnter,
    ooJVMPI_RawMonitorExit,
    ooJVMPI_RawMonitorWait,
    ooJVMPI_RawMonitorNotifyAll,
    ooJVMPI_RawMonitorDestroy,
    ooJVMPI_GetCurrentThreadCpuTime,
    ooJVMPI_SuspendThread,
    ooJVMPI_ResumeThread,
    ooJVMPI_GetThreadStatus,
    ooJVMPI_ThreadHasRun,
    ooJVMPI_CreateSystemThread,
    ooJVMPI_SetThreadLocalStorage,
    ooJVMPI_GetThreadLocalStorage,
    ooJVMPI_DisableGC,
    ooJVMPI_EnableGC,
    ooJVMPI_RunGC,
    ooJVMPI_GetThreadObject,
    ooJVMPI_GetMethodClass,
    ooJVMPI_jobjectID2jobject,
    ooJVMPI_jobject2jobjectID,
    ooJVMPI_SuspendThreadList,
    ooJVMPI_ResumeThreadList,
};

// Bit e for event e; plain words without a lock, as every hook reads them on its fast path.
const int kEventCount = JVMPI_MAX_EVENT_TYPE_VAL + 1;
volatile uint32_t sEnabled[(kEventCount + 31) / 32];
volatile bool sHeld = false;
// Set once initialisation is done: no event reaches the agent before.
volatile bool sInitialised = false;

bool IsDump(jint event) {
    return event == JVMPI_EVENT_HEAP_DUMP || event == JVMPI_EVENT_OBJECT_DUMP || event == JVMPI_EVENT_MONITOR_DUMP;
}
bool IsMethodEvent(jint event) {
    return event == JVMPI_EVENT_METHOD_ENTRY || event == JVMPI_EVENT_METHOD_ENTRY2 || event == JVMPI_EVENT_METHOD_EXIT;
}

void RecomputeAnyEnabled() {
    uint32_t any = 0;
    for (uint32_t word : sEnabled) any |= word;
    sJVMPIProfilerActive = any != 0 ? 1 : 0;
}

// Method events need every interpreted method to enter through the reporting stubs.
void SwitchMethodEvents(bool on) {
    if (ooNameSpace* space = SystemNameSpace()) space->SetMethodEntryEvents(on);
}

jint CheckSwitchable(jint event) {
    if (event < 0 || event > JVMPI_MAX_EVENT_TYPE_VAL) return JVMPI_FAIL;
    // The dumps are only ever requested.
    if (IsDump(event)) return JVMPI_NOT_AVAILABLE;
    return JVMPI_SUCCESS;
}

jint EnableEvent(jint event, void*) {
    jint check = CheckSwitchable(event);
    if (check != JVMPI_SUCCESS) return check;
    __atomic_or_fetch(&sEnabled[event / 32], 1u << (event % 32), __ATOMIC_SEQ_CST);
    sJVMPIProfilerActive = 1;
    if (IsMethodEvent(event)) SwitchMethodEvents(true);
    return JVMPI_SUCCESS;
}

jint DisableEvent(jint event, void*) {
    jint check = CheckSwitchable(event);
    if (check != JVMPI_SUCCESS) return check;
    __atomic_and_fetch(&sEnabled[event / 32], ~(1u << (event % 32)), __ATOMIC_SEQ_CST);
    RecomputeAnyEnabled();
    // The stubs serve all three method events; they stay only while one is still on.
    if (IsMethodEvent(event) && !JVMPIEventBit(JVMPI_EVENT_METHOD_ENTRY) &&
        !JVMPIEventBit(JVMPI_EVENT_METHOD_ENTRY2) && !JVMPIEventBit(JVMPI_EVENT_METHOD_EXIT))
        SwitchMethodEvents(false);
    return JVMPI_SUCCESS;
}

jint RequestEvent(jint event, void* arg) {
    switch (event) {
        case JVMPI_EVENT_OBJECT_ALLOC: {
            ooObject* object = JVMPIObjectOf(static_cast<jobjectID>(arg));
            if (object == nullptr) return JVMPI_SUCCESS;
            JVMPIPostAllocation(object, JVMPIObjectSize(object), true);
            return JVMPI_SUCCESS;
        }
        case JVMPI_EVENT_THREAD_START: {
            ooThread* thread = static_cast<ooThread*>(arg);
            if (thread == nullptr) return JVMPI_FAIL;
            JVMPIPostThreadStart(thread, true);
            return JVMPI_SUCCESS;
        }
        case JVMPI_EVENT_CLASS_LOAD: {
            ooObject* object = JVMPIObjectOf(static_cast<jobjectID>(arg));
            if (object == nullptr) return JVMPI_FAIL;
            JVMPIPostClassLoadEvent(reinterpret_cast<ooClass*>(object), true);
            return JVMPI_SUCCESS;
        }
        case JVMPI_EVENT_HEAP_DUMP:
            return JVMPIHeapDump(arg);
        case JVMPI_EVENT_OBJECT_DUMP:
            return JVMPIObjectDump(arg);
        case JVMPI_EVENT_MONITOR_DUMP:
            return JVMPIMonitorDump();
        default:
            // Every other event cannot be requested.
            return JVMPI_NOT_AVAILABLE;
    }
}

}  // namespace

JVMPI_Interface* JVMPITable() { return &sInterface; }

bool JVMPIEventBit(int event) {
    if (event < 0 || event >= kEventCount) return false;
    return (sEnabled[event / 32] & (1u << (event % 32))) != 0;
}

void JVMPIHoldEvents(bool held) { sHeld = held; }

void JVMPISetInitialised() {
    // The ID table exists before the first event, so that no hook has to make it from inside
    // a lock or a collection.
    if (gObjectHeap != nullptr) gObjectHeap->PointerToID(nullptr);
    sInitialised = true;
}

bool JVMPIMayPost(int event) { return sInitialised && !sHeld && JVMPIEventBit(event); }

void* JVMPIInterfaceFor(int version) {
    if (version != JVMPI_VERSION_1 && version != JVMPI_VERSION_1_1) return nullptr;
    return &sInterface;
}
