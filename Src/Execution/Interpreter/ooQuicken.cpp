// Quickening: resolution of an instruction's constant-pool entry and the in-place rewrite
// into the quick form whose operand leads straight to the resolved class, field or method.
// The instruction bytes are read and written under the class lock of the method's class;
// resolution itself runs outside it. The interpreter reads instructions without the lock,
// so the operand bytes are stored before the opcode byte.
#include "Execution/Interpreter/ooQuicken.h"

#include <cstdio>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Lookup/ooLookupErrors.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooInterpreter.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

const uint8_t kBreakpointByte = kJOP_breakpoint;

// The largest byte offset whose word index fits the 16-bit operand of the raw field forms.
const uint32_t kRawFieldOffsetLimit = 0x3FFFF;

uint16_t Operand16(const uint8_t* pc) { return static_cast<uint16_t>(pc[1] | pc[2] << 8); }

// The opcode to run when another thread has rewritten the instruction already, else 0
// (the instruction still holds the expected opcode, itself or under a breakpoint) with
// its constant-pool index in *index. Both are read under the lock, since a rewrite may
// replace the operand, and a rewrite under a breakpoint records its opcode under it too.
uint8_t AlreadyRewritten(ooJClass* cls, uint8_t opcode, const uint8_t* pc, uint16_t* index) {
    ooClass::Lock(cls);
    uint8_t present = *pc;
    if (present == kBreakpointByte) present = BreakpointCoveredOpcode(pc);
    *index = opcode == kJOP_ldc ? pc[1] : Operand16(pc);
    ooClass::Unlock(cls);
    return present == opcode ? 0 : present;
}

