// What the VM asks the stack walker about the Java code that called it.
//
// The walks count Java frames as the stack walker yields them, newest first, native
// methods left out (their callers are the Java code that asked). A thread argument names the
// thread whose stack is walked (an ooThread*), null for the calling thread; another thread
// must be stopped while its stack is read.
#ifndef OO_CALLER_FRAME_H
#define OO_CALLER_FRAME_H

struct ooClass;
struct ooMethod;
struct ooObject;

// The method of the nearest Java frame on the calling thread's stack, or null when the
// thread runs no Java code (a call from C, or start-up).
ooMethod* NearestJavaFrameMethod();

extern "C" {
// The class of the Java frame reached after stepping depth frames (at least one: depth 0
// and 1 both give the newest), or null when the stack ends first.
ooClass* VarneGetCallingClass(void* thread, int depth);
// With depth -1, the class loader of the newest frame whose class has one; otherwise the
// class loader of the class VarneGetCallingClass gives. Null for the system loader and
// when no such frame exists.
ooObject* VarneGetCallingClassLoader(void* thread, int depth);
// The class of the newest frame whose class has a class loader, or null.
ooClass* VarneGetClassLoadedClass(void* thread);
}

#endif  // OO_CALLER_FRAME_H
