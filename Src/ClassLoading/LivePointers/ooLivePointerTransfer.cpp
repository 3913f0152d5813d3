// The live-pointer analysis's transfer function: one instruction applied to the bits of a
// state. Heights come from the opcode table's effect column; loads and stores move bits
// between the locals and the stack; the instructions whose effect depends on their
// operand read it from the constant pool (a resolved entry from its record) or from the
// operand word of a quick form.
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/LivePointers/ooLivePointerAnalysis.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Objects/ooString.h"

namespace {
// Operands are read low byte first, unlike the big-endian order of a class file: the bytes 34 12
// give 0x1234.
uint16_t Host16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Shuffle letters stop at d, which keeps a shuffle within the four bits Shuffle saves.
bool IsLower(char c) { return c >= 'a' && c <= 'd'; }

// A stack shuffle: every slot it pushes is one it popped (dup_x1 "ba:aba").
bool IsMove(const char* effect) {
    // One look at the first popped letter is enough to tell a shuffle from a typed effect. An
    // effect that pops nothing starts with the colon and is no move.
    if (!IsLower(effect[0])) return false;
    for (const char* p = std::strchr(effect, ':') + 1; *p != 0; ++p)
        if (!IsLower(*p)) return false;
    return true;
}

// Made afresh for each instruction and works on the caller's state in place. A method that returns
// false may already have popped or pushed something, so the state is no longer meaningful after a
// failure.
class Stepper {
public:
    Stepper(ooLPAnalysis* analysis, ooLPState* state, ooCompactBitMap* throughout, bool must)
        : fA(analysis), fS(state), fThroughout(throughout), fMust(must) {}

    bool Push(bool reference) {
        // fTop is an index, so the height is fTop + 1, and -1 is the empty stack. The bit is
        // written for numbers too, so nothing left in the slot can show through.
        if (fS->fTop + 1 >= int32_t(fA->fMaxStack)) return false;
        ++fS->fTop;
        fS->fStack.SetOrClrBit(static_cast<uint32_t>(fS->fTop), reference);
        return true;
    }
    bool PushSlots(uint32_t slots, bool reference) {
        // The halves of a two-slot value never count as references, whatever the caller passes.
        // Zero slots, a void result, succeeds without a push.
        for (uint32_t i = 0; i < slots; ++i)
            if (!Push(reference && slots == 1)) return false;
        return true;
    }
    bool Pop(uint32_t n) {
        // Tested before any slot is touched: with fTop at 1 there are two slots, and Pop(3) fails
        // with both intact. The bits are cleared on the way down, so slots above the top do not
        // keep a stale reference.
        if (int64_t(fS->fTop) + 1 < int64_t(n)) return false;
        for (uint32_t i = 0; i < n; ++i) fS->fStack.ClrBit(static_cast<uint32_t>(fS->fTop--));
        return true;
    }
    bool TopBit() const { return fS->fTop >= 0 && fS->fStack.TestBit(static_cast<uint32_t>(fS->fTop)); }
    // The sum is made in 64 bits so that it cannot wrap. A long at local 3 needs fMaxLocals to be
    // at least 5.
    bool LocalOK(uint32_t local, uint32_t slots) const { return uint64_t(local) + slots <= fA->fMaxLocals; }

    // A store of a number into the locals: they lose their bits (and, for the must rule,
    // the locals that stay references throughout the block lose them too).
    void ClearLocal(uint32_t local) {
        fS->fLocals.ClrBit(local);
        if (fThroughout != nullptr && fMust) fThroughout->ClrBit(local);
    }
    void StoreReference(uint32_t local, bool reference) {
        fS->fLocals.SetOrClrBit(local, reference);
        // Under the must rule this map only loses bits, at a store of a number; under the may rule
        // it only gains them, at a store of a reference.
        if (fThroughout == nullptr) return;
        if (fMust && !reference) fThroughout->ClrBit(local);
        if (!fMust && reference) fThroughout->SetBit(local);
    }

