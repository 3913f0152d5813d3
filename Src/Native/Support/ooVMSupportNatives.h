// The natives of orvo.lang.VMSupport, the class library's door to VM services no standard
// API offers (thread parking and identity, calling-class queries, heap statistics and
// collection control, dumps, the JIT threshold, class-loader specific data, debugging
// aids), and the resource-management stubs of orvo.lang.rm.ResourceManager.
//
// Every VMSupport native first checks that the Java code that called it was read from
// the boot class path, and throws SecurityException otherwise.
#ifndef OO_VM_SUPPORT_NATIVES_H
#define OO_VM_SUPPORT_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooClass;
struct ooNativeTable;
struct ooObject;
struct ooString;

// The milliseconds parkThreadFor parks for a time in nanoseconds: rounded up to whole
// milliseconds; 0 (no limit) as 0x0FFFFFFFFFFFFFFF; -1 (do not park) below 0.
int64_t ParkMillisForNanos(int64_t nanoseconds);

// The collection-disable count after enableGC(enable) on a count: lowered towards 0 by
// enable, raised to 1 by disable, never beyond.
uint32_t GCDisableCountAfter(uint32_t count, bool enable);

struct orvo_lang_VMSupport {
    // ---- Threads.
    static int64_t nativeGetId(ooObject* thread);
    static void setPriority(ooObject* thread, int32_t priority);
    static void setThreadStackSize(ooObject* thread, int64_t size);
    static void setThreadInterruptListener(ooObject* thread, ooObject* listener);
    static ooObject* createThread(ooObject* group, ooObject* runnable, ooString* name, int64_t stackSize);
    static void closeSocket(ooObject* thread);
    static void parkThreadFor(int64_t nanoseconds);
    static void parkThreadUntil(int64_t deadline);
    static void unpark(ooObject* thread);
    static int64_t currentThreadUsedTimeMicros();
    static int32_t processProfilerStart();
    static void processProfilerStop(int32_t handle);

    // ---- Memory and collection.
    static void setSoftReferenceThreshold(int32_t bytes);
    static void clearSoftReferences();
    static void setMemoryThreshold(int32_t threshold, ooObject* object);
    static void compactAndRunFinalizer(int32_t compact);
    static void setCompactGC(int32_t on);
    static void setVerboseSysMemFlag(int32_t on);
    static void setVerboseGCFlag(int32_t on);
    static void setVerboseOutOfMemoryFlag(int32_t on);
    static int64_t getVMStatus(ooString* key);
    static int64_t totalObjectHeapAvailable();
    static int64_t totalHeapAvailable();
    static int64_t totalMallocAvailable();
    static int64_t liveObjects();
    static int64_t liveClasses();
    static int64_t reclaimedObjects();
    static int64_t reclaimedBytes();
    static int64_t freeMemory();
    static int64_t freeNativeMemory();
    static int64_t largestFreeBlock();
    static int64_t largestFreeNativeBlock();
    static int64_t maxMemory();
    static int32_t getSyncObjectsCount();
    static int32_t getSyncObjectsActive();
    static int32_t getSyncObjectsPeak();
    static int64_t getSyncObjectsPeakTimestamp();
    static void enableGC(int32_t enable);
    static void garbageCollect(int32_t requestBits);
    static void setJITThreshold(int32_t threshold);
    static int32_t getJITThreshold();

    // ---- Classes, objects and reflection.
    static ooArray* getCallingClasses();
    static ooClass* getCallingClass(int32_t depth);
    static ooObject* getCallingClassLoader();
    static ooObject* getClassLoader(ooClass* cls);
    static ooArray* getSystemResourceAsArray(ooString* name);
    static ooObject* getSystemProperties_noSecurityManager();
    static ooObject* setClassLoaderSpecific(ooObject* loader, ooObject* key, ooObject* value);
    static ooObject* getClassLoaderSpecific(ooObject* loader, ooObject* key);
    static ooObject* createResURL(ooString* name, ooArray* data);
    static void finalize(ooObject* object);
    static ooObject* getDeclaredConstructor(ooClass* cls, ooArray* parameterTypes);
    static void setAccessibleField(ooObject* field, int32_t flag);
    static void setAccessibleMethod(ooObject* method, int32_t flag);
    static void bindNatives(ooClass* cls);

    // ---- Dumps, diagnostics and fixed answers.
    static void println(ooString* text);
    static void dumpThreads(ooString* file, int32_t unused);
    static void dumpHeap(ooString* file, int32_t first, int32_t second);
    static int32_t assertParameterPassingToNative(int32_t a1, double a2, int32_t a3, float a4, int64_t a5,
                                                  int32_t a6, int32_t a7, double a8, double a9, int64_t a10,
                                                  int32_t a11);
    static void doNothing();
    static void forceCrash();
    static void vmSnapshot();
    static void nativeSetCurrentTimeMillis(int64_t millis);
    static int32_t isResumedState();
    static int32_t suspendVMState(ooString* file);
    static void ensureObjectRestored(ooObject* object);
    static int32_t availableProcessors();
    static int32_t isBigEndian();
    static void methodProfilerStop();
    static int32_t methodProfilerStartThread(ooObject* thread, int32_t depth, int32_t flag);
    static int32_t methodProfilerStartThreads(ooArray* threads, int32_t depth, int32_t flag);
    static int32_t methodProfilerStartAll(int32_t depth);
    static void methodProfilerReset();
    static void methodProfilerDump(ooString* file);
};

struct orvo_lang_rm_ResourceManager {
    static int64_t nativeGetThreadUsedTimeMicros(ooObject* thread);
    static int64_t nativeGetObjectHeap(ooObject* owner);
    static int64_t nativeSetObjectHeap(ooObject* heap, ooObject* owner);
    static int64_t nativeDeleteObjectHeap(ooObject* heap);
};

// The check every VMSupport native makes first.
void RequireBootCallerOfVMSupport();

extern ooNativeTable kNatives_orvo_lang_VMSupport;
extern ooNativeTable kNatives_orvo_lang_rm_ResourceManager;

#endif  // OO_VM_SUPPORT_NATIVES_H
