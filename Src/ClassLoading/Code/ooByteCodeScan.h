// The load-time scan of method code (used by ooByteCode::Create).
#ifndef OO_BYTE_CODE_SCAN_H
#define OO_BYTE_CODE_SCAN_H

#include <cstdint>

struct ooMethod;

// A bit per code byte: set where an instruction of the class file's code begins.
class ooInstructionStarts {
public:
    explicit ooInstructionStarts(uint8_t* bits) : fBits(bits) {}
    static uint32_t BytesFor(uint32_t codeLength) { return (codeLength + 7) / 8; }
    void Mark(uint32_t pc) { fBits[pc / 8] |= static_cast<uint8_t>(1u << (pc % 8)); }
    bool IsStart(uint32_t pc) const { return (fBits[pc / 8] >> (pc % 8)) & 1u; }

private:
    uint8_t* fBits;
};

// Rewrites the code in place into host order with short and internal wide forms, marks
// where each instruction begins and returns the record flags the code earns (backward
// branch, shared access). Throws VerifyError naming the opcode and its offset (and the
// method, when given) for an opcode a class file may not carry: 0xBA and every internal
// form, whatever the class's source. Throws VerifyError without a message for an
// instruction or switch table past the end, a negative switch count or a tableswitch whose
// high is below its low, a constant-pool index of 0 or not below constantCount, a
// local-variable index outside the localCount slots of the frame, a newarray element code
// without a primitive array class, a wide before an opcode that has no wide form, a branch
// target that is not the start of an instruction, and a last instruction that would let
// execution fall off the end.
uint16_t ScanByteCode(const ooMethod* method, uint8_t* code, uint32_t length, uint32_t constantCount,
                      uint32_t localCount, ooInstructionStarts* starts);

[[noreturn]] void ThrowVerifyError();
[[noreturn]] void ThrowClassFormatError();

#endif  // OO_BYTE_CODE_SCAN_H
