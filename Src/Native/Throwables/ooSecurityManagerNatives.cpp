/*
 * Answers questions about the classes on the calling thread's stack by walking its Java frames
 * from the newest down. The two depth queries share one search that stops at the first frame whose
 * class passes a test, while the class context takes two walks, one to count and one to fill. Each
 * walk builds its own iterator, so none depends on where another stopped. The row tables at the
 * end bind the functions to Java names and signatures.
 */
#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Native/Throwables/ooThrowableNatives.h"

namespace {

using ooPlatform_x86::StackTraceIterator;

// The index of the first frame whose class passes the test, or -1.
template <typename Test>
int32_t FirstFrameWhere(Test test) {
    StackTraceIterator frames(nullptr);
    // The depth grows only after a frame has failed the test, so a match on the third frame
    // returns 2.
    for (int32_t depth = 0; frames.NextMethod(); ++depth)
        if (test(frames.Class())) return depth;
    return -1;
}

}  // namespace

ooArray* java_lang_SecurityManager::getClassContext(ooObject*) {
    int32_t count = 0;
    {
        // The counting iterator goes out of scope before the array is allocated; the fill starts
        // again from the newest frame.
        StackTraceIterator frames(nullptr);
        while (frames.NextMethod()) ++count;
    }
    ooArray* classes = ooArray_New(WellKnownClass(ooWK_java_lang_Class_Array), count);
    // Nothing allocates after the array is made, so it stays where it is.
    StackTraceIterator frames(nullptr);
    // The bound is tested before the iterator moves, so no store goes past the end of the array.
    for (int32_t i = 0; i < count && frames.NextMethod(); ++i)
        ooArray_StoreObject(classes, i, reinterpret_cast<ooObject*>(frames.Class()));
    return classes;
}

ooClass* java_lang_SecurityManager::getClassLoadedClass() { return VarneGetClassLoadedClass(nullptr); }

// A null name and a name that matches no frame both give -1. The name is converted once, before
// the walk, because frames are compared by the bytes of their class's fName.
int32_t java_lang_SecurityManager::classDepth(ooObject*, ooString* name) {
    if (name == nullptr) return -1;
    ooString* internal = ooString::ConvertClassName(name, false);
    ooString::EnsureUTF8(internal);
    const char* wanted = internal->UTFChars();
    // The conversion is the last allocation: the text stays where it is during the walk.
    return FirstFrameWhere([wanted](ooClass* cls) { return std::strcmp(cls->fName->UTFChars(), wanted) == 0; });
}

// Classes whose loader is null are passed over: two such frames followed by one with a loader give
// 2, and a stack without a loader gives -1.
int32_t java_lang_SecurityManager::classLoaderDepth(ooObject*) {
    return FirstFrameWhere([](ooClass* cls) { return cls->ClassLoader() != nullptr; });
}

namespace {
const ooNativeMethodRow kSecurityManagerRows[] = {
    {"getClassContext", "()[Ljava/lang/Class;", reinterpret_cast<void*>(java_lang_SecurityManager::getClassContext)},
    {"getClassLoadedClass", "()Ljava/lang/Class;",
     reinterpret_cast<void*>(java_lang_SecurityManager::getClassLoadedClass)},
    {"classDepth", "(Ljava/lang/String;)I", reinterpret_cast<void*>(java_lang_SecurityManager::classDepth)},
    {"classLoaderDepth", "()I", reinterpret_cast<void*>(java_lang_SecurityManager::classLoaderDepth)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kCLSCacheRows[] = {
    {"getClassLoadedClass", "()Ljava/lang/Class;",
     reinterpret_cast<void*>(java_lang_SecurityManager::getClassLoadedClass)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_SecurityManager = {"java/lang/SecurityManager", kSecurityManagerRows, nullptr,
                                                    nullptr};
ooNativeTable kNatives_orvo_util_CLSCache = {"orvo/util/CLSCache", kCLSCacheRows, nullptr, nullptr};
