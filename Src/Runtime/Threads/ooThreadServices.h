// What the locks and the thread system use of subsystems not built yet (the profiler
// interface, the compiled-code polls, JNI and the debugger), defined in
// ooLifeCycleAbsent.cpp, which says what the VM does without them, and the thread dumps.
// What they use of built subsystems is declared in those subsystems' own headers.
#ifndef OO_THREAD_SERVICES_H
#define OO_THREAD_SERVICES_H

#include <cstdint>
#include <cstdio>

#include "Runtime/Threads/ooCriticalSection.h"

struct ooObject;
struct ooThread;

// Profiler interface: monitor-contention events.
bool JVMPIMonitorContentionEnabled();
void JVMPIPostMonitorContendedEnter(ooObject* object);
void JVMPIPostMonitorContendedEntered(ooObject* object);
void JVMPIPostMonitorContendedExit(ooObject* object);
// Profiler interface: Object.wait's events, before the wait and after it ends, with the
// wait's time-out (0 for none); each posts only what the agent enabled. The object may move
// while the thread waits, so the first returns the object's ID for the second (0 when the
// second is not wanted).
uint32_t JVMPIPostMonitorWait(ooObject* object, int64_t millis);
void JVMPIPostMonitorWaited(uint32_t objectID, int64_t millis);

// Compiled code: writes the trapping byte into every safe-point poll site, and back.
void ArmCompiledCodeSafepoints();
void DisarmCompiledCodeSafepoints();

// JNI: the function table that makes a record a JNIEnv (null until JNI exists), and the
// base local-reference frame of a thread.
const void* JNIFunctionTable();
void PushBaseLocalFrame(ooThread* thread);
void PopBaseLocalFrame(ooThread* thread);

// Debugger: the event-request lock held across thread registration, and thread events.
void DebuggerEventRequestLock();
void DebuggerEventRequestUnlock();
void NotifyDebuggerThreadEvent(ooThread* thread, bool start);
// Profiler interface: thread start and end events (when enabled).
void JVMPIPostThreadEvent(ooThread* thread, bool start);

// Thread dumps: every thread's stack (the full dump, unsafe variant off).
void DumpAllThreads(FILE* out);


#endif  // OO_THREAD_SERVICES_H
