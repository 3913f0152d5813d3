// The natives of java.lang.Throwable, java.lang.SecurityManager and orvo.util.CLSCache:
// recording and reading a throwable's stack trace, and the questions about the classes on
// the calling thread's stack.
#ifndef OO_THROWABLE_NATIVES_H
#define OO_THROWABLE_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooClass;
struct ooObject;
struct ooString;

class java_lang_Throwable {
public:
    static ooObject* fillInStackTrace(ooObject* self);
    static ooObject* fillInStackTraceConstructor(ooObject* self);
    static ooString* traceToString(ooObject* self, int32_t index);
    static ooObject* traceGetElement(ooObject* self, int32_t index);
};

// Frames here are the calling thread's Java frames, newest first, native methods left out:
// frame 0 is the Java method that called the native.
class java_lang_SecurityManager {
public:
    static ooArray* getClassContext(ooObject* self);
    // Also orvo.util.CLSCache's; takes no argument, so that it serves the instance native
    // of one class and the static native of the other (the caller removes what it pushed).
    static ooClass* getClassLoadedClass();
    static int32_t classDepth(ooObject* self, ooString* name);
    static int32_t classLoaderDepth(ooObject* self);
};

#endif  // OO_THROWABLE_NATIVES_H
