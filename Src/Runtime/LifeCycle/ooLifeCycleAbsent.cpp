// Services that start-up and shut-down call in subsystems that are not part of the
// library yet. Each says what the VM does without the subsystem; a subsystem that lands
// removes its entries here and defines them in its own files.
//
// Without a class loader the system classes cannot be brought up, so start-up ends
// with "ORVO initialization failed: check that system classes exist." (status 3).
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/Loading/ooClassLoaderObject.h"
#include "ClassLoading/Loading/ooClassLoadingSeams.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/ooCatchHandler.h"
#include "Execution/ooThrowTrace.h"
#include "Execution/ooTransitionVector.h"
#include "Execution/ooVMExceptions.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/IO/ooStackTraceWriter.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {
const char kNoSystemClasses[] = "failed to load system classes";
const char kTagCString[] = "char*";

[[noreturn]] void ThrowNoClassLoader() {
    ooThrowException(kTagCString, const_cast<char*>(kNoSystemClasses));
}

const char kNoJavaCalls[] = "calls into Java are not available";
[[noreturn]] void ThrowNoJavaCalls() { ooThrowException(kTagCString, const_cast<char*>(kNoJavaCalls)); }
}  // namespace

// ---- Threads: the service threads of other subsystems do not exist yet; nothing to
// start, wait for or stop.
void ShutdownWait() {}
void StartHeartBeatThread(uint32_t) {}
void StartThreadMonitorThread(uint32_t) {}
void ReadCollectorThreadPriority() {}
void StartCollectorThreads(bool) {}

// ---- The profiler interface: no agent can ask for contention events.
bool JVMPIMonitorContentionEnabled() { return false; }
void JVMPIPostMonitorContendedEnter(ooObject*) {}
void JVMPIPostMonitorContendedEntered(ooObject*) {}
void JVMPIPostMonitorContendedExit(ooObject*) {}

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

// ---- VM strings and the Java side of threads: no Java object can exist yet, so records
// have no Thread object and building a record's Java objects makes none (records keep
// their C names).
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

// ---- Memory: the heaps exist; the collector, the finalizer, monitors, the heap verifier,
// the GC log and the memory reports do not.
// Without a collector nothing is ever freed by a collection.
uint32_t ooMemory::CollectGarbage(int) { return 0; }
void WakeFinalizerThread() {}
// Without monitors nobody can wait on the low-memory object.
void NotifyThresholdObject(ooObject*) {}
// Without the memory reports, the heap verifier and the GC log there is nothing to
// write, check or prepare.
void DumpMemoryUsage(ooMemory*, ooOutputStream*, bool, bool) {}
void VerifyHeap(ooMemory*) {}
void PrepareGCLog(ooMemory*) {}
// Without management natives no notifier is ever registered; an event is dropped.
void PostHeapUsageEvent(void*, HeapUsageEvent* event) { NativeFree(event); }
// Without classes there is no hidden finalization link.
uint32_t FinalizeLinkOffsetOf(uint32_t) { return 0; }
// Without classes there is no OutOfMemoryError object. Until the execution engine makes
// one at start-up, the allocator throws this sentinel: a recognizable static word block
// that stands for the preallocated instance ("OOME" in its first word). Nothing
// dereferences it as a Java object before the real one exists.
namespace {
uint32_t sOutOfMemorySentinel[4] = {0x454D4F4Fu, 0, 0, 0};
}
ooObject* GetPreallocatedOutOfMemoryError() { return reinterpret_cast<ooObject*>(sOutOfMemorySentinel); }
void WriteMemoryProfile(const char*) {}
// ---- Object model: no classes yet; only array classes already cached on their element
// class are known. The heap entries are the object heap's own (ooObjectModelServices.cpp).
namespace {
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
    nullptr,          nullptr,          nullptr,     nullptr,        nullptr,        NoLinking,
    NoClassRelations, CachedArrayClass, NoRootTypes, NoConstructors, nullptr,
    nullptr,          nullptr,
};

// ---- Sockets: none can be open yet.
void CloseAllSockets() {}

// ---- Signals: the default dispositions stay.
void PlatformSignalsInit() {}
void StartSignalHandlerThread() {}
void StopSignalHandlerThread() {}

// ---- Class loading: there is no class loader, so the system classes cannot load.
void InitJarSupport() {}
void ReleaseJarSupport() {}
void LibraryListInit() {}
void UnloadAllLibraries() {}
// Only the built-in archives make up the class path until its set-up is built.
bool SetUpClassSearchPath() {
    RegisterSystemArchive();
    PushBuiltinArchives(SystemNameSpace());
    return true;
}
void RegisterBuiltinNatives() {}

// ---- Linking and member lookup: no class can be linked, so none is ever usable, and no
// member is found.
void ooClass::Link(ooClass*, bool, bool) { ThrowNoClassLoader(); }
bool ooClass::IsAssignableFrom(ooClass* target, ooClass* source) { return target == source; }
ooMethod* ooClass::FindMethod(ooClass*, ooString*, ooString*, bool, bool) { return nullptr; }