// Stores the new form. operand holds the new operand bytes (count of them after the opcode),
// or null when the operands stay. The opcode byte is exchanged only if it still holds what
// was read: a breakpoint written meanwhile keeps its byte over the new operands, and the
// debugger records the opcode that runs under it.
void Rewrite(ooJClass* cls, uint8_t* pc, uint8_t quick, const uint8_t* operand, int count) {
    ooClass::Lock(cls);
    uint8_t present = __atomic_load_n(pc, __ATOMIC_ACQUIRE);
    if (present != quick) {
        for (int i = 0; i < count; ++i) pc[1 + i] = operand[i];
        while (present != kBreakpointByte &&
               !__atomic_compare_exchange_n(pc, &present, quick, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
        }
        if (present == kBreakpointByte) ReplaceBreakpointOpcode(pc, quick);
    }
    ooClass::Unlock(cls);
}

// The raw forms carry no field record, so a volatile field, whose access the handlers
// order with a barrier (and make atomic for longs and doubles), never takes them.
bool RawFieldFormsAllowed(ooJClass* cls, ooField* field) {
    return !cls->NameSpace()->JITCompilerEnabled() && field->Offset() <= kRawFieldOffsetLimit &&
           (field->fModifiers & OO_FMOD_VOLATILE) == 0;
}

// The case of the field that selects the access's quick form.
ooQuickVariant FieldVariant(ooJClass* cls, uint8_t opcode, ooField* field) {
    if (field->Is64BitWide()) return kQuickWide;
    bool instance = opcode == kJOP_getfield || opcode == kJOP_putfield;
    if (instance && RawFieldFormsAllowed(cls, field)) return field->IsReference() ? kQuickRawReference : kQuickRaw;
    if (opcode == kJOP_putfield && field->IsReference() && ooObjectModel_Services().fMarkObjectCard != nullptr)
        return kQuickBarrier;
    return kQuickPlain;
}

int InvokeKind(uint8_t opcode) {
    if (opcode == kJOP_invokestatic) return 1;
    if (opcode == kJOP_invokespecial) return 2;
    return 0;
}

// A final method has one implementation: no method-table lookup is needed, only the
// receiver check of a direct call.
uint8_t QuickInvokeForm(uint8_t opcode, ooMethod* callee) {
    uint8_t quick = callee->IsFinal() ? QuickFormOf(opcode, kQuickFinal) : 0;
    return quick != 0 ? quick : QuickFormOf(opcode, kQuickPlain);
}

// ---- Inlining of trivial static callees. An instance callee is never inlined: the call
// site would lose the receiver's null check.

// Pops of n argument words (n at most 4) in front of the pushed constant; the bytes used.
int Pops(uint8_t* site, int words) {
    int used = 0;
    while (words >= 2) {
        site[used++] = kJOP_pop2;
        words -= 2;
    }
    if (words == 1) site[used++] = kJOP_pop;
    return used;
}

// The three bytes replacing a call of the callee with the argument words, when the
// callee's code is a constant return or an empty body that fits; false otherwise.
bool InlinedForm(ooMethod* callee, uint8_t site[3]) {
    ooByteCode* code = callee->ByteCode();
    if (code == nullptr || code->CodeLength() < 1) return false;
    const uint8_t* c = code->Code();
    uint32_t length = code->CodeLength();
    int words = callee->ArgumentCount();
    uint8_t k = c[0];
    auto fill = [&](uint8_t a, uint8_t b, uint8_t d) {
        site[0] = a;
        site[1] = b;
        site[2] = d;
        return true;
    };
    // Pops, then the one-byte push K, padded with nop: fits when the pops take at most two bytes.
    auto popsThenPush = [&](uint8_t push) {
        if (words == 0) return push == kJOP_aconst_null ? fill(push, kJOP_nop, kJOP_nop) : fill(push, kJOP_nop2, 0);
        if (words > 4) return false;
        uint8_t bytes[3] = {kJOP_nop, kJOP_nop, kJOP_nop};
        int used = Pops(bytes, words);
        bytes[used] = push;
        return fill(bytes[0], bytes[1], bytes[2]);
    };
    if (k == kJOP_return) {
        if (words == 0) return fill(kJOP_nop3, 0, 0);
        if (words > 6) return false;
        uint8_t bytes[3] = {kJOP_nop, kJOP_nop, kJOP_nop};
        int used = Pops(bytes, words > 4 ? 4 : words);
        if (words > 4) bytes[used] = words == 5 ? kJOP_pop : kJOP_pop2;
        else if (used == 1) return fill(bytes[0], kJOP_nop2, 0);
        else if (used == 0) return false;
        return fill(bytes[0], bytes[1], bytes[2]);
    }
    if (length < 2) return false;
    if (k == kJOP_aconst_null && c[1] == kJOP_areturn) return popsThenPush(k);
    if (k >= kJOP_iconst_m1 && k <= kJOP_iconst_5 && c[1] == kJOP_ireturn) return popsThenPush(k);
    bool wideConstant = ((k == kJOP_lconst_0 || k == kJOP_lconst_1) && c[1] == kJOP_lreturn) ||
                        (k >= kJOP_fconst_0 && k <= kJOP_fconst_2 && c[1] == kJOP_freturn) ||
                        ((k == kJOP_dconst_0 || k == kJOP_dconst_1) && c[1] == kJOP_dreturn);
    if (wideConstant) return words == 0 && fill(k, kJOP_nop2, 0);
    if (k == kJOP_bipush && length >= 3 && c[2] == kJOP_ireturn) {
        if (words == 0) return fill(kJOP_bipush, c[1], kJOP_nop);
        if (words == 1) return fill(kJOP_pop, kJOP_bipush, c[1]);
        if (words == 2) return fill(kJOP_pop2, kJOP_bipush, c[1]);
        return false;
    }
    if (k == kJOP_sipush && length >= 4 && c[3] == kJOP_ireturn && words == 0) return fill(kJOP_sipush, c[1], c[2]);
    return false;
}

bool MayInline(ooJClass* cls, uint8_t opcode, ooMethod* callee) {
    if (opcode != kJOP_invokestatic) return false;
    ooNameSpace* nameSpace = cls->NameSpace();
    if (nameSpace->Debugger() != nullptr || nameSpace->JITCompilerEnabled()) return false;
    if (!ooCmdLineArgs::getInterpreterInline()) return false;
    // A synchronized body takes its class's monitor even when it is empty.
    return !callee->IsNative() && !callee->IsAbstract() && !callee->IsSync();
}

void TraceInline(const char* what, ooMethod* callee, ooMethod* caller) {
    if (!ooCmdLineArgs::getVerboseInlineFlag()) return;
    std::printf("[inline] %s %s.%s%s at %s.%s%s\n", what, LookupText(callee->Class()->Name()),
                LookupText(callee->Name()), LookupText(callee->Signature()), LookupText(caller->Class()->Name()),
                LookupText(caller->Name()), LookupText(caller->Signature()));
}

}  // namespace

