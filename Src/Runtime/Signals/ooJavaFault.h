// Hardware faults that belong to Java code: the overflow of a signed 32-bit divide, and
// null references, divisions by zero and safe-point polls in compiled code.
#ifndef OO_JAVA_FAULT_H
#define OO_JAVA_FAULT_H

#include <signal.h>

#include <cstdint>

// The general registers in the order of their x86 encoding: EAX, ECX, EDX, EBX, ESP,
// EBP, ESI, EDI.
enum ooRegisterIndex { kRegEAX, kRegECX, kRegEDX, kRegEBX, kRegESP, kRegEBP, kRegESI, kRegEDI };

// A signed divide (IDIV r/m32) decoded at a program counter.
struct ooSignedDivide {
    uint32_t fLength;   // bytes of the instruction: opcode, ModRM, SIB and displacement
    int32_t fDivisor;   // the operand's value, read from the register or from memory
};

// Decodes the instruction at code as IDIV r/m32 (opcode F7, register field 7) with the
// given register values; false for any other instruction. A memory operand is read, so
// the caller passes the registers of a divide that has already faulted (its operand was
// readable).
bool DecodeSignedDivide(const uint8_t* code, const uint32_t registers[8], ooSignedDivide* divide);

// Whether dividing the dividend by the decoded divisor overflowed, the one case where
// Java defines a result: the smallest int divided by -1 is the smallest int, remainder 0.
inline bool IsDivideOverflow(int32_t dividend, int32_t divisor) {
    return divisor == -1 && static_cast<uint32_t>(dividend) == 0x80000000u;
}

// The Java-fault dispatch of the crash and fault handlers. True when the fault was
// handled and execution may go on at the (possibly moved) program counter; a fault that
// becomes a Java exception does not return.
bool HandleJavaFault(int signal, siginfo_t* info, void* context);

#endif  // OO_JAVA_FAULT_H
