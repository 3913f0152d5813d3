// The opcode numbers, names, lengths, forms, operands and quick forms of method code, built
// from the single table in ooOpcodes.def.
#ifndef OO_OPCODES_H
#define OO_OPCODES_H

#include <cstdint>

enum ooOpcodeFlags : uint8_t {
    kOpNone = 0,
    kOpAccess = 1,  // touches an array element, a field or a monitor, or invokes a method
};

// Who may write an opcode into method code.
enum ooOpcodeForm : uint8_t {
    kClassFile,  // a class file (the load-time scan rewrites some into internal forms)
    kInternal,   // only the VM itself: the scan's and quickening's forms, reserved numbers
};

// What the bytes after an opcode hold. Class-file operands are big-endian until the
// load-time scan has turned them into host order; internal forms hold host order.
enum ooOpcodeOperand : uint8_t {
    kOperandNone,           // nothing, or an index the opcode itself names (iload_2)
    kOperandByte,           // bipush: a signed byte
    kOperandShort,          // sipush: a signed 16-bit value
    kOperandLocal,          // a local-variable index byte (loads, stores, ret)
    kOperandIinc,           // iinc: a local-variable index byte and a signed byte
    kOperandConstantByte,   // ldc, ldc_q: a constant-pool index byte
    kOperandConstant,       // a 16-bit constant-pool index
    kOperandInterfaceCall,  // a 16-bit constant-pool index, then two bytes the call keeps
    kOperandMultiArray,     // a 16-bit constant-pool index and a dimension count byte
    kOperandArrayType,      // newarray: the primitive element code
    kOperandBranch,         // a signed 16-bit offset from the opcode
    kOperandBranchWide,     // a signed 32-bit offset from the opcode
    kOperandSwitch,         // padding to a 4-byte boundary, then the switch table
    kOperandWide,           // wide: the widened opcode and its wide operands
    kOperandLocalWide,      // the internal wide forms: a 16-bit local-variable index
    kOperandIincWide,       // iinc_w: a 16-bit local-variable index and a 16-bit increment
    kOperandFieldWord,      // the raw field forms: the field's 16-bit word index in the object
    kOperandMethodSlot,     // invokevirtual_rq/_rtq: a method-table slot and the receiver depth
    kOperandSkip,           // log0, log1: the byte count to the next instruction
    kOperandUnused,         // bytes nothing reads (padding of inlined calls, reserved forms)
};

// How the interpreter rewrites an instruction on its first run.
enum ooOpcodeQuicken : uint8_t {
    kQuickenNone,      // runs as it is
    kQuickenConstant,  // ldc, ldc_w, ldc2_w: numbers and strings in place, Class constants as kQuickenClass
    kQuickenClass,     // resolves the class it names
    kQuickenField,     // resolves the field it names
    kQuickenInvoke,    // resolves the method it names (or inlines a trivial static callee)
};

// The case of a quickened instruction that selects its quick form (the QUICK rows).
enum ooQuickVariant : uint8_t {
    kQuickPlain,          // the general quick form
    kQuickWide,           // a 64-bit field
    kQuickRaw,            // an instance field whose word index fits the operand
    kQuickRawReference,   // the same for a reference field
    kQuickBarrier,        // a reference stored into an object through the write barrier
    kQuickFinal,          // a virtual call of a final method
    kQuickVariants
};

