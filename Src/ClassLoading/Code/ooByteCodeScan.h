// The load-time scan of method code (used by ooByteCode::Create).
#ifndef OO_BYTE_CODE_SCAN_H
#define OO_BYTE_CODE_SCAN_H

#include <cstdint>

struct ooMethod;
struct ooString;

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

// The kinds of a class's constant-pool entries, as the code scan checks operands against
// them: the entry count and one tag per entry (null tags when there is no pool).
struct ooConstantKinds {
    uint32_t fCount;
    const uint8_t* fTags;
    const uint32_t* fValues;   // the entries' words: member references name their NameAndType
};

// Rewrites the code in place into host order with short and internal wide forms, marks
// where each instruction begins and returns the record flags the code earns (backward
// branch, shared access). Throws VerifyError naming the opcode and its offset (and the
// method, when given) for an opcode a class file may not carry: 0xBA and every internal
// form, whatever the class's source. Throws VerifyError with the verifier's text for an
// instruction or switch table past the end ("illegal end of opcode"), a lookupswitch with
// a negative count or a tableswitch whose high is below its low, a constant-pool index of 0
// or not below the pool's count ("constant pool index out of range"), an entry of another
// kind than the instruction works on (CheckConstantKind), a local-variable index outside
// the frame, a newarray element code without a primitive array class, a wide before an
// opcode that has no wide form, a branch target that is not the start of an instruction,
// and a last instruction that would let execution fall off the end.
uint16_t ScanByteCode(const ooMethod* method, uint8_t* code, uint32_t length, const ooConstantKinds& pool,
                      uint32_t localCount, ooInstructionStarts* starts);

// The kind rule of an instruction's constant-pool operand: ldc and ldc_w an Integer,
// Float, String or Class, ldc2_w a Long or Double ("illegal constant value"), the field
// instructions a Fieldref, invokevirtual, invokespecial and invokestatic a Methodref and
// invokeinterface an InterfaceMethodref ("... is not a FieldRef", "... is not a valid type
// for the opcode"), new, anewarray, checkcast, instanceof and multianewarray a Class ("...
// is not a ClassRef"); VerifyError otherwise. Other opcodes pass.
void CheckConstantKind(uint8_t op, uint32_t index, uint8_t kind);
// Only invokespecial may call a method whose name begins with '<', and only "<init>": the
// other call forms dispatch through tables that hold no constructor or initialiser
// ("illegal to invoke methods starting with <").
void CheckInvokedName(uint8_t op, const ooString* name);

[[noreturn]] void ThrowVerifyError();
[[noreturn]] void ThrowClassFormatError();

#endif  // OO_BYTE_CODE_SCAN_H
