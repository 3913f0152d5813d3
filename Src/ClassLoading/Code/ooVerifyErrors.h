// The verifier's failures: the numbered texts of VerifyError and ClassFormatError and the
// throwers the code scan, the verifier and class preparation share.
#ifndef OO_VERIFY_ERRORS_H
#define OO_VERIFY_ERRORS_H

#include <cstdint>

// The numbered failures, 256 to 300; each selects one text of the table.
enum ooVerifyCode : uint16_t {
    kVerifyIllegalOpcode = 256,
    kVerifyIllegalJumpTarget = 257,
    kVerifyTableSwitchRange = 258,
    kVerifyLookupSwitchPairs = 259,
    kVerifyLookupSwitchOrder = 260,
    kVerifyEndOfOpcode = 261,
    kVerifyWidePrefix = 262,
    kVerifyEndOfCode = 263,
    kVerifyIllegalLocal = 264,
    kVerifyTypeMismatch = 265,          // "%s" expected, "%s" found
    kVerifyCodeAddress = 266,
    kVerifyStackUnderflow = 267,
    kVerifyUninitializedUse = 268,
    kVerifyStackOverflow = 269,
    kVerifyUninitializedBackBranch = 270,
    kVerifyIllegalCodeReached = 271,
    kVerifyStackDepths = 272,
    kVerifyConstantValue = 273,
    kVerifyNotThrowable = 274,          // "%s": the class
    kVerifyReturnType = 275,
    kVerifyMultipleRets = 276,
    kVerifyReturnAddress = 277,
    kVerifyInterfaceArguments = 278,
    kVerifyInterfacePadding = 279,
    kVerifyAngleName = 280,
    kVerifyInitType = 281,
    kVerifyInitTwice = 282,
    kVerifyCatchSuperInit = 283,
    kVerifySplitWide = 284,
    kVerifyNewArrayType = 285,
    kVerifyDimensions = 286,
    kVerifyNewType = 287,
    kVerifyANewArrayType = 288,
    kVerifyArrayStoreType = 289,
    kVerifyRecursiveJsr = 290,
    kVerifyEmptyCode = 291,
    kVerifyHandlerOffsets = 292,
    kVerifyCatchType = 293,
    kVerifyParameterLocals = 294,
    kVerifyExpectedArray = 295,
    kVerifyNotClassRef = 296,           // "%s": the constant-pool index
    kVerifyNotNameAndType = 297,        // "%s": the constant-pool index
    kVerifyNotFieldRef = 298,           // "%s": the constant-pool index
    kVerifyNotMethodRef = 299,          // "%s": the constant-pool index
    kVerifyUninitializedSuper = 300,
};

const uint16_t kVerifyFirstCode = 256;
const uint16_t kVerifyLastCode = 300;

// The text of a code as the table holds it, "%s" placeholders included; null outside the
// table.
const char* VerifyCodeText(uint16_t code);

// The other fixed texts of the verifier.
extern const char kVerifyPoolIndexText[];       // "constant pool index out of range"
extern const char kVerifyNoBlockText[];         // "Couldn't find basic block at offset"

// VerifyError or ClassFormatError with the code's text (placeholders left as they are).
[[noreturn]] void ThrowVerifyErrorCode(uint16_t code);
[[noreturn]] void ThrowClassFormatErrorCode(uint16_t code);
// VerifyError or ClassFormatError with the text.
[[noreturn]] void ThrowVerifyError(const char* message);
[[noreturn]] void ThrowClassFormatError(const char* message);
// The same with the message formatted into a 1000-byte buffer (a longer one is cut at 999
// characters).
[[noreturn]] void ThrowVerifyErrorFmt1(const char* format, const char* a);
[[noreturn]] void ThrowVerifyErrorFmt2(const char* format, const char* a, const char* b);
[[noreturn]] void ThrowClassFormatErrorFmt1(const char* format, const char* a);
[[noreturn]] void ThrowClassFormatErrorFmt2(const char* format, const char* a, const char* b);
// VerifyError with a code's text whose "%s" names a constant-pool index (296 to 299).
[[noreturn]] void ThrowVerifyErrorAtIndex(uint16_t code, uint32_t index);

#endif  // OO_VERIFY_ERRORS_H
