// The heap-walk hook: set only while a detailed memory report lists the root objects and
// every reachable object. The root scans and marking call it, when it is set, for each
// root and each object they mark; at all other times it is null and costs one test.
#ifndef OO_HEAP_WALK_HOOK_H
#define OO_HEAP_WALK_HOOK_H

#include <cstdint>

struct ooMethod;
struct ooObject;
struct ooThread;

enum ooHeapWalkHookKind : int32_t {
    kHookJNIReference = 2,   // a JNI local reference of a native frame
    kHookFrameWord = 3,      // a word of a Java frame (local or operand stack)
    kHookSystemClass = 5,    // a system class root
    kHookThread = 6,         // a thread root (its Thread object)
    kHookMarked = 33,        // an object being marked
    kHookCountedHold = 255,  // a counted hold (global reference)
};

// kind, object, thread record, depth, method, local index (or -1), stack index (or -1).
typedef void (*ooHeapWalkHookFunction)(int32_t kind, ooObject* object, ooThread* thread, int32_t depth,
                                       ooMethod* method, int32_t localIndex, int32_t stackIndex);

inline ooHeapWalkHookFunction HeapWalkHook = nullptr;

// The name space's root report (system classes, thread objects) handed to the hook.
inline void ReportRootToHeapWalkHook(int kind, ooObject* object, ooThread* thread) {
    if (HeapWalkHook != nullptr) HeapWalkHook(kind, object, thread, 0, nullptr, 0, 0);
}

#endif  // OO_HEAP_WALK_HOOK_H
