// The bytecode interpreter: InterpreterLoop runs interpreted methods, one machine-level
// activation per entry from C, with every Java-to-Java call and return of that chain
// building and dropping ooFrame records inside the same activation (Interpreter.S). This
// header declares the loop, its entry and return stubs, which methods name in fInvoker and
// fInvokerReturn, and the C++ routines around it: the stub choice, the handler search and
// the seams to member resolution.
//
// Machine state inside the loop: esi the bytecode pointer, ebx the top operand, edi the
// local-variable base, ebp the activation's slots (ooActivation.h). The operand
// stack lives on the machine stack below each frame; local n is at base - 4n.
#ifndef OO_INTERPRETER_H
#define OO_INTERPRETER_H

#include <cstdint>

struct ooFrame;
struct ooILinkFrame;
struct ooJClass;
struct ooClass;
struct ooMethod;
struct ooObject;
struct ooThread;
struct ooCatchHandler;

extern "C" {
// Runs the method with its argument words at args (receiver or first argument first; a
// long or double as two words, high word first) and returns when it returns; the result
// is in linkFrame->fResult, low word first. The link frame is the caller's room for the
// activation's 'JAVA' frame. Java exceptions leave only through ooThrowException.
void InterpreterLoop(ooMethod* method, uint32_t* args, ooILinkFrame* linkFrame);

// Entry stubs (fInvoker) and return stubs (fInvokerReturn). They are jumped to inside the
// loop with its registers live, never called; the declarations only give them addresses.
// The hooked entries report the entry (MethodEntryHook, NativeEntryHook and
// NativeExitHook); the traced return stubs report the exit (MethodExitHook).
void PrepareMethodEntry();
void InterpEntry();
void InterpEntrySync();
void InterpEntryStaticSync();
void InterpEntryHooked();
void InterpEntryHookedSync();
void InterpEntryHookedStaticSync();
void AbstractEntry();
void NativeEntry();
void NativeEntryHooked();
void InterpReturnVoid();
void InterpReturnWord();
void InterpReturnObject();
void InterpReturnPair();
void InterpReturnVoidTraced();
void InterpReturnWordTraced();
void InterpReturnObjectTraced();
void InterpReturnPairTraced();
void InterpReturnVoidSync();
void InterpReturnWordSync();
void InterpReturnObjectSync();
void InterpReturnPairSync();
void InterpReturnVoidSyncTraced();
void InterpReturnWordSyncTraced();
void InterpReturnObjectSyncTraced();
void InterpReturnPairSyncTraced();

// The interpreter's ends of the generated native-call stubs (ooNativeCallStub.h): the
// entry labels a stub calls first, and the result labels it jumps to by return kind.
void BuiltinNativeEntry();
void BuiltinNativeEntrySync();
void BuiltinNativeEntryStaticSync();
void BuiltinNativeResultVoid();
void BuiltinNativeResultWord();
void BuiltinNativeResultLong();
void BuiltinNativeResultFloat();
void BuiltinNativeResultDouble();
void BuiltinNativeSyncResultVoid();
void BuiltinNativeSyncResultWord();
void BuiltinNativeSyncResultLong();
void BuiltinNativeSyncResultFloat();
void BuiltinNativeSyncResultDouble();

// The reports of the hooked stubs (ooMethodHooks.cpp). The entry hook counts the call of
// a method that may still be compiled (offering it to the compiler past the threshold);
// all of them write the thread's method-call trace line when its flag is set and post the
// profiler's and the debugger's method events. frame is the new frame (MethodEntryHook),
// the returning one (MethodExitHook) or the caller's (the native hooks).
void MethodEntryHook(ooThread* thread, ooFrame* frame, ooMethod* method);
void MethodExitHook(ooThread* thread, ooFrame* frame, uint8_t* pc, ooMethod* method);
void NativeEntryHook(ooThread* thread, ooFrame* frame, ooMethod* method);
void NativeExitHook(ooThread* thread, ooFrame* frame, ooMethod* method);
}

// The entry from C into the interpreter: prepares a method still at PrepareMethodEntry,
// reports the entry as MethodEntryHook does, and refreshes the frame's return stub.
ooFrame* InterpreterEntryHook(ooThread* thread, ooFrame* frame, ooMethod* method);

// Chooses the method's fInvokerReturn by its return type, synchronization and hooks, and
// its fInvoker by kind (abstract, native, synchronized static or instance, plain), hooked
// when asked, or when its name space reports method events (never for
// orvo/lang/VMSupport.methodProfilerStop()V). A native without hooks then gets a
// generated stub when one can be made; binding its function may throw
// UnsatisfiedLinkError, which leaves it at the generic entry.
void SetMethodEntryStubs(ooMethod* method, bool hooked);
// SetMethodEntryStubs(method, false) for a switch of the name space's method events: a
// failure to bind a native is dropped (the generic entry reports it at the next call).
void ReselectMethodEntryStubs(ooMethod* method);
// The first call of a method: refuses a method that failed verification (VerifyError),
// counts the call, offers the method to the compiler and chooses the stubs (hooked while
// the method may still be compiled).
void PrepareMethod(ooMethod* method);
// True when fInvoker is none of the interpreter's own entries.
bool HasCompiledEntry(ooMethod* method);

// Searches the exception tables of the activation's frames, from *frame at *pc (with the
// frame's local base in *locals) outward,
// popping the frames that have no handler (leaving the monitors of synchronized ones).
// Found: *frame is the frame with the handler, *pc the handler, *stackPointer the frame
// itself (an empty operand stack) and *locals its local base; returns the popped frames'
// depths summed. Not found: *frame is null and the result -1. A null exception (a throw
// that carried no Java object) matches no entry.
extern "C" int32_t FindExceptionHandler(ooObject* exception, ooFrame** frame, uint8_t** pc,
                             uint32_t** stackPointer, uint32_t** locals);
// ooThrowException("ooObject*", exception).
[[noreturn]] void RethrowFromInterpreter(ooObject* exception);
// Whether the interned class name lies on the superclass chain of StackOverflowError or
// OutOfMemoryError below java/lang/Object.
bool IsPreallocatedErrorCatchName(const char* name);

// ---- Seams of quickening to the compiler and the debugger (stand-ins in
// Runtime/LifeCycle/ooLifeCycleAbsent.cpp while those are not built).
// Offers a method that an invoke is about to call to the compiler's policy.
void CompileMethodByPolicy(ooMethod* method);
// Records the opcode that runs under the breakpoint at pc once the instruction there was
// quickened.
void ReplaceBreakpointOpcode(uint8_t* pc, uint8_t opcode);

// ---- Seams of the interpreter to the debugger (Debugger/ooDebuggerStepping.cpp).
// A breakpoint byte, or an instruction the step redirection sent: stops the thread when
// the debugger wants it stopped, then answers the opcode to run at pc (never 255).
uint8_t DebuggerInstructionEvent(ooThread* thread, uint8_t* pc);
// The handler search popped frames of a stepping thread (or found a handler in its frame).
void DebuggerFramePop(ooThread* thread);

#endif  // OO_INTERPRETER_H
