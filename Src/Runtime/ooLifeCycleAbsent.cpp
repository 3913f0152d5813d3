// Services that start-up and shut-down call in subsystems that are not part of the
// library yet. Each says what the VM does without the subsystem; a subsystem that lands
// removes its entries here and defines them in its own files.
//
// Without a class loader the system classes cannot be brought up, so start-up ends
// with "ORVO initialization failed: check that system classes exist." (status 3).
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Execution/ooCatchHandler.h"
#include "Runtime/ooCmdLineArgs.h"
#include "Runtime/ooLifeCycleServices.h"
#include "Runtime/ooThread.h"
#include "Runtime/ooThreadServices.h"

namespace {
const char kNoSystemClasses[] = "failed to load system classes";
const char kTagCString[] = "char*";

[[noreturn]] void ThrowNoClassLoader() {
    ooThrowException(kTagCString, const_cast<char*>(kNoSystemClasses));
}
}  // namespace

// ---- Threads: the service threads of other subsystems do not exist yet; nothing to
// start, wait for or stop.
void ShutdownWait() {}
void DisableMonitors() {}
void StartHeartBeatThread(uint32_t) {}
void StartThreadMonitorThread(uint32_t) {}
void ReadCollectorThreadPriority() {}
void StartCollectorThreads(bool) {}

// ---- Monitors and the profiler interface: no section is an object's monitor yet, and no
// agent can ask for contention events.
ooObject* MonitorObjectOf(ooCriticalSectionMD*) { return nullptr; }
bool JVMPIMonitorContentionEnabled() { return false; }
void JVMPIPostMonitorContendedEnter(ooObject*) {}
void JVMPIPostMonitorContendedEntered(ooObject*) {}
void JVMPIPostMonitorContendedExit(ooObject*) {}

// ---- Stack walking: without it a stack dump prints nothing.
extern "C" void ooThread_DumpStackTrace(void) {}

// ---- Exception factories: no Java object can be made, so the throwing sites throw
// their text instead.
ooObject* NewInternalError(const char*, int) { return nullptr; }
ooObject* NewIllegalArgumentException() { return nullptr; }
ooObject* NewOutOfMemoryError() { return nullptr; }

// ---- Interpreter and compiled code: no Java code runs, so there is no dispatch table
// to trap and no poll site to arm; stop-the-world relies on the MustComplete locks alone.
void TrapAllBytecodes() {}
void RestoreBytecodeDispatch() {}
void ArmCompiledCodeSafepoints() {}
void DisarmCompiledCodeSafepoints() {}

// ---- JNI: no function table yet (the record is not a usable JNIEnv) and no local frames.
const void* JNIFunctionTable() { return nullptr; }
void PushBaseLocalFrame(ooThread*) {}
void PopBaseLocalFrame(ooThread*) {}

// ---- Debugger and profiler thread events: nobody listens.
void DebuggerEventRequestLock() {}
void DebuggerEventRequestUnlock() {}
void NotifyDebuggerThreadEvent(ooThread*, bool) {}
void JVMPIPostThreadEvent(ooThread*, bool) {}

// ---- Object monitors, VM strings and the Java side of threads: no Java object can exist
// yet, so records have no Thread object, these are never reached with an object, and
// building a record's Java objects makes none (records keep their C names).
void MonitorEnter(ooObject*) {}
void MonitorExit(ooObject*) {}
void MonitorNotifyAll(ooObject*) {}
void MonitorWait(ooObject*, uint32_t, int32_t, int) {}
void ExitAllMonitors(ooThread*) {}
void EnableMonitors() {}
const char* StringUTF8(ooObject*) { return nullptr; }
ooObject* JavaThread_Name(ooObject*) { return nullptr; }
int32_t JavaThread_Priority(ooObject*) { return 5; }
void JavaThread_SetNativeThread(ooObject*, ooThread*) {}
void JavaThread_SetDead(ooObject*) {}
bool JavaThread_IsDead(ooObject*) { return true; }
bool JavaThread_IsDaemon(ooObject*) { return false; }
ooObject* JavaThread_Sleeper(ooObject*) { return nullptr; }
ooObject* JavaThread_Parker(ooObject*) { return nullptr; }
void JavaThread_Run(ooObject*) {}
void JavaThread_HandleUncaught(ooObject*, ooObject*) {}
void JavaThread_End(ooObject*) {}
void CreateMainJavaObjects(ooThread*) {}
void CreateServiceJavaThread(ooThread*) {}
void CreateAttachedJavaThread(ooThread*, bool) {}

