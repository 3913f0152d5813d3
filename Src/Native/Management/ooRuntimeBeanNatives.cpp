// The natives of the class-loading, runtime and compilation beans.
#include "Native/Management/ooManagementNatives.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/LifeCycle/ooVarne.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooPlatformTime.h"

namespace ClassLoadingBean {

// The receiver is unused here and in the natives below, since these counters belong to the whole
// VM.
int32_t getLoadedClassCountImpl(ooObject*) { return GetLoadedClassCount(); }
int64_t getTotalLoadedClassCountImpl(ooObject*) { return GetTotalLoadedClassCount(); }
// No count of unloaded classes is read; it is derived. With 1200 classes loaded in total and 1150
// still loaded, the result is 50. Both counts are widened before the subtraction, so it is done in
// 64 bits.
int64_t getUnloadedClassCountImpl(ooObject*) {
    return int64_t(GetTotalLoadedClassCount()) - int64_t(GetLoadedClassCount());
}
// This flag is fVerbose, separate from the fVerboseGC that the memory bean switches.
int32_t isVerboseImpl(ooObject*) { return gCmdLineArgs.fVerbose ? 1 : 0; }
void setVerboseImpl(ooObject*, int32_t on) { gCmdLineArgs.fVerbose = on != 0; }

}  // namespace ClassLoadingBean

namespace RuntimeBean {

int64_t getStartTimeImpl(ooObject*) { return VarneStartTime(); }
// Both values must be milliseconds from the same epoch, or the difference means nothing. A clock
// set back while the VM runs would shorten the uptime.
int64_t getUptimeImpl(ooObject*) { return PlatformCurrentTimeMillis() - VarneStartTime(); }

}  // namespace RuntimeBean

namespace CompilationBean {

int64_t getTotalCompilationTime(ooObject*) { return GetTotalCompilationTime(); }

}  // namespace CompilationBean

namespace {

// The signature string is not checked against the function, whose type the cast removes, so the
// two must be changed together.
#define ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&function)}
const ooNativeMethodRow kClassLoadingRows[] = {
    ROW("getLoadedClassCountImpl", "()I", ClassLoadingBean::getLoadedClassCountImpl),
    ROW("getTotalLoadedClassCountImpl", "()J", ClassLoadingBean::getTotalLoadedClassCountImpl),
    ROW("getUnloadedClassCountImpl", "()J", ClassLoadingBean::getUnloadedClassCountImpl),
    ROW("isVerboseImpl", "()Z", ClassLoadingBean::isVerboseImpl),
    ROW("setVerboseImpl", "(Z)V", ClassLoadingBean::setVerboseImpl),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kRuntimeRows[] = {
    ROW("getStartTimeImpl", "()J", RuntimeBean::getStartTimeImpl),
    ROW("getUptimeImpl", "()J", RuntimeBean::getUptimeImpl),
    {nullptr, nullptr, nullptr},
};
// The Java name ends in Impl while the C++ function's does not; the string is what counts for
// binding.
const ooNativeMethodRow kCompilationRows[] = {
    ROW("getTotalCompilationTimeImpl", "()J", CompilationBean::getTotalCompilationTime),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

ooNativeTable kNatives_orvo_lang_management_ClassLoadingMXBeanImpl = {
    "orvo/lang/management/ClassLoadingMXBeanImpl", kClassLoadingRows, nullptr, nullptr};
ooNativeTable kNatives_orvo_lang_management_RuntimeMXBeanImpl = {"orvo/lang/management/RuntimeMXBeanImpl",
                                                                 kRuntimeRows, nullptr, nullptr};
ooNativeTable kNatives_orvo_lang_management_CompilationMXBeanImpl = {
    "orvo/lang/management/CompilationMXBeanImpl", kCompilationRows, nullptr, nullptr};
