// Calls of native methods: the generic path the interpreter takes when a native method
// has no generated stub, and the path by which C calls a native method through the call
// glue. Both bind the method on its first call, bracket the call with a native-call link
// frame (kind 48, holding the method, its argument words and the monitor it holds) and
// enter and leave the monitor of a synchronized method around it.
#ifndef OO_NATIVE_CALL_H
#define OO_NATIVE_CALL_H

#include <cstdint>

struct ooClass;
struct ooILinkFrame;
struct ooMethod;
struct ooThread;

// The method flag of natives bound through JNI (RegisterNatives or a library symbol).
inline constexpr uint16_t kMethodJNINative = 0x1000;

extern "C" {
// Calls method->fNativeProc with a copy of the method's fNumArgs argument words, preceded
// by env and then cls when env is not 0 (cls only when it is not 0). InOrder copies args
// upwards, Reversed from the last word down (the interpreter's operand stack). The result
// lands in linkFrame->fResult by its fResultType.
void CallNativeArgsInOrder(ooMethod* method, uint32_t* args, ooILinkFrame* linkFrame, void* env, ooClass* cls);
void CallNativeArgsReversed(ooMethod* method, uint32_t* args, ooILinkFrame* linkFrame, void* env, ooClass* cls);

// The interpreter's generic native path. stackPointer is the operand stack with the
// argument words on top (the last argument at stackPointer[0], long and double high word
// deeper). Pops the arguments, pushes the result by the method's return kind (a pair with
// its high word deeper) and returns the new stack pointer.
uint32_t* InvokeNativeFromInterpreter(ooThread* thread, ooMethod* method, uint32_t* stackPointer);
}

// The native path of the call glue: args in C order (long and double low word first);
// the caller's link frame (already linked as the thread's newest, fResultType set)
// receives the result.
void CallNativeFromC(ooThread* thread, ooMethod* method, uint32_t* args, ooILinkFrame* linkFrame);

#endif  // OO_NATIVE_CALL_H