uint8_t QuickenConstantOrClass(ooJClass* cls, uint8_t opcode, ooMethod*, uint8_t* pc) {
    uint16_t index;
    uint8_t done = AlreadyRewritten(cls, opcode, pc, &index);
    if (done != 0) return done;
    // ldc2_w names a long or a double, which ooInterpreterQuicken rewrites, never a class.
    uint8_t quick = opcode == kJOP_ldc2_w ? 0 : QuickFormOf(opcode, kQuickPlain);
    if (quick == 0) return kJOP_invalid;
    // Only new makes an instance, so only new initialises the class.
    ooJClass::ResolveClass(cls, index, opcode == kJOP_new);
    Rewrite(cls, pc, quick, nullptr, 0);
    return quick;
}

uint8_t QuickenFieldAccess(ooJClass* cls, uint8_t opcode, ooMethod*, uint8_t* pc) {
    uint16_t index;
    uint8_t done = AlreadyRewritten(cls, opcode, pc, &index);
    if (done != 0) return done;
    bool wantStatic = opcode == kJOP_getstatic || opcode == kJOP_putstatic;
    bool write = opcode == kJOP_putstatic || opcode == kJOP_putfield;
    ooField* field = ooJClass::ResolveField(cls, index, wantStatic, true, write);
    ooQuickVariant variant = FieldVariant(cls, opcode, field);
    uint8_t quick = QuickFormOf(opcode, variant);
    if (quick == 0) return kJOP_invalid;
    if (variant == kQuickRaw || variant == kQuickRawReference) {
        uint32_t word = field->Offset() / 4;
        const uint8_t operand[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
        Rewrite(cls, pc, quick, operand, 2);
    } else {
        Rewrite(cls, pc, quick, nullptr, 0);
    }
    return quick;
}

uint8_t QuickenInvoke(ooJClass* cls, uint8_t opcode, ooMethod* method, uint8_t* pc) {
    uint16_t index;
    uint8_t done = AlreadyRewritten(cls, opcode, pc, &index);
    if (done != 0) return done;
    ooMethod* callee = ooJClass::ResolveMethod(cls, index, InvokeKind(opcode), true);
    // A package-private method is reachable only from its own runtime package, which the
    // defining loader is part of.
    if (callee->IsFriendly() && callee->Class()->ClassLoader() != cls->ClassLoader())
        ThrowIllegalAccess(callee->Name());
    if (!callee->DontJIT()) CompileMethodByPolicy(callee);
    uint8_t site[3];
    if (MayInline(cls, opcode, callee) && InlinedForm(callee, site)) {
        TraceInline("Inlined call site", callee, method);
        Rewrite(cls, pc, site[0], site + 1, 2);
        return site[0];
    }
    uint8_t quick = QuickInvokeForm(opcode, callee);
    if (quick == 0) return kJOP_invalid;
    if (opcode == kJOP_invokevirtual && quick == kJOP_invokespecial_q)
        TraceInline("Changed virtual call to non-virtual", callee, method);
    // The constant-pool index stays (the resolved method is in the pool), and so do the
    // interface-table hint bytes of invokeinterface.
    Rewrite(cls, pc, quick, nullptr, 0);
    return quick;
}

uint8_t QuickenInstruction(ooJClass* cls, uint8_t opcode, ooMethod* method, uint8_t* pc) {
    switch (kOpcodeQuicken[opcode]) {
        case kQuickenField: return QuickenFieldAccess(cls, opcode, method, pc);
        case kQuickenInvoke: return QuickenInvoke(cls, opcode, method, pc);
        case kQuickenConstant:
        case kQuickenClass: return QuickenConstantOrClass(cls, opcode, method, pc);
        case kQuickenNone: break;
    }
    return kJOP_invalid;
}

// Catch types are loaded and linked for the instance test, never initialised.
ooClass* ResolveCatchType(ooJClass* cls, uint16_t index) {
    ooJClass::ResolveClass(cls, index, false);
    return cls->ConstClass(index);
}
