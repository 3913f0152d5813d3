// The built-in natives of java.lang.Object, System, Runtime and Compiler, in the built-in
// native calling convention: no environment and no class argument, an instance native's
// receiver first, long arguments and results as int64_t.
#ifndef OO_LANG_NATIVES_H
#define OO_LANG_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooClass;
struct ooNativeTable;
struct ooObject;
struct ooString;

// java.lang.Object: plain functions, the receiver first.
namespace java_lang {
ooClass* Object_getClass(ooObject* self);
int32_t Object_hashCode(ooObject* self);
ooObject* Object_clone(ooObject* self);
void Object_notify(ooObject* self);
void Object_notifyAll(ooObject* self);
void Object_nativeWait(ooObject* self, int64_t millis);
}  // namespace java_lang

struct java_lang_System {
    static void setInNative(ooObject* stream);
    static void setOutNative(ooObject* stream);
    static void setErrNative(ooObject* stream);
    static void arraycopy(ooObject* src, int32_t srcPos, ooObject* dst, int32_t dstPos, int32_t length);
    static int32_t identityHashCode(ooObject* object);
    static void initializeProperties(ooObject* table);
    static ooString* mapLibraryName(ooString* name);
    static ooString* getenvNative(ooString* name);
    static ooString* getEnvByIndex(int32_t index);
    static void pushClassLoader(ooObject* loader);
};

struct java_lang_Runtime {
    static void runFinalizersOnExitNative(int32_t on);
    [[noreturn]] static void exitNative(ooObject* self, int32_t status, int32_t restart);
    static int64_t freeMemory(ooObject* self);
    static int64_t totalMemory(ooObject* self);
    static void gc(ooObject* self);
    static void runFinalization(ooObject* self);
    static void traceInstructions(ooObject* self, int32_t on);
    static void traceMethodCalls(ooObject* self, int32_t on);
};

struct java_lang_Compiler {
    static void intialize();
    static void enable();
    static void disable();
    static int32_t compileClass(ooClass* cls);
    static int32_t compileClasses(ooString* names);
    static ooObject* command(ooObject* any);
};

// The run-finalizers-on-exit request of Runtime.runFinalizersOnExit, for shut-down.
bool RunFinalizersOnExit();

extern ooNativeTable kNatives_java_lang_Object;
extern ooNativeTable kNatives_java_lang_System;
extern ooNativeTable kNatives_java_lang_Runtime;
extern ooNativeTable kNatives_java_lang_Compiler;

#endif  // OO_LANG_NATIVES_H
