// What start-up, running the main class and shut-down call in the other subsystems.
//
// Each declaration names the service as its subsystem provides it. Services whose
// subsystem is not part of the library yet are defined in ooLifeCycleAbsent.cpp, which
// says for each what the VM does without it; a subsystem that lands moves the
// definition into its own files. A service with a header of its own is declared there
// only (the clock in ooPlatformTime.h, the host description in ooHostInfo.h, ...).
#ifndef OO_LIFE_CYCLE_SERVICES_H
#define OO_LIFE_CYCLE_SERVICES_H

#include <cstdint>

struct ooObject;
struct ooCmdLineArgs;
struct ooMethod;
struct ooThread;

// Board plug-ins: scans <home>/Libraries for "*.bsp" files when no record is installed.
void LoadBSPPlugins(int* argc, char*** argv);

// Memory: the system heap and semaphores, then the object, native and code-copy heaps.
bool InitMemorySystem();
int InitHeaps();
void DisableHeapFrees();

// Exit procedures registered at start-up.
void CloseAllSockets();
void CloseAllOpenFiles();

// Execution engine: the well-known class, method and field table; exceptions.
void InitWellKnownSymbols();
void InitVMExceptions();
// Calls a static "()V" method of java.lang.System through its well-known vector.
void CallSystemInitializeSystem();
void CallSystemBootstrapComplete();
bool IsThreadDeath(ooObject* exception);
const char* ClassNameOf(ooObject* object);
void PrintStackTraceOf(ooObject* exception);
// Runs the static main(String[]) of the class with the program arguments.
void InvokeMain(void* mainMethod, ooCmdLineArgs* options);
// Calls a static main(String[]) by class name with a null argument array.
void CallStaticMainByClassName(const char* internalName);
// Loads the -Xrun agent library through java.lang.Runtime.loadLibrary.
void LoadAgentLibrary(const char* name);
// Starts the VM again as a new process with the given command line (orvo/lang/UnixProcess).
void StartNewVMProcess(int argc, char** argv);
// Creates a java.lang.Throwable and prints its stack trace (-traceexit).
void PrintNewThrowableStackTrace();
// The parameter-passing self-test: the result of the named VMSupport method (42 = pass).
int ParameterPassingFromNative();
int ParameterPassingToNative();

// JIT compiler: the compile time it has accumulated, in whole seconds (the management beans).
int64_t GetTotalCompilationTime();

// Signals.
void PlatformSignalsInit();
void StartSignalHandlerThread();
void StopSignalHandlerThread();

// Threads.
void InitializeThreads();
void InitThreadQueue();
void ProbeIPv6Support();
void InitThreadGroupLock();
void CreateMainThreadObject();
void ShutdownWait();
void DisableMonitors();
void StartHeartBeatThread(uint32_t intervalSeconds);
void StartThreadMonitorThread(uint32_t intervalSeconds);
void ReadCollectorThreadPriority();
void StartCollectorThreads(bool incremental);

// Class loading.
void InitJarSupport();
void ReleaseJarSupport();
void LibraryListInit();
void UnloadAllLibraries();
// The system name space: 0 when made, -1 when no record could be had.
int CreateSystemNameSpace();
void ClearSystemNameSpace();
void InitMonitorCache();
bool SetUpClassSearchPath();
void PreloadArchiveClasses(bool skip);
void RegisterBuiltinNatives();
void LoadClassPathLibraries();
void LoadCoreClasses();
// Loads, links and initialises a class of the boot path; a missing class throws.
void* LoadMainClass(const char* internalName);
// The static main(String[]) of the class, or null.
void* FindMainMethod(void* mainClass);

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

// The debugger's method-entry (entry true) and method-exit events from the interpreter's
// hooks; pc is the returning instruction when one is known, else null. Returns at once
// while no method-entry or method-exit request exists.
void NotifyDebuggerMethodEvent(ooMethod* method, uint8_t* pc, bool entry);

// Monitors: data words holding the current enter and exit functions. Until the thread
// system starts they hold do-nothing functions (the exit returns null). The exit returns
// null, or an IllegalMonitorStateException object for a non-owner, which it throws unless
// the no-throw flag is set.
extern "C" {
typedef void (*ooJMonitorEnterProc)(ooObject* object);
typedef ooObject* (*ooJMonitorExitProc)(ooObject* object, int noThrow);
extern ooJMonitorEnterProc ooJMonitor_Enter;
extern ooJMonitorExitProc ooJMonitor_Exit;
}

// Waits on the object's monitor (0 ms: no time-out) and wakes its waiters; both throw
// IllegalMonitorStateException unless the caller owns the monitor.
extern "C" void ooJMonitor_Wait(ooObject* object, int64_t millis, int clearInterrupt);
extern "C" void ooJMonitor_Notify(ooObject* object, int all);

// The object heap's maximum size in bytes; false while there is no object heap.
bool ObjectHeapMaxSize(uint32_t* size);

// java.lang.System's properties once the VM is up: getProperty(name) of the Properties
// object (name interned in its name space), or null.
ooObject* JavaSystemPropertyLookup(const char* name);
// Hashtable.put of the Properties object with both texts interned in its name space.
void JavaPropertiesPut(ooObject* properties, const char* key, const char* value);
// The modified-UTF-8 text of a Java string, made on demand; null for null.
const char* JavaStringUTF(ooObject* string);

// Archive readers: the Main-Class of a JAR manifest (kep false) or of a KEP archive,
// stored with SetMainClass when the archive names one. False when the archive cannot be
// opened or is not valid.
bool ReadArchiveMainClass(ooCmdLineArgs* options, const char* path, bool kep);

// Memory reports.
void WriteMemoryProfile(const char* fileName);

#endif  // OO_LIFE_CYCLE_SERVICES_H
