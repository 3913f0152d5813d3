// Services that start-up and shut-down call in subsystems that are not part of the
// library yet. Each says what the VM does without the subsystem; a subsystem that lands
// removes its entries here and defines them in its own files.
//
// Without the class library's natives the system classes cannot be brought up, so
// start-up ends with "ORVO initialization failed: check that system classes exist."
// (status 3).
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Linking/ooLinkingServices.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Loading/ooClassLoadingSeams.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooValue.h"
#include "ClassLoading/Services/ooNameSpaceServices.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooInterpreter.h"
#include "Execution/Calls/ooNameSpaceJavaCalls.h"
#include "Execution/Errors/ooThrowTrace.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooHeapWalkHook.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Heap/ooImageData.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {
const char kNoSystemClasses[] = "failed to load system classes";

[[noreturn]] void ThrowNoClassLoader() {
    ooThrowException(kThrowTagText, const_cast<char*>(kNoSystemClasses));
}
}  // namespace

// ---- Compiled code: none exists, so there is no poll site to arm; stop-the-world
// traps the interpreter's dispatch table and relies on the MustComplete locks.
void ArmCompiledCodeSafepoints() {}
void DisarmCompiledCodeSafepoints() {}

// ---- Memory: the heaps, the collector, the finalizer, the GC log and the memory reports
// exist; the image-data allocator does not.
// No image-data allocator exists: it holds no bytes and never reached a mark.
ooImageDataStatus ImageDataStatus() { return ooImageDataStatus{0, 0, 0}; }
void ResetImageDataHighWaterMark() {}
// ---- Object model: linking and class relations are class loading's own; until the core
// classes are loaded only array classes already cached on their element class are known.
// The heap entries are the object heap's own (ooObjectModelServices.cpp).
namespace {
[[noreturn]] void ThrowNoClassDef() {
    ThrowVMException(nullptr, "java/lang/NoClassDefFoundError");
}
ooClass* CachedArrayClass(ooClass* element) {
    if (element->fArrayClass == nullptr) ThrowNoClassDef();
    return element->fArrayClass;
}
bool NoRootTypes(ooClass*) { return false; }
void NoConstructors(ooObject*) { ThrowNoClassLoader(); }
}  // namespace
extern const ooObjectModelServices kObjectModelServicesAbsent = {
    nullptr,          nullptr,          nullptr,     nullptr,        nullptr,        ooClass::Link,
    ooClass::IsAssignableFrom, CachedArrayClass, NoRootTypes, NoConstructors, nullptr,
    nullptr,          nullptr,
};

// ---- Class loading: no JAR support records yet.
void InitJarSupport() {}
void ReleaseJarSupport() {}

// ---- Quickening's and the method hooks' seams. No compiler is built, so no name space is
// ready for compilation: as the policy does for such a name space, an offered method is
// marked never to be compiled, and it stays interpreted without counting its calls.
void CompileMethodByPolicy(ooMethod* method) { method->fFlags |= ooDONTJIT; }


// ---- Name-space services: what they need of the execution engine (its Java calls are
// real), the profiler interface and the collector.
namespace {
// The interpreter chooses a method's entry stubs again when method-entry events switch.
void ChooseEntryStubs(ooMethod* method) { ReselectMethodEntryStubs(method); }
}  // namespace
extern const ooNameSpaceServices kNameSpaceServicesAbsent = {
    LoaderClassesData,   LoaderClassesCount, NewByteArrayInputStream, LoaderResourceAsStream,
    HasCompiledEntry,    ChooseEntryStubs,   ScanThreadFramesForGC,   ReportRootToHeapWalkHook,
};


// ---- JIT compiler: none exists; the name space's compiler words stay 0, so its JIT flag
// stays clear and every method runs interpreted.
void InitializeJIT(ooNameSpace*) {}
// Nothing is compiled, so no time was spent compiling.
int64_t GetTotalCompilationTime() { return 0; }
// No code is compiled code, so the stack walker never finds a compiled frame to unwind.
bool LookupCompiledCode(uint32_t, ooCompiledCodeInfo*) { return false; }
void JITUnwindCallFrame(const ooCompiledCodeInfo&, uint32_t*, uint32_t*, uint32_t*) {}

// Without a compiler there is nothing to precompile and no compiled code to free.
void PrecompileListedMethods(ooNameSpace*, ooClass*) {}
void FreeCompiledCodeOfClass(ooNameSpace*, ooClass*) {}