    // The kind follows the opcode order int, long, float, double, reference, 0 to 4; 1 and 3 take
    // two slots. Only kind 4 carries the local's bit to the stack.
    bool Load(uint32_t local, uint32_t kind) {
        uint32_t slots = kind == 1 || kind == 3 ? 2 : 1;
        if (!LocalOK(local, slots)) return false;
        if (kind == 4) return Push(fS->fLocals.TestBit(local));
        return PushSlots(slots, false);
    }
    bool Store(uint32_t local, uint32_t kind) {
        uint32_t slots = kind == 1 || kind == 3 ? 2 : 1;
        if (!LocalOK(local, slots)) return false;
        if (kind == 4) {
            // Read before the pop, which clears it.
            bool bit = TopBit();
            if (!Pop(1)) return false;
            StoreReference(local, bit);
            return true;
        }
        if (!Pop(slots)) return false;
        // A long stored at local 2 overwrites locals 2 and 3, so both lose their bits.
        for (uint32_t i = 0; i < slots; ++i) ClearLocal(local + i);
        return true;
    }

    // A field, method or Class entry of the method's constant pool.
    bool Entry(uint32_t index, uint8_t* tag, uint32_t* value) const {
        ooJClass* cls = static_cast<ooJClass*>(fA->fMethod->fClass);
        // The index comes straight from the code bytes, so it is checked before the tag and value
        // arrays are read; entry 0 is not usable.
        if (cls == nullptr || index == 0 || index >= cls->ConstantCount()) return false;
        *tag = cls->fTags[index];
        *value = cls->fConstants[index];
        return true;
    }
    // The descriptor of a field or method reference: the resolved record's own, else the
    // NameAndType's.
    const ooString* Descriptor(uint32_t index, bool method) const {
        uint8_t tag;
        uint32_t value;
        if (!Entry(index, &tag, &value)) return nullptr;
        // In a resolved entry the value is the address of the field or method record; otherwise it
        // packs two pool indexes.
        if (tag & ooCONST_RESOLVED)
            return method ? reinterpret_cast<ooMethod*>(value)->fSignature : reinterpret_cast<ooField*>(value)->fSignature;
        uint8_t natTag;
        uint32_t nat;
        // The high half names the NameAndType: a value of 0x00070012 leads to entry 7. That
        // entry's high half in turn names the descriptor.
        if (!Entry(value >> 16, &natTag, &nat) || (natTag & ooCONST_KIND_MASK) != ooCONST_NAMEANDTYPE) return nullptr;
        uint8_t descTag;
        uint32_t desc;
        if (!Entry(nat >> 16, &descTag, &desc)) return nullptr;
        uint8_t kind = descTag & ooCONST_KIND_MASK;
        if (kind != ooCONST_UTF8 && kind != ooCONST_STRING) return nullptr;
        return reinterpret_cast<const ooString*>(desc);
    }

    static uint32_t SlotsOf(char c) { return c == 'J' || c == 'D' ? 2 : c == 'V' ? 0 : 1; }
    static bool IsReferenceLetter(char c) { return c == 'L' || c == '['; }

    bool Field(uint8_t op, uint32_t index) {
        const ooString* d = Descriptor(index, false);
        if (d == nullptr || d->UTFLength() == 0) return false;
        char c = d->UTFChars()[0];
        uint32_t slots = SlotsOf(c);
        // V gives no slots, and no field can have that type.
        if (slots == 0) return false;
        switch (op) {
            case kJOP_getstatic: case kJOP_getstatic_q: case kJOP_getstatic2_q:
                return PushSlots(slots, IsReferenceLetter(c));
            case kJOP_putstatic: case kJOP_putstatic_q: case kJOP_putstatic2_q: case kJOP_putstatica_q:
                return Pop(slots);
            case kJOP_getfield: case kJOP_getfield_q: case kJOP_getfield2_q:
                // The object goes before the value comes, so a getfield fits even on a full stack
                // when the value takes one slot.
                return Pop(1) && PushSlots(slots, IsReferenceLetter(c));
            default:  // putfield and its quick forms
                // The extra slot is the object under the value: storing a long pops three.
                return Pop(slots + 1);
        }
    }

