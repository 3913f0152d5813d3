// What start-up, running the main class and shut-down call of the runtime itself and of
// the subsystems that are not part of the library yet.
//
// A built subsystem declares its services in its own interface headers, which start-up
// includes. The services of a subsystem not built yet are declared here and defined in
// ooLifeCycleAbsent.cpp, which says for each what the VM does without it; the work that
// builds the subsystem moves the declaration next to its definition in the subsystem's
// own files.
#ifndef OO_LIFE_CYCLE_SERVICES_H
#define OO_LIFE_CYCLE_SERVICES_H

#include <cstdint>

struct ooClass;
struct ooField;
struct ooObject;
struct ooCmdLineArgs;
struct ooMethod;
struct ooThread;

// Exit procedures registered at start-up.
void CloseAllSockets();
void CloseAllOpenFiles();

// Starts the VM again as a new process with the given command line (orvo/lang/UnixProcess).
void StartNewVMProcess(int argc, char** argv);

// JIT compiler: the compile time it has accumulated, in whole seconds (the management beans).
int64_t GetTotalCompilationTime();

// Signals: the signal-handler thread (Runtime/Signals/ooSignalThread.cpp).
void StartSignalHandlerThread();
void StopSignalHandlerThread();

// Threads.
void InitializeThreads();
void InitThreadQueue();
void ProbeIPv6Support();
void InitThreadGroupLock();
void CreateMainThreadObject();
void ShutdownWait();
void StartHeartBeatThread(uint32_t intervalSeconds);
void StartThreadMonitorThread(uint32_t intervalSeconds);
void ReadCollectorThreadPriority();

// Class loading.
void InitJarSupport();
void ReleaseJarSupport();
void LibraryListInit();
void UnloadAllLibraries();

// The value of the property "orvo.plugin" in internal form, or null.
const char* PluginMainClassName();
// The class name as the user wrote it on the command line.
const char* UserClassName(const char* internalName);

// Servers.
void StartRemoter(uint16_t port);
void StartDebugger();
void StopDebugger();
void NotifyDebuggerVMDeath();

// JVMPI.
// Set (non-zero) while a profiler agent is loaded; allocations then post their event.
extern uint8_t sJVMPIProfilerActive;
// The object-allocation event (arena, size in bytes, whether the agent requested it).
void JVMPIPostObjectAlloc(ooObject* object, int arena, uint32_t size, bool requested);
bool JVMPIEventsEnabled();
void JVMPIPostEvent(int event);
// The class-load hook: whether an agent asked to see class bytes before they are parsed,
// and the call that hands them over; the agent may replace the bytes and their length.
bool JVMPIClassLoadHookEnabled();
void JVMPIClassLoadHook(const uint8_t** bytes, uint32_t* length);
// The method events the interpreter's entry and exit hooks post while a profiler agent is
// loaded: the entry events (the receiver is null for static and native methods) and the
// exit event. Each posts only what the agent enabled.
void JVMPIPostMethodEntry(ooThread* thread, ooMethod* method, ooObject* receiver);
void JVMPIPostMethodExit(ooThread* thread, ooMethod* method);
// The collector's events, posted by the collecting thread while the world is stopped: the
// start of a collection, and its end with the heap's live objects, their bytes and the
// heap's size.
void JVMPIPostGCStart();
void JVMPIPostGCFinish(uint32_t usedObjects, uint32_t usedSpace, uint32_t totalSpace);
// A class record the collector unloads, posted before it is torn down (world stopped).
void JVMPIPostClassUnload(ooClass* cls);
// The debugger forgets the breakpoints and step stops in the code of a class the collector
// unloads (world stopped), so that nothing writes into its freed code later.
void DebuggerForgetClass(ooClass* cls);

// The debugger's method-entry (entry true) and method-exit events from the interpreter's
// hooks; pc is the returning instruction when one is known, else null; receiver is the
// frame's 'this' (null for static and native methods). Returns at once while no
// method-entry or method-exit request exists.
void NotifyDebuggerMethodEvent(ooMethod* method, uint8_t* pc, bool entry, ooObject* receiver);
// The debugger's exception event from the interpreter's handler search: the throwing
// frame's method and bytecode offset, and the handler that will catch it (a null method
// when nothing will). Returns at once without a debugger.
void NotifyDebuggerException(ooThread* thread, ooMethod* method, uint32_t offset, ooMethod* catchMethod,
                             uint32_t catchOffset, ooObject* exception);
// The number of the debugger's exception requests: the handler search tests it first.
extern volatile int32_t gDebuggerExceptionRequests;
// A field instruction about to read (newValue null) or write the field of the object (null
// for a static field); raises the debugger's event when the field is watched.
void NotifyDebuggerFieldEvent(ooObject* object, ooField* field, const void* newValue);
// A class the collector unloads, before it is torn down (world stopped, collecting thread).
void NotifyDebuggerClassUnload(ooClass* cls);

// Memory reports: the exit-time profile of -mem, the usage reports of every heap with
// their object listings, written to the named file.
void WriteMemoryProfile(const char* fileName);

#endif  // OO_LIFE_CYCLE_SERVICES_H
