// The opcode numbers, names, lengths and flags of method code, built from the single
// table in ooOpcodes.def.
#ifndef OO_OPCODES_H
#define OO_OPCODES_H

#include <cstdint>

enum ooOpcodeFlags : uint8_t {
    kOpNone = 0,
    kOpAccess = 1,  // touches an array element, a field or a monitor, or invokes a method
};

// kJOP_nop, kJOP_aconst_null, ... kJOP_breakpoint.
enum ooOpcode : uint8_t {
#define X(code, name, length, flags) kJOP_##name = code,
#include "Execution/ooOpcodes.def"
#undef X
};

// Bytes of each instruction, opcode included; 0 for tableswitch and lookupswitch.
inline constexpr uint8_t kOpcodeLength[256] = {
#define X(code, name, length, flags) length,
#include "Execution/ooOpcodes.def"
#undef X
};

inline constexpr uint8_t kOpcodeFlags[256] = {
#define X(code, name, length, flags) flags,
#include "Execution/ooOpcodes.def"
#undef X
};

// The names as traces and error messages print them ("iload_w", "goto").
inline constexpr const char* kOpcodeName[256] = {
#define X(code, name, length, flags) #name,
#include "Execution/ooOpcodes.def"
#undef X
};

namespace ooOpcodeTableCheck {
inline constexpr uint8_t kCodes[] = {
#define X(code, name, length, flags) code,
#include "Execution/ooOpcodes.def"
#undef X
};
constexpr bool RowsInOpcodeOrder() {
    for (unsigned i = 0; i < sizeof kCodes; ++i)
        if (kCodes[i] != i) return false;
    return true;
}
static_assert(sizeof kCodes == 256, "one row per opcode");
static_assert(RowsInOpcodeOrder(), "row i describes opcode i");
}  // namespace ooOpcodeTableCheck

#endif  // OO_OPCODES_H
