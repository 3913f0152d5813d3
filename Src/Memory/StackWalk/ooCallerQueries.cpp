// Caller queries: walks of a thread's Java frames for the class, the class loader or the
// method of the code that called into the VM.
#include "Memory/StackWalk/ooCallerFrame.h"

#include "ClassLoading/Records/ooClass.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

using ooPlatform_x86::StackTraceIterator;

// The class of the newest frame whose class has a class loader, or null.
ooClass* NewestLoadedClass(ooThread* thread) {
    StackTraceIterator frames(thread);
    while (frames.NextMethod())
        if (frames.Class()->ClassLoader() != nullptr) return frames.Class();
    return nullptr;
}

}  // namespace

ooMethod* NearestJavaFrameMethod() {
    if (ooThread_Current() == nullptr) return nullptr;
    StackTraceIterator frames(nullptr);
    return frames.NextMethod() ? frames.Method() : nullptr;
}

extern "C" ooClass* VarneGetCallingClass(void* thread, int depth) {
    ooThread* walked = static_cast<ooThread*>(thread);
    if (walked == nullptr && ooThread_Current() == nullptr) return nullptr;
    StackTraceIterator frames(walked);
    int steps = depth < 1 ? 1 : depth;
    for (int i = 0; i < steps; ++i)
        if (!frames.NextMethod()) return nullptr;
    return frames.Class();
}

extern "C" ooObject* VarneGetCallingClassLoader(void* thread, int depth) {
    ooThread* walked = static_cast<ooThread*>(thread);
    if (walked == nullptr && ooThread_Current() == nullptr) return nullptr;
    ooClass* cls = depth == -1 ? NewestLoadedClass(walked) : VarneGetCallingClass(walked, depth);
    return cls != nullptr ? cls->ClassLoader() : nullptr;
}

extern "C" ooClass* VarneGetClassLoadedClass(void* thread) {
    ooThread* walked = static_cast<ooThread*>(thread);
    if (walked == nullptr && ooThread_Current() == nullptr) return nullptr;
    return NewestLoadedClass(walked);
}