    // Pops the arguments (and receiver) of a method descriptor and pushes its result.
    bool Invoke(uint32_t index, bool hasReceiver) {
        // With a receiver, "(I[JLa;D)V" pops six slots: the receiver, one for I, one for the
        // array, one for the object and two for D. The V pushes nothing.
        const ooString* d = Descriptor(index, true);
        if (d == nullptr) return false;
        const char* text = d->UTFChars();
        uint32_t length = d->UTFLength();
        // The shortest descriptor, "()V", has three characters.
        if (length < 3 || text[0] != '(') return false;
        uint32_t words = hasReceiver ? 1 : 0;
        uint32_t i = 1;
        while (i < length && text[i] != ')') {
            while (i < length && text[i] == '[') ++i;
            if (i >= length) return false;
            // An array takes one slot whatever its elements, so the J of "[J" must not count as
            // two.
            bool array = i > 1 && text[i - 1] == '[';
            if (text[i] == 'L') {
                const void* semicolon = std::memchr(text + i, ';', length - i);
                if (semicolon == nullptr) return false;
                i = static_cast<uint32_t>(static_cast<const char*>(semicolon) - text) + 1;
                ++words;
            } else {
                words += array ? 1 : SlotsOf(text[i]);
                ++i;
            }
        }
        // Catches both a missing closing parenthesis and one with no result letter after it.
        if (i + 1 >= length) return false;
        char r = text[i + 1];
        return Pop(words) && PushSlots(SlotsOf(r), IsReferenceLetter(r));
    }

    // The quick calls whose operand word says what they pop and push: the result in the
    // top two bits (none, a number, a reference, two slots).
    bool PushResultCode(uint32_t code) {
        // Callers shift the code down to two bits, so the default is code 3 alone.
        switch (code) {
            case 0: return true;
            case 1: return Push(false);
            case 2: return Push(true);
            default: return PushSlots(2, false);
        }
    }

    bool Shuffle(const char* effect) {
        const char* colon = std::strchr(effect, ':');
        uint32_t pops = static_cast<uint32_t>(colon - effect);
        if (fS->fTop + 1 < int32_t(pops)) return false;
        bool bits[4];
        // The first letter is the deepest slot. For "ba:aba" with fTop at 5, bits[0] is slot 4 and
        // bits[1] slot 5; the pushes then fill slots 4 to 6 with a, b, a. The bits are saved first
        // because Pop clears them.
        for (uint32_t i = 0; i < pops; ++i) bits[i] = fS->fStack.TestBit(static_cast<uint32_t>(fS->fTop - int32_t(pops - 1 - i)));
        if (!Pop(pops)) return false;
        // The search from the start of the effect finds the letter on the popped side, so its
        // position is the index into bits.
        for (const char* p = colon + 1; *p != 0; ++p)
            if (!Push(bits[std::strchr(effect, *p) - effect])) return false;
        return true;
    }

    bool Fixed(const char* effect) {
        const char* colon = std::strchr(effect, ':');
        uint32_t pops = 0;
        // J and D count two slots and other letters one: "JJ:J" pops four and pushes two.
        for (const char* p = effect; p != colon; ++p) pops += SlotsOf(*p == 'J' || *p == 'D' ? 'J' : 'I');
        if (!Pop(pops)) return false;
        for (const char* p = colon + 1; *p != 0; ++p) {
            bool ok = *p == 'J' || *p == 'D' ? PushSlots(2, false) : Push(*p == 'A' || *p == 'N');
            if (!ok) return false;
        }
        return true;
    }

