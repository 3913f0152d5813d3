// orvo.lang.rm.ResourceManager: object heaps per thread, thread group or class loader are
// not supported; the natives answer 0 and change nothing.
#include "Native/Support/ooVMSupportNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"

// A null thread is still refused with NullPointerException; the heap natives below ignore their
// arguments and answer 0 even for null.
int64_t orvo_lang_rm_ResourceManager::nativeGetThreadUsedTimeMicros(ooObject* thread) {
    if (thread == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    return 0;
}

// Serves both the Thread and the ClassLoader overload, since either passes a single object that is
// never read.
int64_t orvo_lang_rm_ResourceManager::nativeGetObjectHeap(ooObject*) { return 0; }

// Stands behind three Java methods, for a thread, a thread group and a class loader, which all
// pass a heap and one target object.
int64_t orvo_lang_rm_ResourceManager::nativeSetObjectHeap(ooObject*, ooObject*) { return 0; }

int64_t orvo_lang_rm_ResourceManager::nativeDeleteObjectHeap(ooObject*) { return 0; }

namespace {

// Takes the bare function name and adds the class, so a row can only name a member of
// orvo_lang_rm_ResourceManager.
#define ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&orvo_lang_rm_ResourceManager::function)}
// The two nativeGetObjectHeap rows differ only in signature, and the all-null row ends the table.
const ooNativeMethodRow kRows[] = {
    ROW("nativeGetThreadUsedTimeMicros", "(Ljava/lang/Thread;)J", nativeGetThreadUsedTimeMicros),
    ROW("nativeGetObjectHeap", "(Ljava/lang/Thread;)J", nativeGetObjectHeap),
    ROW("nativeGetObjectHeap", "(Ljava/lang/ClassLoader;)J", nativeGetObjectHeap),
    ROW("nativeSetObjectHeapForThread", "(Lorvo/lang/rm/ObjectHeap;Ljava/lang/Thread;)J", nativeSetObjectHeap),
    ROW("nativeSetObjectHeapForThreadGroup", "(Lorvo/lang/rm/ObjectHeap;Ljava/lang/ThreadGroup;)J", nativeSetObjectHeap),
    ROW("nativeSetObjectHeapForClassLoader", "(Lorvo/lang/rm/ObjectHeap;Ljava/lang/ClassLoader;)J", nativeSetObjectHeap),
    ROW("nativeDeleteObjectHeap", "(Lorvo/lang/rm/ObjectHeap;)J", nativeDeleteObjectHeap),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

ooNativeTable kNatives_orvo_lang_rm_ResourceManager = {"orvo/lang/rm/ResourceManager", kRows, nullptr, nullptr};
