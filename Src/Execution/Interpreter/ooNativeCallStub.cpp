/*
 * Builds an x86 machine-code stub for a native method that is not bound through JNI and installs
 * it as the method's invoker. Generation first emits the bytes into a growable buffer with three
 * call and jump displacements left at 0, recording their offsets. The finished bytes are then
 * copied to code memory, and only there are the displacements filled in, since they depend on the
 * final address. Publishing the pointer comes last; a step that gives up earlier leaves the
 * invoker as it was.
 */
#include "Execution/Interpreter/ooNativeCallStub.h"

#include <cstring>
#include <initializer_list>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooCodeOutput.h"
#include "Execution/Interpreter/ooInterpreter.h"
#include "Execution/Interpreter/ooNativeCall.h"

namespace {

// Argument kinds (ooMethod::ArgumentKinds).
const uint8_t kKindVoid = 1;
const uint8_t kKindByte = 2;
const uint8_t kKindShort = 3;
const uint8_t kKindChar = 4;
const uint8_t kKindInt = 5;
const uint8_t kKindFloat = 6;
const uint8_t kKindReference = 7;
const uint8_t kKindLong = 8;
const uint8_t kKindDouble = 9;

// The stub generator reserves this much before each group of bytes it writes.
const uint32_t kReserve = 64;
// The largest displacement a push with an 8-bit displacement reaches.
const uint32_t kMaxDisplacement8 = 127;

// The high half of a byte comes first: in 0x18 0x50, nibble 0 is 1 (void return), 1 is 8 (long), 2
// is 5 (int) and 3 is the ending 0.
uint8_t Nibble(const uint8_t* kinds, uint32_t index) {
    uint8_t byte = kinds[index / 2];
    return index % 2 == 0 ? static_cast<uint8_t>(byte >> 4) : static_cast<uint8_t>(byte & 0xF);
}

bool IsTwoWords(uint8_t kind) { return kind == kKindLong || kind == kKindDouble; }

void Put(ooX86Output* out, std::initializer_list<uint8_t> bytes) {
    out->Reserve(kReserve);
    for (uint8_t b : bytes) out->Byte(b);
}

// A rel32 field left 0 until the stub's address is known; returns its offset.
uint32_t Rel32(ooX86Output* out, uint8_t opcode) {
    out->Reserve(kReserve);
    out->Byte(opcode);
    uint32_t at = out->Size();
    out->Word(0);
    return at;
}

void WriteRel32(uint8_t* code, uint32_t at, void* target) {
    // The processor counts from the byte after the 4-byte field. With the field at 0x1001 and the
    // target at 0x0FF0, next is 0x1005 and the unsigned difference wraps to 0xFFFFFFEB, which is
    // -21.
    uint32_t next = reinterpret_cast<uint32_t>(code + at + 4);
    uint32_t displacement = reinterpret_cast<uint32_t>(target) - next;
    std::memcpy(code + at, &displacement, 4);
}

uint8_t ReturnKindOf(ooMethod* method) {
    const uint8_t* kinds = ooMethod::ArgumentKinds(method);
    return kinds != nullptr ? Nibble(kinds, 0) : kKindVoid;
}

}  // namespace

bool EmitNativeCallStub(ooX86Output* out, const uint8_t* kinds, uint16_t argumentWords,
                        ooNativeStubFixups* fixups) {
    // The argument kinds, receiver first; at most one per word.
    uint8_t arguments[256];
    uint32_t count = 0;
    uint32_t words = 0;
    for (uint32_t i = 1;; ++i) {
        uint8_t kind = Nibble(kinds, i);
        if (kind == 0) break;
        if (count == sizeof arguments) return false;
        arguments[count++] = kind;
        words += IsTwoWords(kind) ? 2 : 1;
    }
    // The pushes follow the kinds and the final pop follows the word count, so a disagreement
    // would leave the operand stack pointer wrong.
    if (words != argumentWords) return false;
    // The deepest word lies at 4 * (words - 1): 32 words reach 124 and pass, while 33 would need
    // 128, which the processor reads as -128.
    if (words != 0 && 4 * (words - 1) > kMaxDisplacement8) return false;

    fixups->fEntryCall = Rel32(out, 0xE8);
    // The C calling convention preserves ebx, so the operand-stack pointer survives the function
    // call and can be advanced afterwards.
    Put(out, {0x55, 0x89, 0xE5, 0x53, 0x8B, 0x5D, 0x0C});
    // The last argument is the top of the operand stack; the first lies deepest.
    uint8_t d = 0;
    // For a static method taking (int, long), the long lies at d 0 and 4 and the int at 8. Pushing
    // 4, 0, 8 leaves the int lowest, then the long's low and high words.
    for (uint32_t i = count; i-- > 0;) {
        if (IsTwoWords(arguments[i])) {
            Put(out, {0xFF, 0x73, static_cast<uint8_t>(d + 4), 0xFF, 0x73, d});
            d = static_cast<uint8_t>(d + 8);
        } else {
            Put(out, {0xFF, 0x73, d});
            d = static_cast<uint8_t>(d + 4);
        }
    }
    fixups->fFunctionCall = Rel32(out, 0xE8);
    // A C function may leave the upper bits of eax undefined for narrow results; byte 0xFF becomes
    // -1, char 0xFFFF becomes 65535. The instructions that follow touch neither eax, edx nor the
    // floating-point stack.
    switch (Nibble(kinds, 0)) {
        case kKindByte: Put(out, {0x0F, 0xBE, 0xC0}); break;
        case kKindShort: Put(out, {0x0F, 0xBF, 0xC0}); break;
        case kKindChar: Put(out, {0x0F, 0xB7, 0xC0}); break;
        default: break;
    }
    uint32_t popped = 4u * words;
    // The short form sign-extends its byte, so 31 words (124) use it and 32 words (128) need the
    // 32-bit form.
    if (popped <= 127) {
        Put(out, {0x83, 0xC3, static_cast<uint8_t>(popped)});
    } else {
        Put(out, {0x81, 0xC3});
        out->Word(popped);
    }
    // Resetting esp from ebp drops the pushed arguments and exposes the saved ebx; ecx must take
    // the pointer before ebx is restored.
    Put(out, {0x8D, 0x65, 0xFC, 0x89, 0xD9, 0x5B, 0x5D});
    fixups->fResultJump = Rel32(out, 0xE9);
    return true;
}

