// The decoding of a faulting signed divide and the fix-up of its one overflow, over
// instruction bytes and register values made up for each case.
#include <gtest/gtest.h>
#include <ucontext.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "Runtime/Signals/ooJavaFault.h"

namespace {

struct DivideCase {
    const char* name;
    uint8_t code[8];
    bool isSignedDivide;
    uint32_t length;
    int32_t divisor;
};

// Memory operands point into this block: word 1 holds -1, word 2 holds 7.
int32_t gMemory[4] = {0, -1, 7, 0};

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// EAX, ECX, EDX, EBX, ESP, EBP, ESI, EDI
void Registers(uint32_t r[8]) {
    r[kRegEAX] = 0x80000000u;
    r[kRegECX] = 0xFFFFFFFFu;           // -1
    r[kRegEDX] = 0;
    r[kRegEBX] = Address(gMemory);      // base of the block
    r[kRegESP] = 0;
    r[kRegEBP] = Address(gMemory) - 8;  // two words before it
    r[kRegESI] = 2;                     // an index
    r[kRegEDI] = 7;
}

TEST(JavaFault, DecodesEveryAddressingFormOfIdiv) {
    uint32_t a = Address(&gMemory[1]);
    const DivideCase cases[] = {
        {"idiv ecx", {0xF7, 0xF9}, true, 2, -1},
        {"idiv edi", {0xF7, 0xFF}, true, 2, 7},
        {"idiv [ebx+4] disp8", {0xF7, 0x7B, 0x04}, true, 3, -1},
        {"idiv [ebp+12] disp8 from below", {0xF7, 0x7D, 0x0C}, true, 3, -1},
        {"idiv [ebx+8] disp32", {0xF7, 0xBB, 0x08, 0, 0, 0}, true, 6, 7},
        {"idiv [abs32]", {0xF7, 0x3D, uint8_t(a), uint8_t(a >> 8), uint8_t(a >> 16), uint8_t(a >> 24)}, true, 6, -1},
        {"idiv [ebx+esi*4] SIB", {0xF7, 0x3C, 0xB3}, true, 3, 7},
        {"idiv [ebx+esi*2] SIB disp8", {0xF7, 0x7C, 0x73, 0x00}, true, 4, -1},
        {"idiv [esi*4+abs32] SIB without base",
         {0xF7, 0x3C, 0xB5, uint8_t(Address(gMemory)), uint8_t(Address(gMemory) >> 8),
          uint8_t(Address(gMemory) >> 16), uint8_t(Address(gMemory) >> 24)},
         true, 7, 7},
        {"div ecx is unsigned", {0xF7, 0xF1}, false, 0, 0},
        {"neg eax", {0xF7, 0xD8}, false, 0, 0},
        {"idiv r/m8", {0xF6, 0xF9}, false, 0, 0},
        {"a byte 48 in front is an instruction of its own on this target", {0x48, 0xF7, 0xF9}, false, 0, 0},
    };
    uint32_t r[8];
    Registers(r);
    for (const DivideCase& c : cases) {
        ooSignedDivide divide = {0, 0};
        EXPECT_EQ(DecodeSignedDivide(c.code, r, &divide), c.isSignedDivide) << c.name;
        if (!c.isSignedDivide) continue;
        EXPECT_EQ(divide.fLength, c.length) << c.name;
        EXPECT_EQ(divide.fDivisor, c.divisor) << c.name;
    }
}

TEST(JavaFault, OnlyTheSmallestIntDividedByMinusOneOverflows) {
    struct {
        int32_t dividend, divisor;
        bool overflow;
    } cases[] = {
        {INT_MIN, -1, true}, {INT_MIN, 0, false}, {INT_MIN, 1, false},
        {5, -1, false},      {0, 0, false},       {INT_MAX, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDivideOverflow(c.dividend, c.divisor), c.overflow) << c.dividend << " / " << c.divisor;
}

// A context as the kernel hands it to the handler, with the program counter at code.
ucontext_t ContextAt(const uint8_t* code, uint32_t eax, uint32_t ecx) {
    ucontext_t context;
    std::memset(&context, 0, sizeof context);
    context.uc_mcontext.gregs[REG_EIP] = static_cast<greg_t>(Address(code));
    context.uc_mcontext.gregs[REG_EAX] = static_cast<greg_t>(eax);
    context.uc_mcontext.gregs[REG_ECX] = static_cast<greg_t>(ecx);
    context.uc_mcontext.gregs[REG_EDX] = static_cast<greg_t>(0xFFFFFFFFu);
    return context;
}

TEST(JavaFault, OverflowResumesAfterTheDivideWithRemainderZero) {
    const uint8_t code[] = {0xF7, 0xF9, 0x90};  // idiv ecx; nop
    ucontext_t context = ContextAt(code, 0x80000000u, 0xFFFFFFFFu);
    ASSERT_TRUE(HandleJavaFault(SIGFPE, nullptr, &context));
    EXPECT_EQ(uint32_t(context.uc_mcontext.gregs[REG_EIP]), Address(code + 2));
    EXPECT_EQ(uint32_t(context.uc_mcontext.gregs[REG_EAX]), 0x80000000u);
    EXPECT_EQ(uint32_t(context.uc_mcontext.gregs[REG_EDX]), 0u);
}

// Outside compiled code the other faults are not Java's: the crash report takes them.
TEST(JavaFault, DivisionByZeroAndOtherFaultsAreNotHandledOutsideCompiledCode) {
    const uint8_t code[] = {0xF7, 0xF9};
    struct {
        int signal;
        uint32_t eax, ecx;
    } cases[] = {
        {SIGFPE, 0x80000000u, 0}, {SIGFPE, 5, 0}, {SIGSEGV, 0x80000000u, 0xFFFFFFFFu}, {SIGBUS, 0, 0},
    };
    for (const auto& c : cases) {
        ucontext_t context = ContextAt(code, c.eax, c.ecx);
        EXPECT_FALSE(HandleJavaFault(c.signal, nullptr, &context)) << c.signal << " " << c.ecx;
        EXPECT_EQ(uint32_t(context.uc_mcontext.gregs[REG_EIP]), Address(code));
    }
    EXPECT_FALSE(HandleJavaFault(SIGFPE, nullptr, nullptr));
}

}  // namespace
