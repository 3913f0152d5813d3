// The bytecode interpreter: InterpreterLoop runs interpreted methods, one machine-level
// activation per entry from C, with every Java-to-Java call and return of that chain
// building and dropping ooFrame records inside the same activation (Interpreter.S). This
// header declares the loop, its entry and return stubs, which methods name in fInvoker and
// fInvokerReturn, and the C++ routines around it: the stub choice, the handler search and
// the seams to member resolution.
//
// Machine state inside the loop: esi the bytecode pointer, ebx the top operand, edi the
// local-variable base, ebp the activation's slots (ooInterpreterLayout.h). The operand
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
void PrepareMethodEntry();
void InterpEntry();
void InterpEntrySync();
void InterpEntryStaticSync();
void AbstractEntry();
void NativeEntry();
void InterpReturnVoid();
void InterpReturnWord();
void InterpReturnObject();
void InterpReturnPair();
void InterpReturnVoidSync();
void InterpReturnWordSync();
void InterpReturnObjectSync();
void InterpReturnPairSync();
}

// Chooses the method's fInvokerReturn by its return type and synchronization, and its
// fInvoker by kind (abstract, native, synchronized static or instance, plain). The hooked
// stubs are not built: every method gets the plain ones.
void SetMethodEntryStubs(ooMethod* method, bool hooked);
// The first call of a method: refuses a method that failed verification (VerifyError),
// counts the call and chooses the stubs.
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

// ---- Quickening (ooQuicken.cpp).
// Rewrites the instruction at pc of the method (getstatic ... invokeinterface, new,
// anewarray, checkcast, instanceof, multianewarray, a Class ldc) into its quick form and
// returns the opcode to run there now; resolution errors are thrown.
uint8_t QuickenInstruction(ooJClass* cls, uint8_t opcode, ooMethod* method, uint8_t* pc);
// The class of an unresolved catch type, loaded and linked but not initialised; throws
// resolution errors.
ooClass* ResolveCatchType(ooJClass* cls, uint16_t index);

// ---- Seams of quickening to the compiler and the debugger (stand-ins in
// Runtime/LifeCycle/ooLifeCycleAbsent.cpp while those are not built).
// Offers a method that an invoke is about to call to the compiler's policy.
void CompileMethodByPolicy(ooMethod* method);
// Records the opcode that runs under the breakpoint at pc once the instruction there was
// quickened.
void ReplaceBreakpointOpcode(uint8_t* pc, uint8_t opcode);

#endif  // OO_INTERPRETER_H
