/*
 * Turns a verifier failure, given as a number or as a text, into a thrown VerifyError or
 * ClassFormatError. A numbered failure is first looked up in one table that both error kinds
 * share. Formatted variants build the message in a local buffer, and each path ends in one of the
 * two throwers that take a finished message. Nothing here keeps state between calls.
 */
#include "ClassLoading/Code/ooVerifyErrors.h"

#include "Execution/Errors/ooVMExceptions.h"
#include "ooPrintf.h"

namespace {
// Position is the only link between a code and its text: code 261 selects entry 261 - 256 = 5,
// "illegal end of opcode". Keep the order in step with ooVerifyCode. A surplus text fails to
// compile, but a missing one compiles and leaves a null last entry.
const char* const kTexts[kVerifyLastCode - kVerifyFirstCode + 1] = {
    "illegal opcode",
    "illegal jump target",
    "illegal tableswitch range",
    "illegal lookupswitch num pairs",
    "illegal order of lookupswitch entries",
    "illegal end of opcode",
    "illegal wide prefix",
    "illegal end of code",
    "use of illegal local variable",
    "type mismatch: expected type %s got type %s",
    "illegal operation on code address",
    "stack underflow",
    "illegal use of uninitialized object",
    "stack overflow",
    "illegal uninitialized object in backwards branch",
    "illegal code is reachable",
    "inconsistent stack depths",
    "illegal constant value",
    "%s is not derived from Throwable base class",
    "illegal return type",
    "illegal multiple rets for jsr target",
    "illegal return address cannot be used",
    "illegal number of arguments for invokeinterface",
    "illegal padding",
    "illegal to invoke methods starting with <",
    "<init> invoked for illegal type",
    "illegal to invoke <init> multiple times",
    "illegal attempt to catch exceptions from super's constructor",
    "illegal use of double or long",
    "illegal type for newarray",
    "illegal dimensions for multianewarray",
    "illegal type for new",
    "illegal type for anewarray",
    "illegal type for array store",
    "illegal recursive jsr",
    "illegal empty code attribute",
    "illegal exception handler offsets",
    "illegal catch type of handler is not derived from Throwable",
    "Insufficient number of locals for parameters",
    "type mismatch: expected array",
    "illegal constant pool entry [%s] is not a ClassRef",
    "illegal constant pool entry [%s] is not a NameAndType",
    "illegal constant pool entry [%s] is not a FieldRef",
    "illegal constant pool entry [%s] is not a valid type for the opcode",
    "illegal attempt not to initialize super",
};

const uint32_t kMessageBuffer = 1000;
}  // namespace

// The extern declarations in the header give these const arrays external linkage; without them
// they would be local to this unit.
const char kVerifyPoolIndexText[] = "constant pool index out of range";
const char kVerifyNoBlockText[] = "Couldn't find basic block at offset";

// The range test must precede the subtraction: 301 would give index 45, one past the last entry.
const char* VerifyCodeText(uint16_t code) {
    if (code < kVerifyFirstCode || code > kVerifyLastCode) return nullptr;
    return kTexts[code - kVerifyFirstCode];
}

void ThrowVerifyError(const char* message) {
    ThrowVMException(NewVerifyError(message), "java/lang/VerifyError");
}

void ThrowClassFormatError(const char* message) {
    ThrowVMException(NewClassFormatError(message), "java/lang/ClassFormatError");
}

// To fill the placeholders of a text such as 265, pass VerifyCodeText(265) to the matching Fmt
// thrower instead.
void ThrowVerifyErrorCode(uint16_t code) { ThrowVerifyError(VerifyCodeText(code)); }

void ThrowClassFormatErrorCode(uint16_t code) { ThrowClassFormatError(VerifyCodeText(code)); }

void ThrowVerifyErrorFmt1(const char* format, const char* a) {
    char message[kMessageBuffer];
    oosnprintf(message, sizeof message, format, a);
    ThrowVerifyError(message);
}

// Arguments fill the placeholders in order, so for code 265 the expected type comes first.
void ThrowVerifyErrorFmt2(const char* format, const char* a, const char* b) {
    char message[kMessageBuffer];
    oosnprintf(message, sizeof message, format, a, b);
    ThrowVerifyError(message);
}

void ThrowClassFormatErrorFmt1(const char* format, const char* a) {
    char message[kMessageBuffer];
    oosnprintf(message, sizeof message, format, a);
    ThrowClassFormatError(message);
}

void ThrowClassFormatErrorFmt2(const char* format, const char* a, const char* b) {
    char message[kMessageBuffer];
    oosnprintf(message, sizeof message, format, a, b);
    ThrowClassFormatError(message);
}

// The index becomes text first because the table's placeholder is "%s": code 296 with index 7
// gives "illegal constant pool entry [7] is not a ClassRef". Sixteen bytes hold the longest value,
// ten digits and the terminator.
void ThrowVerifyErrorAtIndex(uint16_t code, uint32_t index) {
    char number[16];
    oosnprintf(number, sizeof number, "%u", index);
    ThrowVerifyErrorFmt1(VerifyCodeText(code), number);
}
