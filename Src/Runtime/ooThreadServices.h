// What the locks and the thread system use of subsystems built elsewhere: monitors, the
// profiler interface, stack dumps, the exception factories, the interpreter's dispatch
// trap and the compiled-code polls. Until a subsystem exists, its entries are defined in
// ooLifeCycleAbsent.cpp, which says what the VM does without it.
#ifndef OO_THREAD_SERVICES_H
#define OO_THREAD_SERVICES_H

#include <cstdint>

#include "Runtime/ooCriticalSection.h"

struct ooObject;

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

// Interpreter: points dispatch entries 1 to 255 at the suspend check, and back.
void TrapAllBytecodes();
void RestoreBytecodeDispatch();

// Compiled code: writes the trapping byte into every safe-point poll site, and back.
void ArmCompiledCodeSafepoints();
void DisarmCompiledCodeSafepoints();

// Throws the exception object, or, while exceptions cannot be made yet, the text under
// the tag "const char*". Never returns.
[[noreturn]] void ThrowVMException(ooObject* exception, const char* text);
[[noreturn]] void ThrowInternalError(const char* where);

#endif  // OO_THREAD_SERVICES_H