// ---- Class-loader objects: no Java code runs yet, so no loader object can be asked.
ooClass* ClassLoaderObject_HandleLoadClass(ooObject*, ooString*) { ThrowNoJavaCalls(); }
ooClass* ClassLoaderObject_HandleLoadClassNoSystem(ooObject*, ooString*) { ThrowNoJavaCalls(); }
ooClass* ClassLoaderObject_FindLoadedClass(ooObject*, ooString*) { ThrowNoJavaCalls(); }
ooClass* ClassLoaderObject_FindArrayClass(ooObject*, ooString*) { ThrowNoJavaCalls(); }
void ClassLoaderObject_InsertArrayClass(ooObject*, ooString*, ooClass*) { ThrowNoJavaCalls(); }
// The well-known table does not exist yet: no member to bind at bootstrap.
void BindCoreWellKnownMembers() {}
// ---- Bytecode verifier: none exists; prepared classes run unverified.
void VerifyClassMethods(ooClass*, ooNameSpace*) {}
// ---- Native libraries: none can be loaded.
bool LoadLibraryByName(const char*, const char*, const char*) { return false; }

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
ooObject* NewIllegalMonitorStateException() { return nullptr; }
ooObject* NewUTFDataFormatException() { return nullptr; }
ooObject* NewUTFDataFormatExceptionWithMessage(ooString*) { return nullptr; }
ooObject* NewInstantiationError(ooString*) { return nullptr; }
ooObject* NewClassCastException(ooString*) { return nullptr; }
ooObject* NewCloneNotSupportedException(ooString*) { return nullptr; }
ooObject* NewVerifyError(const char*) { return nullptr; }
ooObject* NewClassFormatError(const char*) { return nullptr; }
ooObject* NewClassCircularityError(ooString*) { return nullptr; }
ooObject* NewNoClassDefFoundError(const char*) { return nullptr; }
ooObject* NewClassNotFoundException(const char*) { return nullptr; }
// Boxing: without the well-known table no wrapper class is loaded, so no object is a
// wrapper and none can be made (ooValue_Wrap throws NoClassDefFoundError).
namespace {
ooClass* NoWrapperClass(ooValueTag) { return nullptr; }
void NoWrapperConstructor(ooValueTag, ooObject*, ooValueMD) { ThrowNoClassLoader(); }
void* NoWrapperField(ooValueTag, ooObject*) { ThrowNoClassLoader(); }
}  // namespace
extern const ooWrapperServices kWrapperServicesAbsent = {NoWrapperClass, NoWrapperConstructor,
                                                         NoWrapperField};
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

// ---- Member lookup and the call glue: no member can be found and no Java method called,
// so a transition vector's first call throws and leaves the vector unbound.
extern "C" void* ooTransitionVector_Resolve(ooTransitionVector*, void*) {
    static const char kNoMemberLookup[] = "transition vector cannot be resolved: member lookup is not available";
    ooThrowException(kTagCString, const_cast<char*>(kNoMemberLookup));
}
extern "C" void* CallThroughTransitionVector(ooTransitionVector*, void*, void*, void*, void*, void*, void*,
                                             void*) {
    static const char kNoCallGlue[] = "calls through transition vectors are not available";
    ooThrowException(kTagCString, const_cast<char*>(kNoCallGlue));
}

// ---- java.lang.System's properties: there is no Java side yet; the VM is never up.
ooObject* JavaSystemPropertyLookup(const char*) { return nullptr; }
void JavaPropertiesPut(ooObject*, const char*, const char*) {}

// ---- JIT compiler: none exists; the name space's compiler words stay 0, so its JIT flag
// stays clear and every method runs interpreted.
void InitializeJIT(ooNameSpace*) {}
// No code is compiled code, so the stack walker never finds a compiled frame to unwind.
bool LookupCompiledCode(uint32_t, ooCompiledCodeInfo*) { return false; }
void JITUnwindCallFrame(const ooCompiledCodeInfo&, uint32_t*, uint32_t*, uint32_t*) {}

// ---- Debugger: no breakpoint is ever planted, so a breakpoint byte covers nothing.
uint8_t BreakpointCoveredOpcode(const uint8_t*) { return 0xFF; }

// ---- Live-pointer analysis: no analysis is made, so a code record never holds one.
void DiscardLivePointerAnalysis(void*) {}

// ---- Servers and profiler interface: not present.
void ProbeIPv6Support() {}
void StartRemoter(uint16_t) {}
void StartDebugger() {}
void StopDebugger() {}
void NotifyDebuggerVMDeath() {}
bool JVMPIEventsEnabled() { return false; }
uint8_t sJVMPIProfilerActive = 0;
void JVMPIPostObjectAlloc(ooObject*, int, uint32_t, bool) {}
void JVMPIPostEvent(int) {}
// No agent can ask for class bytes: the parser reads them as they came.
bool JVMPIClassLoadHookEnabled() { return false; }
void JVMPIClassLoadHook(const uint8_t**, uint32_t*) {}
