#include "ClassLoading/Code/ooByteCodeScan.h"

#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Code/ooVerifyErrors.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"
#include "ooPrintf.h"

void ThrowVerifyError() { ThrowVMException(NewVerifyError(nullptr), "java/lang/VerifyError"); }

void ThrowClassFormatError() {
    ThrowVMException(NewClassFormatError(nullptr), "java/lang/ClassFormatError");
}

namespace {
const char* NameText(const ooString* name) {
    return name != nullptr && name->UTFChars() != nullptr ? name->UTFChars() : "?";
}

// An opcode only the VM itself may write: its operands are trusted (a raw field form reads
// or writes the object at the word its operand names), so a class file must never carry it.
[[noreturn]] void ThrowIllegalOpcode(const ooMethod* method, uint8_t op, uint32_t pc) {
    char message[512];
    if (method != nullptr && method->fClass != nullptr) {
        oosnprintf(message, sizeof message, "%s.%s%s: illegal opcode 0x%02X (%s) at offset %u",
                   NameText(method->fClass->fName), NameText(method->fName), NameText(method->fSignature), op,
                   kOpcodeName[op], pc);
    } else {
        oosnprintf(message, sizeof message, "illegal opcode 0x%02X (%s) at offset %u", op, kOpcodeName[op], pc);
    }
    ThrowVMException(NewVerifyError(message), "java/lang/VerifyError");
}

uint16_t ReadBig16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t ReadBig32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}
void WriteHost16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void WriteHost32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t ReadHost16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t ReadHost32(const uint8_t* p) {
    return p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
// Turns the big-endian operand into host order in place and returns it.
uint16_t Swap16(uint8_t* p) {
    uint16_t v = ReadBig16(p);
    WriteHost16(p, v);
    return v;
}
int32_t Swap32(uint8_t* p) {
    uint32_t v = ReadBig32(p);
    WriteHost32(p, v);
    return static_cast<int32_t>(v);
}

// The first switch operand: the next multiple of 4 after the opcode, counted from the
// code start (which the record keeps 4-byte aligned).
uint32_t SwitchOperands(uint32_t pc) { return (pc + 4) & ~3u; }

// Instructions after which execution never reaches the next byte.
bool EndsFlow(uint8_t op) {
    return (op >= kJOP_ireturn && op <= kJOP_return) || op == kJOP_athrow || op == kJOP_goto ||
           op == kJOP_goto_w || op == kJOP_ret || op == kJOP_tableswitch ||
           op == kJOP_lookupswitch || op == kJOP_ret_w;
}

// Local-variable instructions by kind: i, l, f, d, a; l and d take two slots.
uint32_t SlotsOfKind(uint32_t kind) { return kind == 1 || kind == 3 ? 2 : 1; }

class Scanner {
public:
    Scanner(const ooMethod* method, uint8_t* code, uint32_t length, const ooConstantKinds& pool,
            uint32_t localCount, ooInstructionStarts* starts)
        : fMethod(method), fCode(code), fLength(length), fPool(pool), fLocalCount(localCount),
          fStarts(starts) {}

    uint16_t Run() {
        uint8_t last = kJOP_nop;
        for (uint32_t pc = 0; pc < fLength;) {
            fStarts->Mark(pc);
            uint8_t op = fCode[pc];
            if (!IsClassFileOpcode(op)) ThrowIllegalOpcode(fMethod, op, pc);
            if (kOpcodeFlags[op] & kOpAccess) fFlags |= ooByteCode::kSharedAccess;
            uint32_t length = ScanOne(pc, op);
            last = fCode[pc];
            pc += length;
        }
        if (!EndsFlow(last)) ThrowVerifyErrorCode(kVerifyEndOfCode);
        CheckTargets();
        return fFlags;
    }

private:
    // Refuses an instruction of `bytes` bytes at pc that would run past the end.
    void Need(uint32_t pc, uint64_t bytes) const {
        if (bytes == 0 || pc + bytes > fLength) ThrowVerifyErrorCode(kVerifyEndOfOpcode);
    }
    // The instruction's constant-pool entry must exist and be of the kind it works on:
    // resolution and the quick forms read the entry's value as that kind's record.
    void CheckConstant(uint8_t op, uint32_t index) const {
        if (index == 0 || index >= fPool.fCount) ThrowVerifyError(kVerifyPoolIndexText);
        uint8_t kind = fPool.fTags[index] & ooCONST_KIND_MASK;
        CheckConstantKind(op, index, kind);
        // A method reference's NameAndType names its name entry, which holds the interned
        // string by now (a Utf8 entry of a class file, a String entry of a packed class).
        if (fPool.fValues != nullptr && (kind == ooCONST_METHODREF || kind == ooCONST_INTERFACEMETHODREF)) {
            uint32_t nat = fPool.fValues[index] >> 16;
            if (nat == 0 || nat >= fPool.fCount || (fPool.fTags[nat] & ooCONST_KIND_MASK) != ooCONST_NAMEANDTYPE) return;
            uint32_t name = fPool.fValues[nat] & 0xFFFF;
            if (name == 0 || name >= fPool.fCount) return;
            uint8_t nameKind = fPool.fTags[name] & ooCONST_KIND_MASK;
            if (nameKind != ooCONST_UTF8 && nameKind != ooCONST_STRING) return;
            CheckInvokedName(op, reinterpret_cast<const ooString*>(fPool.fValues[name]));
        }
    }
    // Slots index to index + slots - 1 must lie in the frame's locals.
    void CheckLocal(uint32_t index, uint32_t slots) const {
        if (uint64_t(index) + slots > fLocalCount) ThrowVerifyErrorCode(kVerifyIllegalLocal);
    }
    void Branch(int32_t offset) {
        if (offset < 0) fFlags |= ooByteCode::kBackwardBranch;
    }

    uint32_t ScanOne(uint32_t pc, uint8_t op) {
        uint8_t* at = fCode + pc;
        uint32_t length = kOpcodeLength[op];
        switch (kOpcodeOperand[op]) {
            case kOperandSwitch: return op == kJOP_tableswitch ? TableSwitch(pc) : LookupSwitch(pc);
            case kOperandWide: return Wide(pc);
            default: break;
        }
        Need(pc, length);
        switch (kOpcodeOperand[op]) {
            case kOperandNone:
                // The loads and stores that name their local in the opcode.
                if (op >= kJOP_iload_0 && op <= kJOP_aload_3) {
                    CheckLocal((op - kJOP_iload_0) % 4, SlotsOfKind((op - kJOP_iload_0) / 4));
                } else if (op >= kJOP_istore_0 && op <= kJOP_astore_3) {
                    CheckLocal((op - kJOP_istore_0) % 4, SlotsOfKind((op - kJOP_istore_0) / 4));
                }
                break;
            case kOperandByte:
                break;
            case kOperandShort:
                Swap16(at + 1);
                break;
            case kOperandLocal:
                Local(at, op);
                break;
            case kOperandIinc:
                CheckLocal(at[1], 1);
                break;
            case kOperandConstantByte:
                CheckConstant(op, at[1]);
                break;
            case kOperandConstant:
            case kOperandInterfaceCall:
            case kOperandMultiArray:
                CheckConstant(op, Swap16(at + 1));
                break;
            case kOperandArrayType:
                // The element code indexes the name space's table of primitive array classes.
                if (at[1] < 4 || at[1] > 11) ThrowVerifyErrorCode(kVerifyNewArrayType);
                break;
            case kOperandBranch:
                Branch(static_cast<int16_t>(Swap16(at + 1)));
                break;
            case kOperandBranchWide:
                Branch(Swap32(at + 1));
                break;
            // Handled above, or internal forms, which Run has refused before.
            case kOperandSwitch:
            case kOperandWide:
            case kOperandLocalWide:
            case kOperandIincWide:
            case kOperandFieldWord:
            case kOperandMethodSlot:
            case kOperandSkip:
            case kOperandUnused:
                ThrowVerifyErrorCode(kVerifyIllegalOpcode);
        }
        return length;
    }

    // A load, a store or ret with a local-variable index byte. Loads and stores of locals 0
    // to 3 become their one-byte forms followed by a nop: iload 2 becomes iload_2, nop.
    void Local(uint8_t* at, uint8_t op) {
        if (op == kJOP_ret) {
            CheckLocal(at[1], 1);
        } else if (op >= kJOP_iload && op <= kJOP_aload) {
            CheckLocal(at[1], SlotsOfKind(op - kJOP_iload));
            if (at[1] <= 3) {
                at[0] = static_cast<uint8_t>(kJOP_iload_0 + 4 * (op - kJOP_iload) + at[1]);
                at[1] = kJOP_nop;
            }
        } else {
            CheckLocal(at[1], SlotsOfKind(op - kJOP_istore));
            if (at[1] <= 3) {
                at[0] = static_cast<uint8_t>(kJOP_istore_0 + 4 * (op - kJOP_istore) + at[1]);
                at[1] = kJOP_nop;
            }
        }
    }

    uint32_t TableSwitch(uint32_t pc) {
        uint32_t base = SwitchOperands(pc);
        Need(pc, uint64_t(base - pc) + 12);
        uint8_t* operands = fCode + base;
        Swap32(operands);
        int32_t low = Swap32(operands + 4);
        int32_t high = Swap32(operands + 8);
        if (high < low) ThrowVerifyErrorCode(kVerifyTableSwitchRange);
        uint64_t count = uint64_t(int64_t(high) - low + 1);
        Need(pc, uint64_t(base - pc) + 12 + 4 * count);
        for (uint64_t i = 0; i < count; ++i) Swap32(operands + 12 + 4 * i);
        return base - pc + 12 + static_cast<uint32_t>(4 * count);
    }

    uint32_t LookupSwitch(uint32_t pc) {
        uint32_t base = SwitchOperands(pc);
        Need(pc, uint64_t(base - pc) + 8);
        uint8_t* operands = fCode + base;
        Swap32(operands);
        int32_t pairs = Swap32(operands + 4);
        if (pairs < 0) ThrowVerifyErrorCode(kVerifyLookupSwitchPairs);
        Need(pc, uint64_t(base - pc) + 8 + 8 * uint64_t(pairs));
        for (int32_t i = 0; i < 2 * pairs; ++i) Swap32(operands + 8 + 4 * i);
        return base - pc + 8 + 8 * static_cast<uint32_t>(pairs);
    }

    // wide op index (and the iinc increment) becomes op_w, host index, (increment,) nop.
    uint32_t Wide(uint32_t pc) {
        Need(pc, 2);
        uint8_t* at = fCode + pc;
        uint8_t op = at[1];
        if (op == kJOP_iinc) {
            Need(pc, 6);
            uint16_t index = ReadBig16(at + 2);
            uint16_t increment = ReadBig16(at + 4);
            CheckLocal(index, 1);
            at[0] = kJOP_iinc_w;
            WriteHost16(at + 1, index);
            WriteHost16(at + 3, increment);
            at[5] = kJOP_nop;
            return 6;
        }
        uint8_t replacement;
        uint32_t slots = 1;
        if (op >= kJOP_iload && op <= kJOP_aload) {
            replacement = static_cast<uint8_t>(kJOP_iload_w + (op - kJOP_iload));
            slots = SlotsOfKind(op - kJOP_iload);
        } else if (op >= kJOP_istore && op <= kJOP_astore) {
            replacement = static_cast<uint8_t>(kJOP_istore_w + (op - kJOP_istore));
            slots = SlotsOfKind(op - kJOP_istore);
        } else if (op == kJOP_ret) {
            replacement = kJOP_ret_w;
        } else {
            ThrowVerifyErrorCode(kVerifyWidePrefix);
        }
        Need(pc, 4);
        uint16_t index = ReadBig16(at + 2);
        CheckLocal(index, slots);
        at[0] = replacement;
        WriteHost16(at + 1, index);
        at[3] = kJOP_nop;
        return 4;
    }

    // Every branch and switch target must be an instruction of the code as the class file
    // had it, so that no jump lands in operands or past the end.
    void CheckTarget(uint32_t pc, int32_t offset) const {
        int64_t target = int64_t(pc) + offset;
        if (target < 0 || target >= fLength || !fStarts->IsStart(static_cast<uint32_t>(target)))
            ThrowVerifyErrorCode(kVerifyIllegalJumpTarget);
    }

    void CheckTargets() const {
        for (uint32_t pc = 0; pc < fLength; pc += ooByteCode::InstructionLength(fCode, pc)) {
            const uint8_t* at = fCode + pc;
            uint8_t op = at[0];
            if (kOpcodeOperand[op] == kOperandBranch) {
                CheckTarget(pc, static_cast<int16_t>(ReadHost16(at + 1)));
            } else if (kOpcodeOperand[op] == kOperandBranchWide) {
                CheckTarget(pc, static_cast<int32_t>(ReadHost32(at + 1)));
            } else if (op == kJOP_tableswitch) {
                const uint8_t* operands = fCode + SwitchOperands(pc);
                CheckTarget(pc, static_cast<int32_t>(ReadHost32(operands)));
                int64_t count = int64_t(static_cast<int32_t>(ReadHost32(operands + 8))) -
                                static_cast<int32_t>(ReadHost32(operands + 4)) + 1;
                for (int64_t i = 0; i < count; ++i)
                    CheckTarget(pc, static_cast<int32_t>(ReadHost32(operands + 12 + 4 * i)));
            } else if (op == kJOP_lookupswitch) {
                const uint8_t* operands = fCode + SwitchOperands(pc);
                CheckTarget(pc, static_cast<int32_t>(ReadHost32(operands)));
                int32_t pairs = static_cast<int32_t>(ReadHost32(operands + 4));
                for (int32_t i = 0; i < pairs; ++i)
                    CheckTarget(pc, static_cast<int32_t>(ReadHost32(operands + 12 + 8 * i)));
            }
        }
    }

    const ooMethod* fMethod;
    uint8_t* fCode;
    uint32_t fLength;
    ooConstantKinds fPool;
    uint32_t fLocalCount;
    ooInstructionStarts* fStarts;
    uint16_t fFlags = 0;
};
}  // namespace

