// Services that start-up and shut-down call in subsystems that are not part of the
// library yet. Each says what the VM does without the subsystem; a subsystem that lands
// removes its entries here and defines them in its own files.
//
// Without a class loader the system classes cannot be brought up, so start-up ends
// with "ORVO initialization failed: check that system classes exist." (status 3).
#include <cstdlib>
#include <cstring>

#include "ClassLoading/ooClass.h"
#include "Execution/ooCatchHandler.h"
#include "Execution/ooThrowTrace.h"
#include "Execution/ooVMExceptions.h"
#include "Memory/ooObjectModelServices.h"
#include "Runtime/ooCmdLineArgs.h"
#include "Runtime/ooLifeCycleServices.h"
#include "Runtime/ooMustComplete.h"
#include "Runtime/ooStackTraceWriter.h"
#include "Runtime/ooThread.h"
#include "Runtime/ooThreadServices.h"

namespace {
const char kNoSystemClasses[] = "failed to load system classes";
const char kTagCString[] = "char*";

[[noreturn]] void ThrowNoClassLoader() {
    ooThrowException(kTagCString, const_cast<char*>(kNoSystemClasses));
}

// Until the thread system exists, the process has one VM thread, whose record is static.
ooThread sMainThreadRecord;
}  // namespace

// ---- Threads: one static record; nothing to start, wait for or stop.
extern "C" ooThread* ooThread_Current() { return &sMainThreadRecord; }
void InitializeThreads() {}
void InitThreadQueue() {}
void InitThreadGroupLock() {}
void CreateMainThreadObject() {}
void ShutdownWait() {}
void DisableMonitors() {}
void StartHeartBeatThread(uint32_t) {}
void StartThreadMonitorThread(uint32_t) {}
void ReadCollectorThreadPriority() {}
void StartCollectorThreads(bool) {}
// The MustComplete protocol comes with the thread records: there is nothing to release.
extern "C" int ooThread_EnterMC(void) { return 0; }
extern "C" int ooThread_LeaveMC(void) { return 0; }
extern "C" int ooThread_LeaveMCCompletely(void) { return 0; }
extern "C" void ooThread_EnterMCMultiple(int) {}
extern "C" int ooThread_PulseMC(void) { return 0; }
void EnterMCMultipleReacquiring(int, ooCriticalSectionMD*) {}
// Without thread records no thread has a name of its own.
extern "C" const char* ooThread_CurrentName(void) { return "system"; }

// ---- Monitors and the profiler interface: no section is an object's monitor yet, and no
// agent can ask for contention events.
ooObject* MonitorObjectOf(ooCriticalSectionMD*) { return nullptr; }
bool JVMPIMonitorContentionEnabled() { return false; }
void JVMPIPostMonitorContendedEnter(ooObject*) {}
void JVMPIPostMonitorContendedEntered(ooObject*) {}
void JVMPIPostMonitorContendedExit(ooObject*) {}

// ---- Stack walking: without it a stack dump prints nothing, and no thread has a Java
// frame to write into a log.
extern "C" void ooThread_DumpStackTrace(void) {}
void WriteThreadStackTrace(ooOutputStream*) {}
bool CurrentThreadHasJavaFrame() { return false; }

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

// ---- Memory: objects and VM records cannot be allocated yet.
bool InitMemorySystem() { return true; }
int InitHeaps() { return 1; }
void DisableHeapFrees() {}
void WriteMemoryProfile(const char*) {}
// The native heap: until it exists, blocks come from the system allocator.
extern "C" void* VarneAlloc(uint32_t size) { return std::malloc(size ? size : 1); }
extern "C" int VarneFree(void* block) {
    std::free(block);
    return 0;
}

// The system heap of VM records: until it exists, blocks come from the system allocator.
void* SafeSystemHeapAlloc(uint32_t size) { return std::malloc(size ? size : 1); }
void SafeSystemHeapFree(void* block) { std::free(block); }