void PatchNativeCallStub(uint8_t* code, const ooNativeStubFixups& fixups, void* entryLabel, void* function,
                         void* resultLabel) {
    WriteRel32(code, fixups.fEntryCall, entryLabel);
    WriteRel32(code, fixups.fFunctionCall, function);
    WriteRel32(code, fixups.fResultJump, resultLabel);
}

void* NativeStubEntryLabel(ooMethod* method) {
    bool sync = (method->fFlags & ooSYNC) != 0 && (method->fFlags & ooCOMPILEDNATIVE) == 0;
    if (!sync) return reinterpret_cast<void*>(BuiltinNativeEntry);
    return reinterpret_cast<void*>((method->fFlags & ooSTATIC) ? BuiltinNativeEntryStaticSync
                                                                : BuiltinNativeEntrySync);
}

void* NativeStubResultLabel(ooMethod* method, uint8_t returnKind) {
    // Must stay the same test as in NativeStubEntryLabel, so that the entry and result labels
    // agree on whether the stub's call is a synchronized one.
    bool sync = (method->fFlags & ooSYNC) != 0 && (method->fFlags & ooCOMPILEDNATIVE) == 0;
    void (*label)();
    switch (returnKind) {
        case kKindFloat: label = sync ? BuiltinNativeSyncResultFloat : BuiltinNativeResultFloat; break;
        case kKindLong: label = sync ? BuiltinNativeSyncResultLong : BuiltinNativeResultLong; break;
        case kKindDouble: label = sync ? BuiltinNativeSyncResultDouble : BuiltinNativeResultDouble; break;
        case kKindByte:
        case kKindShort:
        case kKindChar:
        case kKindInt:
        case kKindReference: label = sync ? BuiltinNativeSyncResultWord : BuiltinNativeResultWord; break;
        default: label = sync ? BuiltinNativeSyncResultVoid : BuiltinNativeResultVoid; break;
    }
    return reinterpret_cast<void*>(label);
}

void GenerateNativeCallStub(ooMethod* method) {
    if (method->fNativeProc == nullptr || method->fArgumentKinds == nullptr) LinkNativeMethod(method, true);
    // JNI natives take the generic path, which brackets them with NativeCallEnter and
    // NativeCallExit (their local-reference frame, the MustComplete lock given up while
    // they run, the pending exception thrown on return); no stub has that bracket.
    if (method->fFlags & kMethodJNINative) return;
    const uint8_t* kinds = ooMethod::ArgumentKinds(method);
    if (kinds == nullptr || method->fNativeProc == nullptr) return;

    ooX86Output out;
    ooNativeStubFixups fixups;
    if (!EmitNativeCallStub(&out, kinds, method->fNumArgs, &fixups)) return;
    uint8_t* code = static_cast<uint8_t*>(out.TryCopyToCodeMemory());
    if (code == nullptr) return;
    PatchNativeCallStub(code, fixups, NativeStubEntryLabel(method), method->fNativeProc,
                        NativeStubResultLabel(method, ReturnKindOf(method)));
    // The release order makes the copied bytes and their displacements visible before the pointer,
    // as another thread may jump through it at once.
    __atomic_store_n(&method->fInvoker, static_cast<void*>(code), __ATOMIC_RELEASE);
}
