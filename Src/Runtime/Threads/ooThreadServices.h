// What the locks and the thread system use of subsystems built elsewhere: monitors, the
// profiler interface, stack dumps, the exception factories, the interpreter's dispatch
// trap and the compiled-code polls. Until a subsystem exists, its entries are defined in
// ooLifeCycleAbsent.cpp, which says what the VM does without it.
#ifndef OO_THREAD_SERVICES_H
#define OO_THREAD_SERVICES_H

#include <cstdint>
#include <cstdio>

#include "Runtime/Threads/ooCriticalSection.h"

struct ooObject;
struct ooThread;

// Monitors: the object whose monitor the section is, or null for any other section.
ooObject* MonitorObjectOf(ooCriticalSectionMD* cs);

// Profiler interface: monitor-contention events.
bool JVMPIMonitorContentionEnabled();
void JVMPIPostMonitorContendedEnter(ooObject* object);
void JVMPIPostMonitorContendedEntered(ooObject* object);
void JVMPIPostMonitorContendedExit(ooObject* object);

// Stack walking: prints the calling thread's stack, one line per frame.
extern "C" void ooThread_DumpStackTrace(void);

// Exception factories: each makes (does not throw) a new exception object, or returns
// null while no Java object can be made.
ooObject* NewInternalError(const char* where, int line);
ooObject* NewIllegalArgumentException();
ooObject* NewOutOfMemoryError();

// Interpreter: points dispatch entries 1 to 255 at the suspend check, and back (to the
// debugger's step redirection while that is on).
void TrapAllBytecodes();
void RestoreBytecodeDispatch();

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

// Monitors of objects.
void MonitorEnter(ooObject* object);
void MonitorExit(ooObject* object);
void MonitorNotifyAll(ooObject* object);
// ooJMonitor_Wait: waits on the object's monitor (entered by the caller).
void MonitorWait(ooObject* object, uint32_t low, int32_t high, int interruptible);
// Releases every monitor the thread still holds (ooJMonitor_ExitAll).
void ExitAllMonitors(ooThread* thread);
// Switches ooJMonitor_Enter and ooJMonitor_Exit to their working forms.
void EnableMonitors();

// VM strings: the modified-UTF-8 text of a string, made on first use.
const char* StringUTF8(ooObject* string);

// The Java side of thread records: java.lang.Thread and ThreadGroup objects.
ooObject* JavaThread_Name(ooObject* javaThread);
int32_t JavaThread_Priority(ooObject* javaThread);
void JavaThread_SetNativeThread(ooObject* javaThread, ooThread* thread);
void JavaThread_SetDead(ooObject* javaThread);
bool JavaThread_IsDead(ooObject* javaThread);
bool JavaThread_IsDaemon(ooObject* javaThread);
ooObject* JavaThread_Sleeper(ooObject* javaThread);
ooObject* JavaThread_Parker(ooObject* javaThread);
// Thread.run(), Thread.handleUncaughtException(Throwable) and Thread.end(); exceptions
// propagate to the caller's catch record.
void JavaThread_Run(ooObject* javaThread);
void JavaThread_HandleUncaught(ooObject* javaThread, ooObject* exception);
void JavaThread_End(ooObject* javaThread);
// Builds the Java objects of a record: the main thread's groups and Thread object, a
// Java-visible service thread's Thread object, an attached thread's Thread object (made
// or, for a recycled record, constructed again). Throws on failure.
void CreateMainJavaObjects(ooThread* mainThread);
void CreateServiceJavaThread(ooThread* thread);
void CreateAttachedJavaThread(ooThread* thread, bool recycled);

// Thread dumps: every thread's stack (the full dump, unsafe variant off).
void DumpAllThreads(FILE* out);

// The collector: whether the word is the start of an object of the object heap that a
// conservative root scan must offer (ooConservativeRoots.cpp).
bool IsConservativeRoot(uint32_t word);

// Throws the exception object, or, while exceptions cannot be made yet, the text under
// the tag "const char*". Never returns.
[[noreturn]] void ThrowVMException(ooObject* exception, const char* text);
[[noreturn]] void ThrowInternalError(const char* where);

#endif  // OO_THREAD_SERVICES_H