uint16_t ScanByteCode(const ooMethod* method, uint8_t* code, uint32_t length, const ooConstantKinds& pool,
                      uint32_t localCount, ooInstructionStarts* starts) {
    return Scanner(method, code, length, pool, localCount, starts).Run();
}

void CheckInvokedName(uint8_t op, const ooString* name) {
    if (name == nullptr || name->UTFLength() == 0 || name->UTFChars()[0] != '<') return;
    bool init = name->UTFLength() == 6 && std::memcmp(name->UTFChars(), "<init>", 6) == 0;
    if (!(init && op == kJOP_invokespecial)) ThrowVerifyErrorCode(kVerifyAngleName);
}

void CheckConstantKind(uint8_t op, uint32_t index, uint8_t kind) {
    switch (op) {
        case kJOP_ldc:
        case kJOP_ldc_w:
            if (kind != ooCONST_INTEGER && kind != ooCONST_FLOAT && kind != ooCONST_STRING && kind != ooCONST_CLASS)
                ThrowVerifyErrorCode(kVerifyConstantValue);
            break;
        case kJOP_ldc2_w:
            if (kind != ooCONST_LONG && kind != ooCONST_DOUBLE) ThrowVerifyErrorCode(kVerifyConstantValue);
            break;
        case kJOP_getstatic:
        case kJOP_putstatic:
        case kJOP_getfield:
        case kJOP_putfield:
            if (kind != ooCONST_FIELDREF) ThrowVerifyErrorAtIndex(kVerifyNotFieldRef, index);
            break;
        case kJOP_invokevirtual:
        case kJOP_invokespecial:
        case kJOP_invokestatic:
            if (kind != ooCONST_METHODREF) ThrowVerifyErrorAtIndex(kVerifyNotMethodRef, index);
            break;
        case kJOP_invokeinterface:
            if (kind != ooCONST_INTERFACEMETHODREF) ThrowVerifyErrorAtIndex(kVerifyNotMethodRef, index);
            break;
        case kJOP_new:
        case kJOP_anewarray:
        case kJOP_checkcast:
        case kJOP_instanceof:
        case kJOP_multianewarray:
            if (kind != ooCONST_CLASS) ThrowVerifyErrorAtIndex(kVerifyNotClassRef, index);
            break;
        default:
            break;
    }
}
