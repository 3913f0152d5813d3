// The invocation side of loading a native library: its JNI_OnLoad and an agent's
// JVM_OnLoad, called with the one JavaVM.
#ifndef OO_JNI_LIBRARY_HOOKS_H
#define OO_JNI_LIBRARY_HOOKS_H

// Calls JNI_OnLoad(vm, null); true when it returned a JNI version this VM offers (1.1,
// 1.2 or 1.4) and left no exception pending.
bool CallJNIOnLoad(void* function);
// Calls JVM_OnLoad(vm, the -Xrun options text, null) and returns its result (0: success).
int CallJVMOnLoad(void* function);
// The profiler interface's table for a JVMPI version it offers, else null (defined by the
// profiler interface, Native/JVMPI).
void* JVMPIInterfaceFor(int version);

#endif  // OO_JNI_LIBRARY_HOOKS_H