// ---- Thread dumps: without stack walking there is nothing to print per thread.
void DumpAllThreads(FILE*) {}

// ---- The collector: there is no object heap, so no word is a conservative root.
bool IsConservativeRoot(uint32_t) { return false; }

// ---- Options: the record keeps its defaults; every command line is taken as it is.
ooCmdLineArgs gCmdLineArgs;
void FirstOptionPass(ooCmdLineArgs* options, int argc, char** argv) {
    std::memset(options, 0, sizeof *options);
    options->fArgc = argc;
    options->fArgv = argv;
    options->fDebugPort = 5003;
    options->fMemoryProfileFile = const_cast<char*>("varnemem.prof");
    options->fGenerationalGC = true;
    options->fJITThreshold = 2000;
    options->fXrunOptions = const_cast<char*>("");
    options->fDecimalOffsets = true;
}
int JarPreScan(ooCmdLineArgs*, int argc, char**) { return argc; }
int MainOptionPass(ooCmdLineArgs*, int, char**) { return 0; }
const char* getMainClass(ooCmdLineArgs* options) { return options->fMainClass; }
const char* getJavaHome(ooCmdLineArgs* options) {
    return options->fJavaHome ? options->fJavaHome : std::getenv("VARNEHOME");
}
const char* PluginMainClassName() { return nullptr; }
const char* UserClassName(const char* internalName) { return internalName; }

// ---- Memory: objects and VM records cannot be allocated yet.
bool InitMemorySystem() { return true; }
int InitHeaps() { return 1; }
void DisableHeapFrees() {}
void WriteMemoryProfile(const char*) {}
ooObject** PushObjectRoot(ooObject*) { return nullptr; }
void PopObjectRoot(ooObject**) {}

// ---- Files and sockets: none can be open yet.
void CloseAllSockets() {}
void CloseAllOpenFiles() {}

// ---- Time.
int64_t PlatformCurrentTimeMillis() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// ---- Signals: the default dispositions stay.
void PlatformSignalsInit() {}
void StartSignalHandlerThread() {}
void StopSignalHandlerThread() {}

// ---- Class loading: there is no class loader, so the system classes cannot load.
void InitJarSupport() {}
void ReleaseJarSupport() {}
void LibraryListInit() {}
void UnloadAllLibraries() {}
void CreateSystemNameSpace() {}
void ForgetSystemNameSpace() {}
void InitMonitorCache() {}
bool SetUpClassSearchPath() { return true; }
void PreloadArchiveClasses(bool) {}
void RegisterBuiltinNatives() {}
void LoadClassPathLibraries() {}
void LoadCoreClasses() { ThrowNoClassLoader(); }
void* LoadMainClass(const char*) { ThrowNoClassLoader(); }
void* FindMainMethod(void*) { return nullptr; }

// ---- Execution engine: nothing can run Java code yet.
void InitWellKnownSymbols() {}
void InitVMExceptions() { ThrowNoClassLoader(); }
void CallSystemInitializeSystem() { ThrowNoClassLoader(); }
void CallSystemBootstrapComplete() { ThrowNoClassLoader(); }
bool IsThreadDeath(ooObject*) { return false; }
const char* ClassNameOf(ooObject*) { return "java/lang/Throwable"; }
void PrintStackTraceOf(ooObject*) {}
void InvokeMain(void*, ooCmdLineArgs*) { ThrowNoClassLoader(); }
void CallStaticMainByClassName(const char*) { ThrowNoClassLoader(); }
void LoadAgentLibrary(const char*) {}
void StartNewVMProcess(int, char**) {}
void PrintNewThrowableStackTrace() {}
int ParameterPassingFromNative() { return 0; }
int ParameterPassingToNative() { return 0; }

// ---- Servers and profiler interface: not present.
void ProbeIPv6Support() {}
void StartRemoter(uint16_t) {}
void StartDebugger() {}
void StopDebugger() {}
void NotifyDebuggerVMDeath() {}
bool JVMPIEventsEnabled() { return false; }
void JVMPIPostEvent(int) {}
