#include "Runtime/Signals/ooJavaFault.h"

#include <ucontext.h>

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Signals/ooSignalHandlers.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const uint8_t kGroup3Opcode = 0xF7;  // TEST/NOT/NEG/MUL/IMUL/DIV/IDIV r/m32
const uint8_t kIdivField = 7;
const uint8_t kSafePointPoll = 0xF4;  // HLT, written over a compiled poll site while armed

int32_t ReadWord(uint32_t address) {
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), sizeof value);
    return value;
}

int32_t ReadDisplacement(const uint8_t* code, uint32_t size) {
    if (size == 1) return static_cast<int8_t>(code[0]);
    int32_t value;
    std::memcpy(&value, code, sizeof value);
    return value;
}

// gregs indices of the context in the encoding order of ooRegisterIndex.
const int kContextRegister[8] = {REG_EAX, REG_ECX, REG_EDX, REG_EBX, REG_ESP, REG_EBP, REG_ESI, REG_EDI};

// The signal is blocked while its handler runs; a Java exception leaves the handler by a
// long jump, so the signal is unblocked first or the next such fault would kill the process.
[[noreturn]] void ThrowFromHandler(int signal, ooObject* (*factory)(), const char* className) {
    UnblockSignal(signal);
    ThrowVMException(factory(), className);
}

}  // namespace

bool DecodeSignedDivide(const uint8_t* code, const uint32_t registers[8], ooSignedDivide* divide) {
    if (code[0] != kGroup3Opcode) return false;
    uint8_t modrm = code[1];
    uint32_t mod = modrm >> 6;
    uint32_t field = (modrm >> 3) & 7u;
    uint32_t rm = modrm & 7u;
    if (field != kIdivField) return false;
    uint32_t length = 2;
    if (mod == 3) {
        divide->fLength = length;
        divide->fDivisor = static_cast<int32_t>(registers[rm]);
        return true;
    }
    uint32_t address = 0;
    bool absolute = false;
    if (rm == 4) {
        uint8_t sib = code[2];
        length++;
        uint32_t scale = sib >> 6;
        uint32_t index = (sib >> 3) & 7u;
        uint32_t base = sib & 7u;
        if (index != 4) address += registers[index] << scale;
        if (base == 5 && mod == 0) {
            absolute = true;  // no base register: a 32-bit displacement stands in its place
        } else {
            address += registers[base];
        }
    } else if (rm == 5 && mod == 0) {
        absolute = true;
    } else {
        address = registers[rm];
    }
    uint32_t displacement = mod == 1 ? 1 : (mod == 2 || absolute) ? 4 : 0;
    if (displacement != 0) address += static_cast<uint32_t>(ReadDisplacement(code + length, displacement));
    length += displacement;
    divide->fLength = length;
    divide->fDivisor = ReadWord(address);
    return true;
}

bool HandleJavaFault(int signal, siginfo_t*, void* context) {
    if (context == nullptr) return false;
    greg_t* gregs = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    uint32_t pc = static_cast<uint32_t>(gregs[REG_EIP]);
    const uint8_t* code = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(pc));

    if (signal == SIGFPE) {
        uint32_t registers[8];
        for (int i = 0; i < 8; i++) registers[i] = static_cast<uint32_t>(gregs[kContextRegister[i]]);
        ooSignedDivide divide;
        // A division by zero faults too; only the overflow has a result to give.
        if (DecodeSignedDivide(code, registers, &divide) &&
            IsDivideOverflow(static_cast<int32_t>(registers[kRegEAX]), divide.fDivisor)) {
            gregs[REG_EDX] = 0;
            gregs[REG_EIP] = static_cast<greg_t>(pc + divide.fLength);
            return true;
        }
    }

    ooCompiledCodeInfo compiled;
    if (!LookupCompiledCode(pc, &compiled)) return false;
    switch (signal) {
        case SIGSEGV:
            if (code[0] == kSafePointPoll) {
                ooThread_PulseMC();
                return true;
            }
            ThrowFromHandler(signal, NewNullPointerException, "java/lang/NullPointerException");
        case SIGBUS:
            ThrowFromHandler(signal, NewNullPointerException, "java/lang/NullPointerException");
        case SIGFPE:
            ThrowFromHandler(signal, NewArithmeticException, "java/lang/ArithmeticException");
        default:
            return false;
    }
}
