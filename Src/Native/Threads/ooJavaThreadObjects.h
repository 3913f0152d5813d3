// The Java side of thread records as the thread system uses it: the java.lang.Thread and
// ThreadGroup objects of the main, service and attached threads, and the Thread fields and
// methods the thread system reads and calls.
#ifndef OO_JAVA_THREAD_OBJECTS_H
#define OO_JAVA_THREAD_OBJECTS_H

#include <cstdint>

struct ooObject;
struct ooThread;

ooObject* JavaThread_Name(ooObject* javaThread);
int32_t JavaThread_Priority(ooObject* javaThread);
void JavaThread_SetNativeThread(ooObject* javaThread, ooThread* thread);
void JavaThread_SetDead(ooObject* javaThread);
bool JavaThread_IsDead(ooObject* javaThread);
bool JavaThread_IsDaemon(ooObject* javaThread);
ooObject* JavaThread_Sleeper(ooObject* javaThread);
ooObject* JavaThread_Parker(ooObject* javaThread);
// Thread.run(), Thread.handleUncaughtException(Throwable) and Thread.end(); exceptions
// propagate to the caller's catch record.
void JavaThread_Run(ooObject* javaThread);
void JavaThread_HandleUncaught(ooObject* javaThread, ooObject* exception);
void JavaThread_End(ooObject* javaThread);
// Builds the Java objects of a record: the main thread's groups and Thread object, a
// Java-visible service thread's Thread object, an attached thread's Thread object (made
// or, for a recycled record, constructed again). Throws on failure.
void CreateMainJavaObjects(ooThread* mainThread);
void CreateServiceJavaThread(ooThread* thread);
void CreateAttachedJavaThread(ooThread* thread, bool recycled);

#endif  // OO_JAVA_THREAD_OBJECTS_H
