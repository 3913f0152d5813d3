// Per-method machine-code stubs that call a built-in native method from interpreted
// code without marshalling in C.
//
// A stub is entered through the method's fInvoker like any interpreter entry. It calls
// the interpreter's entry label (which saves the position, steps past the invoke, sets
// the native-call state and, for a synchronized method, enters the monitor), pushes the
// argument words from the operand stack in C order, calls the function, widens a byte,
// short or char result, and jumps to the interpreter's result label of the return kind
// with the popped operand-stack pointer in ecx:
//
//   call  entry label                 E8 rel32
//   push  ebp / mov ebp, esp          55 / 89 E5
//   push  ebx                         53
//   mov   ebx, [ebp+12]               8B 5D 0C     the operand-stack pointer
//   push  dword [ebx+d] ...           FF 73 d      last argument first, d from 0
//   call  function                    E8 rel32
//   movsx/movzx eax, al/ax            0F BE C0 / 0F BF C0 / 0F B7 C0
//   add   ebx, 4 * argument words     83 C3 ib or 81 C3 id
//   lea   esp, [ebp-4]                8D 65 FC
//   mov   ecx, ebx                    89 D9
//   pop   ebx / pop ebp               5B / 5D
//   jmp   result label                E9 rel32
//
// A two-word argument (long, double) pushes its high word [ebx+d+4] first. Displacements
// are 8-bit, so a method whose argument words reach past them keeps the generic path.
#ifndef OO_NATIVE_CALL_STUB_H
#define OO_NATIVE_CALL_STUB_H

#include <cstdint>

class ooX86Output;
struct ooMethod;

// Where the three 32-bit relative displacements of an emitted stub lie (byte offsets of
// the displacement fields), to be written once the stub's final address is known.
struct ooNativeStubFixups {
    uint32_t fEntryCall;
    uint32_t fFunctionCall;
    uint32_t fResultJump;
};

// Emits the stub for the packed argument kinds (the method's ArgumentKinds: the return
// kind in the first nibble, then one nibble per argument, receiver first, 0 ending) and
// the method's argument words. False, with nothing usable in out, when an argument lies
// beyond the 8-bit displacements or the kinds do not add up to the words.
bool EmitNativeCallStub(ooX86Output* out, const uint8_t* kinds, uint16_t argumentWords,
                        ooNativeStubFixups* fixups);

// Writes the displacements of a stub copied to code: the entry label, the function and
// the result label.
void PatchNativeCallStub(uint8_t* code, const ooNativeStubFixups& fixups, void* entryLabel, void* function,
                         void* resultLabel);

// The interpreter's entry and result labels for the method: by synchronization (a
// compiled native takes its own monitor) and by return kind.
void* NativeStubEntryLabel(ooMethod* method);
void* NativeStubResultLabel(ooMethod* method, uint8_t returnKind);

// Binds the native method when its function or its kinds are missing (an
// UnsatisfiedLinkError propagates), then, for a built-in or compiled native whose
// arguments the stub can address, generates its stub and stores it in fInvoker. JNI
// natives keep the generic path, and so does a method when code memory is exhausted.
void GenerateNativeCallStub(ooMethod* method);

#endif  // OO_NATIVE_CALL_STUB_H
