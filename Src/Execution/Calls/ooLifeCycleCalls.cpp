// The Java calls that start-up and the launcher make: java.lang.System's set-up and
// completion, main of the main class, and the parameter-passing self-test. Each goes through a well-known vector or
// the call glue; whatever the Java side throws reaches the caller's try frame.
#include "Execution/Calls/ooLifeCycleCalls.h"

#include <cstdint>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {
void CallStaticVoid(ooTransitionVector* row) { reinterpret_cast<void (*)()>(row)(); }

// Both self-test methods take (IDIFJIIDDJI) and answer 42 when every argument arrived.
typedef int32_t (*ParameterTest)(int32_t, double, int32_t, float, int64_t, int32_t, int32_t, double, double,
                                 int64_t, int32_t);
int CallParameterTest(ooTransitionVector* row) {
    return reinterpret_cast<ParameterTest>(row)(1, 2.0, 3, 4.0f, 5, 6, 7, 8.0, 9.0, 10, 11);
}
}  // namespace

void CallSystemInitializeSystem() { CallStaticVoid(ooWK_java_lang_System_initializeSystem); }
void CallSystemBootstrapComplete() { CallStaticVoid(ooWK_java_lang_System_bootstrapComplete); }

void InvokeMain(void* mainMethod, ooCmdLineArgs* options) {
    ooObject* args = BuildMainArgs(options);
    CallMethodVarargs(static_cast<ooMethod*>(mainMethod), nullptr, args);
}

void ExitThroughRuntime(int code) {
    ooObject* runtime = reinterpret_cast<ooObject* (*)()>(ooWK_java_lang_Runtime_getRuntime)();
    reinterpret_cast<void (*)(ooObject*, int32_t)>(ooWK_java_lang_Runtime_exit)(runtime, code);
}

int ParameterPassingFromNative() {
    return CallParameterTest(ooWK_orvo_lang_VMSupport_assertParameterPassingFromNative);
}
int ParameterPassingToNative() { return CallParameterTest(ooWK_orvo_lang_VMSupport_assertParameterPassingToNative); }