    bool Step(const uint8_t* at, uint8_t op) {
        const char* effect = kOpcodeEffect[op];
        // Refused before the switch, so a case there cannot bring such an opcode back.
        if (effect[0] == '!') return false;
        // Relies on the short forms being consecutive, four to a type: aload_2 lies 18 past
        // iload_0, which gives local 2 and kind 4.
        if (op >= kJOP_iload_0 && op <= kJOP_aload_3) return Load((op - kJOP_iload_0) % 4u, (op - kJOP_iload_0) / 4u);
        if (op >= kJOP_istore_0 && op <= kJOP_astore_3) return Store((op - kJOP_istore_0) % 4u, (op - kJOP_istore_0) / 4u);
        switch (op) {
            case kJOP_iload: case kJOP_lload: case kJOP_fload: case kJOP_dload: case kJOP_aload:
                return Load(at[1], op - kJOP_iload);
            case kJOP_iload_w: case kJOP_lload_w: case kJOP_fload_w: case kJOP_dload_w: case kJOP_aload_w:
                return Load(Host16(at + 1), op - kJOP_iload_w);
            case kJOP_istore: case kJOP_lstore: case kJOP_fstore: case kJOP_dstore: case kJOP_astore:
                return Store(at[1], op - kJOP_istore);
            case kJOP_istore_w: case kJOP_lstore_w: case kJOP_fstore_w: case kJOP_dstore_w: case kJOP_astore_w:
                return Store(Host16(at + 1), op - kJOP_istore_w);
            case kJOP_ret:
            case kJOP_ret_w: {
                uint32_t local = op == kJOP_ret ? at[1] : Host16(at + 1);
                if (!LocalOK(local, 1)) return false;
                // The local held a return address, which is not an object reference.
                ClearLocal(local);
                return true;
            }
            case kJOP_iinc:
            case kJOP_iinc_w:
                return true;
            case kJOP_ldc:
            case kJOP_ldc_q:
            case kJOP_ldc_w:
            case kJOP_ldc_w_q: {
                uint32_t index = op == kJOP_ldc || op == kJOP_ldc_q ? at[1] : Host16(at + 1);
                uint8_t tag;
                uint32_t value;
                if (!Entry(index, &tag, &value)) return false;
                // The mask drops the resolved flag, so the answer is the same before and after the
                // entry is resolved.
                uint8_t kind = tag & ooCONST_KIND_MASK;
                return Push(kind == ooCONST_CLASS || kind == ooCONST_STRING);
            }
            case kJOP_ldc2_w:
            case kJOP_ldc2_w_q:
                return PushSlots(2, false);
            // The quick forms listed here are read through a pool index just like the plain ones.
            case kJOP_getstatic: case kJOP_putstatic: case kJOP_getfield: case kJOP_putfield:
            case kJOP_getstatic_q: case kJOP_getstatic2_q: case kJOP_getfield_q: case kJOP_getfield2_q:
            case kJOP_putstatic_q: case kJOP_putstatic2_q: case kJOP_putfield_q: case kJOP_putfield2_q:
            case kJOP_putstatica_q: case kJOP_putfielda_q:
                return Field(op, Host16(at + 1));
            case kJOP_invokevirtual: case kJOP_invokespecial: case kJOP_invokeinterface:
            case kJOP_invokevirtual_q: case kJOP_invokespecial_q: case kJOP_invokeinterface_q:
                return Invoke(Host16(at + 1), true);
            case kJOP_invokestatic:
            case kJOP_invokestatic_q:
                return Invoke(Host16(at + 1), false);
            case kJOP_invokevirtual_rq: {
                uint32_t word = Host16(at + 1);
                // Bits 11 to 13 count the arguments without the receiver, hence the one added. The
                // word 0x9000 pops three slots and pushes a reference.
                return Pop(((word >> 11) & 7u) + 1) && PushResultCode(word >> 14);
            }
            case kJOP_invokevirtual_rtq:
                return Pop(1) && PushResultCode(Host16(at + 1) >> 14);
            case kJOP_invokeinterface_rq:
                // The low six bits are the whole pop count, with nothing added for the receiver:
                // 0x43 pops three slots and pushes a number.
                return Pop(at[3] & 0x3Fu) && PushResultCode(at[3] >> 6);
            case kJOP_multianewarray:
            case kJOP_multianewarray_q:
                return Pop(at[3]) && Push(true);
            default:
                break;
        }
        // The effect depends on the operand and no case above worked it out, so a new opcode
        // marked this way needs its own case.
        if (effect[0] == '*') return false;
        if (IsMove(effect)) return Shuffle(effect);
        return Fixed(effect);
    }

private:
    ooLPAnalysis* fA;
    ooLPState* fS;
    ooCompactBitMap* fThroughout;
    bool fMust;
};
}  // namespace

// The caller must pass the offset of an instruction's first byte; it is not checked here.
// throughout may be null when only the state matters.
bool LivePointerStep(ooLPAnalysis* analysis, uint32_t pc, ooLPState* state, ooCompactBitMap* throughout, bool must) {
    const uint8_t* at = analysis->fCode->Code() + pc;
    uint8_t op = at[0];
    // Only the opcode is replaced for the step; the operands are still read from the code after
    // it. If the covered opcode cannot be told, the step fails.
    if (op == kJOP_breakpoint) op = BreakpointCoveredOpcode(at);
    if (op == kJOP_breakpoint) return false;
    return Stepper(analysis, state, throughout, must).Step(at, op);
}