// kJOP_nop, kJOP_aconst_null, ... kJOP_breakpoint.
enum ooOpcode : uint8_t {
#define X(code, name, ...) kJOP_##name = code,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

// Bytes of each instruction, opcode included; 0 for tableswitch and lookupswitch.
inline constexpr uint8_t kOpcodeLength[256] = {
#define X(code, name, length, ...) length,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

inline constexpr uint8_t kOpcodeFlags[256] = {
#define X(code, name, length, flags, ...) flags,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

inline constexpr ooOpcodeForm kOpcodeForm[256] = {
#define X(code, name, length, flags, form, ...) form,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

inline constexpr ooOpcodeOperand kOpcodeOperand[256] = {
#define X(code, name, length, flags, form, operand, ...) operand,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

inline constexpr ooOpcodeQuicken kOpcodeQuicken[256] = {
#define X(code, name, length, flags, form, operand, quicken, ...) quicken,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

// The stack effects ("II:I", "ba:aba", "*", "!"; see ooOpcodes.def).
inline constexpr const char* kOpcodeEffect[256] = {
#define X(code, name, length, flags, form, operand, quicken, effect) effect,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

// The names as traces and error messages print them ("iload_w", "goto").
inline constexpr const char* kOpcodeName[256] = {
#define X(code, name, ...) #name,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

// Whether a class file may carry the opcode.
constexpr bool IsClassFileOpcode(uint8_t opcode) { return kOpcodeForm[opcode] == kClassFile; }

// Whether the interpreter rewrites the instruction into a quick form on its first run.
constexpr bool IsQuickenable(uint8_t opcode) { return kOpcodeQuicken[opcode] != kQuickenNone; }

// One QUICK row.
struct ooQuickForm {
    uint8_t fOpcode;
    ooQuickVariant fVariant;
    uint8_t fQuick;
};

inline constexpr ooQuickForm kQuickForms[] = {
#define X(...)
#define QUICK(opcode, variant, quick) {kJOP_##opcode, variant, kJOP_##quick},
#include "Execution/Interpreter/ooOpcodes.def"
#undef QUICK
#undef X
};

// The quick form quickening writes over the opcode in the variant's case, or 0 when the
// opcode has none for that case.
constexpr uint8_t QuickFormOf(uint8_t opcode, ooQuickVariant variant) {
    for (const ooQuickForm& row : kQuickForms)
        if (row.fOpcode == opcode && row.fVariant == variant) return row.fQuick;
    return 0;
}

namespace ooOpcodeTableCheck {
inline constexpr uint8_t kCodes[] = {
#define X(code, ...) code,
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};
constexpr bool RowsInOpcodeOrder() {
    for (unsigned i = 0; i < sizeof kCodes; ++i)
        if (kCodes[i] != i) return false;
    return true;
}
// Quickening rewrites in place, and the code scan has judged the original instruction: a
// quick form is internal, as long as its opcode, and touches what its opcode touches.
constexpr bool QuickFormsFitTheirOpcodes() {
    for (const ooQuickForm& row : kQuickForms) {
        if (!IsClassFileOpcode(row.fOpcode) || IsClassFileOpcode(row.fQuick) || !IsQuickenable(row.fOpcode))
            return false;
        if (kOpcodeLength[row.fQuick] != kOpcodeLength[row.fOpcode]) return false;
        if (kOpcodeFlags[row.fQuick] != kOpcodeFlags[row.fOpcode]) return false;
    }
    return true;
}
// Every opcode the interpreter sends to quickening has its general quick form.
constexpr bool QuickenableOpcodesHaveAPlainForm() {
    for (unsigned op = 0; op < 256; ++op)
        if (IsQuickenable(static_cast<uint8_t>(op)) && QuickFormOf(static_cast<uint8_t>(op), kQuickPlain) == 0)
            return false;
    return true;
}
// An effect is "pops:pushes" over the letters of ooOpcodes.def, or "*" or "!".
constexpr bool IsValueLetter(char c) {
    return c == 'I' || c == 'F' || c == 'J' || c == 'D' || c == 'A' || c == 'N' || c == 'R';
}
constexpr bool EffectIsWellFormed(const char* effect) {
    if ((effect[0] == '*' || effect[0] == '!') && effect[1] == 0) return true;
    int colons = 0;
    for (const char* p = effect; *p != 0; ++p) {
        if (*p == ':') {
            ++colons;
            continue;
        }
        if (IsValueLetter(*p)) continue;
        if (*p < 'a' || *p > 'd') return false;
        // A moved slot is pushed only when it was popped.
        if (colons == 1) {
            bool popped = false;
            for (const char* q = effect; *q != ':'; ++q)
                if (*q == *p) popped = true;
            if (!popped) return false;
        }
    }
    return colons == 1;
}
constexpr bool EffectsAreWellFormed() {
    for (unsigned op = 0; op < 256; ++op) {
        if (!EffectIsWellFormed(kOpcodeEffect[op])) return false;
        // Every class-file opcode is an instruction.
        if (IsClassFileOpcode(static_cast<uint8_t>(op)) && kOpcodeEffect[op][0] == '!') return false;
    }
    return true;
}
// A quick form leaves the stack as its opcode does; the raw field forms name the field's
// kind in their own effect, where the opcode's depends on its field.
constexpr bool SameText(const char* a, const char* b) {
    while (*a != 0 && *a == *b) ++a, ++b;
    return *a == *b;
}
constexpr bool QuickFormsKeepTheirEffects() {
    for (const ooQuickForm& row : kQuickForms) {
        if (row.fVariant == kQuickRaw || row.fVariant == kQuickRawReference) continue;
        if (!SameText(kOpcodeEffect[row.fOpcode], kOpcodeEffect[row.fQuick])) return false;
    }
    return true;
}
static_assert(sizeof kCodes == 256, "one row per opcode");
static_assert(EffectsAreWellFormed(), "every effect reads as pops:pushes, * or !");
static_assert(QuickFormsKeepTheirEffects(), "a quick form moves the operand stack as its opcode does");
static_assert(RowsInOpcodeOrder(), "row i describes opcode i");
static_assert(QuickFormsFitTheirOpcodes(), "a quick form replaces its opcode in place");
static_assert(QuickenableOpcodesHaveAPlainForm(), "a quickenable opcode has a plain quick form");
}  // namespace ooOpcodeTableCheck

#endif  // OO_OPCODES_H
