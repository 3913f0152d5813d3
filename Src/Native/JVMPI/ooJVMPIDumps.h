// The dumps an agent requests (heap, object and monitor dumps) and the pieces they share:
// the record writer and the call traces of every thread.
#ifndef OO_JVMPI_DUMPS_H
#define OO_JVMPI_DUMPS_H

#include <cstdint>

#include "jvmpi.h"

struct ooJVMPIBuffer;
struct ooObject;
struct ooThread;

// RequestEvent's answers for HEAP_DUMP (argument a JVMPI_HeapDumpArg or null), OBJECT_DUMP
// (argument the object ID) and MONITOR_DUMP.
jint JVMPIHeapDump(void* arg);
jint JVMPIObjectDump(void* arg);
jint JVMPIMonitorDump();

// Writes the record of a root (kinds 1 to 7 and 255, at levels other than 0) or of an
// object (any other kind, and every kind at level 0) at the dump level.
void JVMPIWriteHeapDumpRecord(ooJVMPIBuffer* buffer, int kind, ooObject* object, ooThread* env, int32_t depth,
                              int level);

// The call traces of every thread of the thread queue, in queue order, with their status
// words; taken with the world stopped. Freed by JVMPIFreeTraces.
struct ooJVMPITraces {
    jint fCount = 0;
    JVMPI_CallTrace* fTraces = nullptr;
    jint* fStatuses = nullptr;
};
bool JVMPIBuildTraces(ooJVMPITraces* traces);
void JVMPIFreeTraces(ooJVMPITraces* traces);

// The raw monitors' records of the monitor dump (kind 2); those whose name begins with '_'
// are left out.
void JVMPIWriteRawMonitors(ooJVMPIBuffer* buffer);

// True on the thread that is running a collection between its start and finish events:
// a dump requested from there would collect inside the collection.
bool JVMPIInsideCollection();

#endif  // OO_JVMPI_DUMPS_H
