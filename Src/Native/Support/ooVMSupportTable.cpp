// The table of orvo.lang.VMSupport's natives, in the class's native order, and the
// boot-class-path check each of them makes first.
#include "Native/Support/ooVMSupportNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Native/Reflect/ooRestrictedAccess.h"

// The newest Java frame is the code that called the native.
void RequireBootCallerOfVMSupport() { RequireBootCaller(1, "orvo.lang.VMSupport"); }

namespace {

#define ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&orvo_lang_VMSupport::function)}
// Name and descriptor together identify a native, because Java overloads share a name:
// methodProfilerStart has three rows and setAccessible two, told apart by their parameter types.
// Their C++ functions carry distinct names, such as methodProfilerStartThread and
// methodProfilerStartAll, since the address of an overloaded function would be ambiguous inside
// the macro's cast. The name column is therefore written out and not derived from the function.
// The row of three nulls marks the end and has to stay last; new rows go above it. A native
// declared in the header is not reachable through this table until it has a row here.
const ooNativeMethodRow kRows[] = {
    ROW("nativeGetId", "(Ljava/lang/Thread;)J", nativeGetId),
    ROW("setSoftReferenceThreshold", "(I)V", setSoftReferenceThreshold),
    ROW("clearSoftReferences", "()V", clearSoftReferences),
    ROW("getCallingClasses", "()[Ljava/lang/Class;", getCallingClasses),
    ROW("getCallingClass", "(I)Ljava/lang/Class;", getCallingClass),
    ROW("getCallingClassLoader", "()Ljava/lang/ClassLoader;", getCallingClassLoader),
    ROW("getClassLoader", "(Ljava/lang/Class;)Ljava/lang/ClassLoader;", getClassLoader),
    ROW("getSystemResourceAsArray", "(Ljava/lang/String;)[B", getSystemResourceAsArray),
    ROW("setPriority", "(Ljava/lang/Thread;I)V", setPriority),
    ROW("println", "(Ljava/lang/String;)V", println),
    ROW("setMemoryThreshold", "(ILjava/lang/Object;)V", setMemoryThreshold),
    ROW("setThreadStackSize", "(Ljava/lang/Thread;J)V", setThreadStackSize),
    ROW("setThreadInterruptListener", "(Ljava/lang/Thread;Lorvo/lang/ThreadInterruptListener;)V",
        setThreadInterruptListener),
    ROW("compactAndRunFinalizer", "(Z)V", compactAndRunFinalizer),
    ROW("setCompactGC", "(Z)V", setCompactGC),
    ROW("dumpThreads", "(Ljava/lang/String;Z)V", dumpThreads),
    ROW("dumpHeap", "(Ljava/lang/String;ZZ)V", dumpHeap),
    ROW("setVerboseSysMemFlag", "(Z)V", setVerboseSysMemFlag),
    ROW("setVerboseGCFlag", "(Z)V", setVerboseGCFlag),
    ROW("setVerboseOutOfMemoryFlag", "(Z)V", setVerboseOutOfMemoryFlag),
    ROW("getVMStatus", "(Ljava/lang/String;)J", getVMStatus),
    ROW("totalObjectHeapAvailable", "()J", totalObjectHeapAvailable),
    ROW("totalHeapAvailable", "()J", totalHeapAvailable),
    ROW("totalMallocAvailable", "()J", totalMallocAvailable),
    ROW("liveObjects", "()J", liveObjects),
    ROW("liveClasses", "()J", liveClasses),
    ROW("reclaimedObjects", "()J", reclaimedObjects),
    ROW("reclaimedBytes", "()J", reclaimedBytes),
    ROW("freeMemory", "()J", freeMemory),
    ROW("freeNativeMemory", "()J", freeNativeMemory),
    ROW("largestFreeBlock", "()J", largestFreeBlock),
    ROW("largestFreeNativeBlock", "()J", largestFreeNativeBlock),
    ROW("isResumedState", "()Z", isResumedState),
    ROW("suspendVMState", "(Ljava/lang/String;)Z", suspendVMState),
    ROW("ensureObjectRestored", "(Ljava/lang/Object;)V", ensureObjectRestored),
    ROW("nativeSetCurrentTimeMillis", "(J)V", nativeSetCurrentTimeMillis),
    ROW("currentThreadUsedTimeMicros", "()J", currentThreadUsedTimeMicros),
    ROW("getSystemProperties_noSecurityManager", "()Ljava/util/Properties;", getSystemProperties_noSecurityManager),
    ROW("createThread", "(Ljava/lang/ThreadGroup;Ljava/lang/Runnable;Ljava/lang/String;J)Ljava/lang/Thread;",
        createThread),
    ROW("assertParameterPassingToNative", "(IDIFJIIDDJI)I", assertParameterPassingToNative),
    ROW("setClassLoaderSpecific",
        "(Ljava/lang/ClassLoader;Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", setClassLoaderSpecific),
    ROW("getClassLoaderSpecific", "(Ljava/lang/ClassLoader;Ljava/lang/Object;)Ljava/lang/Object;",
        getClassLoaderSpecific),
    ROW("createResURL", "(Ljava/lang/String;[B)Ljava/net/URL;", createResURL),
    ROW("doNothing", "()V", doNothing),
    ROW("forceCrash", "()V", forceCrash),
    ROW("vmSnapshot", "()V", vmSnapshot),
    ROW("finalize", "(Ljava/lang/Object;)V", finalize),
    ROW("availableProcessors", "()I", availableProcessors),
    ROW("maxMemory", "()J", maxMemory),
    ROW("closeSocket", "(Ljava/lang/Thread;)V", closeSocket),
    ROW("methodProfilerStop", "()V", methodProfilerStop),
    ROW("methodProfilerStart", "(Ljava/lang/Thread;IZ)Z", methodProfilerStartThread),
    ROW("methodProfilerStart", "([Ljava/lang/Thread;IZ)Z", methodProfilerStartThreads),
    ROW("methodProfilerStart", "(I)Z", methodProfilerStartAll),
    ROW("methodProfilerReset", "()V", methodProfilerReset),
    ROW("methodProfilerDump", "(Ljava/lang/String;)V", methodProfilerDump),
    ROW("processProfilerStart", "()I", processProfilerStart),
    ROW("processProfilerStop", "(I)V", processProfilerStop),
    ROW("parkThreadFor", "(J)V", parkThreadFor),
    ROW("parkThreadUntil", "(J)V", parkThreadUntil),
    ROW("unpark", "(Ljava/lang/Thread;)V", unpark),
    ROW("getSyncObjectsCount", "()I", getSyncObjectsCount),
    ROW("getSyncObjectsActive", "()I", getSyncObjectsActive),
    ROW("getSyncObjectsPeak", "()I", getSyncObjectsPeak),
    ROW("getSyncObjectsPeakTimestamp", "()J", getSyncObjectsPeakTimestamp),
    ROW("enableGC", "(Z)V", enableGC),
    ROW("garbageCollect", "(I)V", garbageCollect),
    ROW("isBigEndian", "()Z", isBigEndian),
    ROW("setJITThreshold", "(I)V", setJITThreshold),
    ROW("getJITThreshold", "()I", getJITThreshold),
    ROW("getDeclaredConstructor", "(Ljava/lang/Class;[Ljava/lang/Class;)Ljava/lang/reflect/Constructor;",
        getDeclaredConstructor),
    ROW("setAccessible", "(Ljava/lang/reflect/Field;Z)V", setAccessibleField),
    ROW("setAccessible", "(Ljava/lang/reflect/Method;Z)V", setAccessibleMethod),
    // Not in the table of the class's documented natives: binds a class's natives early.
    ROW("bindNatives", "(Ljava/lang/Class;)V", bindNatives),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

// Ties the rows to their class, named in the JVM's internal form with slashes, whereas the
// boot-caller check passes the dotted name. No row count is handed over, only the pointer kRows,
// so the closing null row is what tells a reader where to stop. The rows are private to this file,
// but this object sits outside the unnamed namespace because the header declares it extern, and
// other files refer to it by that symbol. Renaming it means changing that declaration and those
// references too.
ooNativeTable kNatives_orvo_lang_VMSupport = {"orvo/lang/VMSupport", kRows, nullptr, nullptr};