// ---- Object model: no heap to allocate objects from and no classes yet. Allocation
// fails as an exhausted heap does; only array classes already cached on their element
// class are known.
namespace {
ooObject* NoObjectHeap(ooThread*, uint32_t, bool, ooVTable*) {
    ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
}
uint32_t NoObjectSize(ooObject*) { return 0; }
bool NoCompaction() { return false; }
[[noreturn]] void ThrowNoClassDef() {
    ThrowVMException(nullptr, "java/lang/NoClassDefFoundError");
}
void NoLinking(ooClass*, bool, bool) { ThrowNoClassDef(); }
bool NoClassRelations(ooClass*, ooClass*) { return false; }
ooClass* CachedArrayClass(ooClass* element) {
    if (element->fArrayClass == nullptr) ThrowNoClassDef();
    return element->fArrayClass;
}
bool NoRootTypes(ooClass*) { return false; }
void NoConstructors(ooObject*) { ThrowNoClassLoader(); }
}  // namespace
extern const ooObjectModelServices kObjectModelServicesAbsent = {
    NoObjectHeap,     NoObjectSize, NoCompaction,   nullptr,        NoLinking,
    NoClassRelations, CachedArrayClass, NoRootTypes, NoConstructors, nullptr,
    nullptr,          nullptr,
};

// ---- Monitors: the do-nothing set that the thread system replaces when it starts.
namespace {
void NoMonitorEnter(ooObject*) {}
ooObject* NoMonitorExit(ooObject*, int) { return nullptr; }
}  // namespace
// With no monitor records, no thread owns a monitor it could wait on or notify.
extern "C" void ooJMonitor_Wait(ooObject*, int64_t, int) {
    ThrowVMException(nullptr, "java/lang/IllegalMonitorStateException");
}
extern "C" void ooJMonitor_Notify(ooObject*, int) {
    ThrowVMException(nullptr, "java/lang/IllegalMonitorStateException");
}
extern "C" {
ooJMonitorEnterProc ooJMonitor_Enter = NoMonitorEnter;
ooJMonitorExitProc ooJMonitor_Exit = NoMonitorExit;
}
bool ObjectHeapMaxSize(uint32_t*) { return false; }

// ---- Sockets: none can be open yet.
void CloseAllSockets() {}

// ---- Signals: the default dispositions stay.
void PlatformSignalsInit() {}
void StartSignalHandlerThread() {}
void StopSignalHandlerThread() {}

// ---- Archive readers: no archive can be read yet.
bool ReadArchiveMainClass(ooCmdLineArgs*, const char*, bool) { return false; }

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
// The exception factories make nothing before the exception classes are loaded; a raise
// site then throws the class name as text (ThrowVMException).
ooObject* NewNullPointerException() { return nullptr; }
// No java/lang/Throwable fields can be read before the well-known table exists.
ooString* ThrowableDetailMessage(ooObject*) { return nullptr; }
ooArray* ThrowableStackTrace(ooObject*) { return nullptr; }
ooObject* NewIndexOutOfBoundsException() { return nullptr; }
ooObject* NewStringIndexOutOfBoundsException() { return nullptr; }
ooObject* NewArrayIndexOutOfBoundsException() { return nullptr; }
ooObject* NewNegativeArraySizeException() { return nullptr; }
ooObject* NewArrayStoreException() { return nullptr; }
ooObject* NewUTFDataFormatException() { return nullptr; }
ooObject* NewUTFDataFormatExceptionWithMessage(ooString*) { return nullptr; }
ooObject* NewInstantiationError(ooString*) { return nullptr; }
ooObject* NewClassCastException(ooString*) { return nullptr; }
ooObject* NewCloneNotSupportedException(ooString*) { return nullptr; }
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

// ---- java.lang.System's properties: there is no Java side yet; the VM is never up.
ooObject* JavaSystemPropertyLookup(const char*) { return nullptr; }
void JavaPropertiesPut(ooObject*, const char*, const char*) {}
extern "C" ooThread* ooThread_NewTrackerThread() { return &sMainThreadRecord; }
extern "C" int ooThread_TerminateThreadTracker() { return 0; }

// ---- Servers and profiler interface: not present.
void ProbeIPv6Support() {}
void StartRemoter(uint16_t) {}
void StartDebugger() {}
void StopDebugger() {}
void NotifyDebuggerVMDeath() {}
bool JVMPIEventsEnabled() { return false; }
void JVMPIPostEvent(int) {}
