// The natives of java.lang.Thread, plain functions in the built-in calling convention: an
// instance native takes the Thread first, a static one only its Java arguments. Their
// table is kNatives_java_lang_Thread.
#ifndef OO_THREAD_NATIVES_H
#define OO_THREAD_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooObject;
struct ooNativeTable;
struct ooString;

ooObject* java_lang_Thread_currentThread();
void java_lang_Thread_setNameNative(ooObject* self, ooString* name);
int64_t java_lang_Thread_getId(ooObject* self);
ooObject* java_lang_Thread_nativeGetState(ooObject* self);
void java_lang_Thread_yield();
void java_lang_Thread_sleep(int64_t millis);
void java_lang_Thread_start_native(ooObject* self);
void java_lang_Thread_pell_restoreObject(ooObject* self);
int32_t java_lang_Thread_isInterrupted(ooObject* self, int32_t clear);
int32_t java_lang_Thread_isAlive(ooObject* self);
int32_t java_lang_Thread_countStackFrames(ooObject* self);
ooArray* java_lang_Thread_getStackTraceElements(ooObject* self);
void java_lang_Thread_setPriorityNative(ooObject* self, int32_t priority);
int32_t java_lang_Thread_isWaiting(ooObject* self);
void java_lang_Thread_stopOrInterrupt(ooObject* self, ooObject* throwable, int32_t interrupt);
void java_lang_Thread_suspendNative(ooObject* self);
void java_lang_Thread_resumeNative(ooObject* self);
int32_t java_lang_Thread_holdsLock(ooObject* object);

extern ooNativeTable kNatives_java_lang_Thread;

#endif  // OO_THREAD_NATIVES_H
