// The bracket around a call of a native method bound through JNI: a local-reference frame
// for the call, native code run without the MustComplete lock, and the pending exception
// thrown into the Java caller when the native function returns.
#ifndef OO_JNI_NATIVE_CALL_H
#define OO_JNI_NATIVE_CALL_H

#include <cstdint>

#include "Native/JNI/ooJNIFrame.h"

struct ooMethod;
struct ooThread;

extern "C" {
// Called holding the MustComplete lock just before the native function: pushes frame (the
// caller's storage) as the call's JNI frame and releases one MustComplete level.
void NativeCallEnter(ooThread* thread, ooJNIFrame* frame, ooMethod* method);
// Called after the native function returned and the level was taken again: pops every
// JNI frame the call left, its own included, and throws a pending exception (clearing it).
void NativeCallExit(ooThread* thread, ooMethod* method);
// In the checked mode: a reference result that is not a live object ends the VM with a
// message naming the method.
void CheckJNIObjectResult(ooMethod* method, uint32_t result);
}

#endif  // OO_JNI_NATIVE_CALL_H
