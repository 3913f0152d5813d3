// The services of the interface table other than the event switches, each in the file of
// its concern: threads and call traces, raw monitors, the collector and object IDs.
#ifndef OO_JVMPI_SERVICES_H
#define OO_JVMPI_SERVICES_H

#include "jvmpi.h"

// Threads (ooJVMPIThreads.cpp).
void ooJVMPI_GetCallTrace(JVMPI_CallTrace* trace, jint depth);
void ooJVMPI_ProfilerExit(jint code);
jlong ooJVMPI_GetCurrentThreadCpuTime();
void ooJVMPI_SuspendThread(JNIEnv* env);
void ooJVMPI_ResumeThread(JNIEnv* env);
jint ooJVMPI_GetThreadStatus(JNIEnv* env);
jboolean ooJVMPI_ThreadHasRun(JNIEnv* env);
jint ooJVMPI_CreateSystemThread(char* name, jint priority, void (*f)(void*));
void ooJVMPI_SetThreadLocalStorage(JNIEnv* env, void* value);
void* ooJVMPI_GetThreadLocalStorage(JNIEnv* env);
jobjectID ooJVMPI_GetThreadObject(JNIEnv* env);
void ooJVMPI_SuspendThreadList(jint count, JNIEnv** list, jint* results);
void ooJVMPI_ResumeThreadList(jint count, JNIEnv** list, jint* results);

// Raw monitors (ooJVMPIRawMonitors.cpp).
JVMPI_RawMonitor ooJVMPI_RawMonitorCreate(char* name);
void ooJVMPI_RawMonitorEnter(JVMPI_RawMonitor monitor);
void ooJVMPI_RawMonitorExit(JVMPI_RawMonitor monitor);
void ooJVMPI_RawMonitorWait(JVMPI_RawMonitor monitor, jlong millis);
void ooJVMPI_RawMonitorNotifyAll(JVMPI_RawMonitor monitor);
void ooJVMPI_RawMonitorDestroy(JVMPI_RawMonitor monitor);

// The collector and object IDs (ooJVMPIHeap.cpp).
void ooJVMPI_DisableGC();
void ooJVMPI_EnableGC();
void ooJVMPI_RunGC();
jobjectID ooJVMPI_GetMethodClass(jmethodID method);
jobject ooJVMPI_jobjectID2jobject(jobjectID id);
jobjectID ooJVMPI_jobject2jobjectID(jobject object);

#endif  // OO_JVMPI_SERVICES_H
