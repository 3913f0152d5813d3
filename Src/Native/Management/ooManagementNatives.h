// The natives of the management beans under orvo.lang.management: they read the VM's
// counters (classes, collections, heap and system-heap usage, thresholds, threads, CPU
// times) and run the memory notification thread's loop over the heaps' notifiers.
//
// All are instance natives of their bean (the receiver comes first). Memory pools and
// managers are told apart by their id field: 1 and 2 stand for the object heap (the quick
// and the full collector), 3 for the system heap.
#ifndef OO_MANAGEMENT_NATIVES_H
#define OO_MANAGEMENT_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooNativeTable;
struct ooObject;

// User CPU time in nanoseconds of the process or thread whose /proc stat file the path
// names; 0 when it cannot be read.
int64_t UserTimeNanosFromStat(const char* path);

extern ooNativeTable kNatives_orvo_lang_management_MemoryMXBeanImpl;
extern ooNativeTable kNatives_orvo_lang_management_MemoryManagerMXBeanImpl;
extern ooNativeTable kNatives_orvo_lang_management_ClassLoadingMXBeanImpl;
extern ooNativeTable kNatives_orvo_lang_management_GarbageCollectorMXBeanImpl;
extern ooNativeTable kNatives_orvo_lang_management_RuntimeMXBeanImpl;
extern ooNativeTable kNatives_orvo_lang_management_MemoryPoolMXBeanImpl;
extern ooNativeTable kNatives_orvo_lang_management_MemoryNotificationThread;
extern ooNativeTable kNatives_orvo_lang_management_MemoryNotificationThreadShutdown;
extern ooNativeTable kNatives_orvo_lang_management_ThreadMXBeanImpl;
extern ooNativeTable kNatives_orvo_lang_management_CompilationMXBeanImpl;

#endif  // OO_MANAGEMENT_NATIVES_H
