// What the VM asks the stack walker about the Java code that called it.
#ifndef OO_CALLER_FRAME_H
#define OO_CALLER_FRAME_H

struct ooMethod;
struct ooObject;

// The method of the nearest Java frame on the calling thread's stack, or null when the
// thread runs no Java code (a call from C, or start-up).
ooMethod* NearestJavaFrameMethod();

extern "C" {
// The class loader of the class whose Java method called into the VM, walking depth Java
// frames; null for the system loader and when the call did not come from Java. The first
// argument is unused (0).
ooObject* VarneGetCallingClassLoader(void* unused, int depth);
}

#endif  // OO_CALLER_FRAME_H
