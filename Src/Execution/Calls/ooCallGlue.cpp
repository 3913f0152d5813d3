/*
 * Runs a Java method for C callers and hands the result back as a tagged value. InvokeMethodVA
 * lays the C arguments out as 32-bit words by walking the signature, InvokeMethodWords supplies a
 * zeroed link frame, and CallThroughTransitionVector picks the method, checks the stack, fills the
 * frame and links it into the thread before native or interpreted code runs. The result travels
 * back in the frame's two result words, which InvokeMethodWords decodes by the return character.
 * The frame must outlive the call, since the thread's queue points at it meanwhile.
 */
#include "Execution/Calls/ooCallGlue.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooInterpreter.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Interpreter/ooNativeCall.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// A null string gives empty text, so the error messages can be formatted even for a method without
// a class.
const char* TextOf(ooString* s) {
    if (s == nullptr) return "";
    if (s->fUTFText == nullptr) ooString::EnsureUTF8(s);
    return reinterpret_cast<const char*>(s->fUTFText);
}

// The signature's parameters (after '(') and its return character (after ')').
const char* Parameters(ooMethod* method) {
    const char* text = TextOf(method->fSignature);
    return *text == '(' ? text + 1 : text;
}
char ReturnCharacter(ooMethod* method) {
    const char* close = std::strchr(TextOf(method->fSignature), ')');
    // A signature without a closing parenthesis counts as returning nothing.
    return close ? close[1] : 'V';
}

// Steps over one parameter type; returns its first character's kind.
const char* SkipType(const char* type) {
    while (*type == '[') ++type;
    // For "[[Ljava/lang/String;I" the brackets go first, then the scan stops at the semicolon and
    // the result points at "I". An array of long, "[J", is passed over as one type, so callers
    // that look at the first character count it as one word, not two. At the end of the text the
    // pointer stays on the NUL, which ends the callers' loops.
    if (*type == 'L') {
        while (*type != 0 && *type != ';') ++type;
    }
    return *type ? type + 1 : type;
}

uint8_t ResultTypeOf(char returnCharacter) {
    switch (returnCharacter) {
        case 'V': return kResultNone;
        case 'F': return kResultFloat;
        case 'D': return kResultDouble;
        case 'J': return kResultLong;
        case 'L':
        case '[': return kResultReference;
        // Boolean, byte, char, short and int all come back in one integer word; InvokeMethodWords
        // narrows it later.
        default: return kResultInt;
    }
}

// The format must take exactly three strings, in the order class, method name, signature.
void ShapeError(const char* format, ooMethod* method) {
    std::fprintf(stderr, "ORVO ERROR: ");
    std::fprintf(stderr, format, TextOf(method->fClass ? method->fClass->fName : nullptr), TextOf(method->fName),
                 TextOf(method->fSignature));
    std::fflush(stderr);
}

// A method of the wrong kind for the vector: after the message the caller gets
// IncompatibleClassChangeError, never a result of 0 as if the method had run.
[[noreturn]] void WrongKind(const char* format, ooMethod* method) {
    ShapeError(format, method);
    // A longer text is cut to 255 characters and still ends in a NUL.
    char detail[256];
    std::snprintf(detail, sizeof detail, "%s.%s%s", TextOf(method->fClass ? method->fClass->fName : nullptr),
                  TextOf(method->fName), TextOf(method->fSignature));
    ThrowVMException(NewIncompatibleClassChangeError(detail), "java/lang/IncompatibleClassChangeError");
}

[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

bool IsStatic(ooMethod* method) { return (method->fFlags & ooSTATIC) != 0; }

// The method a vector call runs, after the checks of its kind. A method of the wrong kind
// prints its message and throws.
ooMethod* MethodForVector(ooTransitionVector* vector, ooMethod* method, ooObject* receiver,
                          ooNativeCallFrame* frame) {
    switch (vector->Kind()) {
        case ooTV_CONSTRUCTOR:
        case ooTV_SPECIAL_METHOD:
            // The receiver is tested before the static flag, so a null one gives
            // NullPointerException even if the method is also of the wrong kind.
            if (receiver == nullptr) ThrowNullPointer();
            if (IsStatic(method)) {
                WrongKind("Attempted to call static method through non-static transition vector %s.%s%s\n", method);
            }
            return method;
        case ooTV_STATIC_METHOD:
            if (!IsStatic(method)) {
                WrongKind("Attempted to call non-static method through static transition vector %s.%s%s\n", method);
            }
            return method;
        case ooTV_VIRTUAL_METHOD:
            if (receiver == nullptr) ThrowNullPointer();
            if (IsStatic(method)) {
                WrongKind("Attempted to call static method through virtual transition vector %s.%s%s\n", method);
            }
            if (method->fOffset != 0) {
                method = static_cast<ooMethod*>(receiver->Class()->fMVTable[method->fOffset]);
                // The frame was filled with the declared method before this call, so it must be
                // corrected to name the method that really runs.
                frame->fMethod = method;
            }
            return method;
        default:
            // Interface vectors need member lookup's interface dispatch, which is not part
            // of this build; other kinds name no method.
            ThrowVMException(NewInternalError("CallThroughTransitionVector", __LINE__), "java/lang/InternalError");
    }
}

// The interpreter takes a long or double argument high word first; C gives it low first.
void SwapWideArguments(ooMethod* method, uint32_t* args) {
    // Word 0 of an instance method is the receiver, which the signature does not mention. For an
    // instance method (IJ)V the int is word 1 and the long is words 2 and 3, and only those two
    // change places.
    uint32_t word = IsStatic(method) ? 0 : 1;
    for (const char* type = Parameters(method); *type != 0 && *type != ')'; type = SkipType(type)) {
        if (*type == 'J' || *type == 'D') {
            // The swap is done in the caller's own array. Words that hold a long or double must
            // therefore be laid out afresh before they are used for another call.
            uint32_t low = args[word];
            args[word] = args[word + 1];
            args[word + 1] = low;
            word += 2;
        } else {
            word += 1;
        }
    }
}

void CallInterpreted(ooMethod* method, uint32_t* args, ooNativeCallFrame* frame) {
    // Only native methods take the other path, so a method that arrives here without bytecode has
    // no body to run.
    if (method->fByteCode == nullptr)
        ThrowVMException(NewAbstractMethodError(TextOf(method->fName)), "java/lang/AbstractMethodError");
    // The interpreter works on a frame of its own; its two result words are copied out because the
    // caller reads them from the native call frame.
    ooILinkFrame javaFrame;
    std::memset(&javaFrame, 0, sizeof javaFrame);
    SwapWideArguments(method, args);
    InterpreterLoop(method, args, &javaFrame);
    frame->fResult[0] = javaFrame.fResult[0];
    frame->fResult[1] = javaFrame.fResult[1];
}

}  // namespace

extern "C" void* CallThroughTransitionVector(ooTransitionVector* vector, void* methodWord, void* receiverWord,
                                             void* argsWord, void* nativePC, void* nativeSP, void* nativeFP,
                                             void* linkFrameWord) {
    ooThread* thread = ooThread_Current();
    ooMethod* method = static_cast<ooMethod*>(methodWord);
    ooObject* receiver = static_cast<ooObject*>(receiverWord);
    uint32_t* args = static_cast<uint32_t*>(argsWord);
    ooNativeCallFrame* frame = static_cast<ooNativeCallFrame*>(linkFrameWord);
    ooILinkFrame* link = reinterpret_cast<ooILinkFrame*>(frame);
    // Both a null vector and OO_NO_VECTOR leave the method as passed in; they differ only in the
    // flag the frame gets below.
    bool realVector = vector != nullptr && vector != OO_NO_VECTOR;
    if (realVector) {
        // Only a resolved vector names a method record.
        if (!vector->IsResolved() || vector->fMethod == nullptr)
            ThrowVMException(NewInternalError("CallThroughTransitionVector", __LINE__), "java/lang/InternalError");
        method = static_cast<ooMethod*>(vector->fMethod);
    }

    // C that calls Java with too little stack left gets the error before anything is built;
    // the reserve below the limit holds the factory's work. An interpreted callee's locals
    // and operand stack (up to 64K words each) must fit above the limit too.
    uint32_t need = 0;
    // Ten locals and six stack words need 4 * 16 + 1024 = 1088 bytes. Two counts of 65535 give
    // 525304, which is far from overflowing 32 bits.
    if (method != nullptr && method->fByteCode != nullptr)
        need = 4u * (uint32_t(method->fByteCode->LocalSize()) + method->fByteCode->StackSize()) + 1024u;
    // The addresses are widened to 64 bits before the subtraction, so a large need cannot wrap
    // round and pass the test.
    if (static_cast<int64_t>(static_cast<int32_t>(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)))) -
            int64_t(need) <
        static_cast<int64_t>(static_cast<int32_t>(thread->fOutOfStackLimit)))
        ThrowVMException(NewStackOverflowError(), "java/lang/StackOverflowError");

    frame->fType = kLinkFrameNativeCall;
    frame->fResultType = kResultNone;
    frame->fResult[0] = frame->fResult[1] = 0;
    frame->fSyncObject = nullptr;
    frame->fMethod = method;
    link->fPC = reinterpret_cast<uint8_t*>(args);
    frame->fNPC = reinterpret_cast<uint32_t>(nativePC);
    frame->fNSP = reinterpret_cast<uint32_t>(nativeSP);
    frame->fNFP = reinterpret_cast<uint32_t>(nativeFP);
    // The old head of the queue is saved here, but the frame is linked only further down, once it
    // is complete.
    frame->fPrevious = thread->fLinkFrameQueue;
    if (realVector) {
        // Must come before the frame is linked: a failed check throws from here, and the thread's
        // queue is then still as the caller left it.
        method = MethodForVector(vector, method, receiver, frame);
        frame->fFlags = vector->fSubKind != 0 ? uint16_t(vector->fSubKind) : uint16_t(kNativeCallThroughVector);
    } else {
        frame->fFlags = vector == nullptr ? kNativeCallDirect : kNativeCallThroughVector;
    }

    // Remembers whether this call did the entering, so that a nested call on a thread already
    // inside does not leave on behalf of its caller.
    bool enteredMC = false;
    if (thread->fMCCounter <= 0) {
        if (!thread->fMCEnabled) {
            std::fprintf(stderr, "ORVO ERROR: Thread MC counter must be positive (mc=%d)\n", thread->fMCCounter);
            // The method has not run and the frame was never linked, so there is nothing to undo.
            return frame->fPrevious;
        }
        ooJThread::EnterMC(thread);
        enteredMC = true;
    }
    thread->fLinkFrameQueue = link;
    // A method without an invoker, or one that still points at PrepareMethodEntry, has not been
    // prepared. Native methods skip this step.
    if (!(method->fFlags & ooNATIVE) &&
        (method->fInvoker == nullptr || method->fInvoker == reinterpret_cast<void*>(PrepareMethodEntry)))
        PrepareMethod(method);
    // Taken after the vector's dispatch, so it describes the method that is about to run.
    frame->fResultType = ResultTypeOf(ReturnCharacter(method));

    if (method->fFlags & ooNATIVE) CallNativeFromC(thread, method, args, link);
    else CallInterpreted(method, args, frame);

    // The callee must unlink every frame it added. A mismatch is only reported, and the next line
    // puts the queue back to the saved head in either case.
    if (thread->fLinkFrameQueue != link) ShapeError("Method %s.%s%s left wrong linkframe on stack!\n", method);
    thread->fLinkFrameQueue = frame->fPrevious;
    if (enteredMC) ooJThread::LeaveMC(thread);
    return frame->fPrevious;
}

ooValue InvokeMethodVA(ooMethod* method, ooObject* receiver, va_list arguments) {
    ooClass* cls = method->fClass;
    // Linking comes before the arguments are read, so an exception from the class's initialisation
    // leaves the list untouched.
    if (!(cls->fInternal & ooINITIALIZED)) ooClass::Link(cls, true, true);
    bool instance = !IsStatic(method);
    if (instance) {
        if (receiver == nullptr) ThrowNullPointer();
        ooClass* actual = receiver->Class();
        // The exact class is accepted without the assignability test, which is needed only for a
        // receiver of another class.
        if (actual != cls && !ooClass::IsAssignableFrom(cls, actual))
            ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    }
    // The loop tests n < 256 before each parameter, so a long that starts at word 255 still fills
    // words 255 and 256. The two spare words keep that write inside the array.
    uint32_t words[256 + 2] __attribute__((aligned(16)));
    uint32_t n = 0;
    if (instance) words[n++] = reinterpret_cast<uint32_t>(receiver);
    for (const char* type = Parameters(method); *type != 0 && *type != ')' && n < 256; type = SkipType(type)) {
        switch (*type) {
            // C passes small integers as int, so each is cut to its Java type and widened again by
            // that type's sign. A byte given as 200 becomes -56, stored as 0xFFFFFFC8, while a
            // char given as 0x12345 becomes 0x2345.
            case 'B': words[n++] = static_cast<uint32_t>(static_cast<int8_t>(va_arg(arguments, int))); break;
            case 'C': words[n++] = static_cast<uint16_t>(va_arg(arguments, int)); break;
            case 'S': words[n++] = static_cast<uint32_t>(static_cast<int16_t>(va_arg(arguments, int))); break;
            case 'Z': words[n++] = va_arg(arguments, int) != 0 ? 1 : 0; break;
            case 'F': {
                // A float reaches a variadic call as a double; it is narrowed first and then
                // copied bit for bit, since a cast to an integer would change the value.
                float f = static_cast<float>(va_arg(arguments, double));
                std::memcpy(&words[n++], &f, 4);
                break;
            }
            case 'J': {
                int64_t l = va_arg(arguments, int64_t);
                // The copy puts the low word first, the order InvokeMethodWords expects;
                // CallInterpreted reverses the pair where the interpreter needs it.
                std::memcpy(&words[n], &l, 8);
                n += 2;
                break;
            }
            case 'D': {
                double d = va_arg(arguments, double);
                std::memcpy(&words[n], &d, 8);
                n += 2;
                break;
            }
            case 'L':
            case '[': words[n++] = reinterpret_cast<uint32_t>(va_arg(arguments, void*)); break;
            default: words[n++] = static_cast<uint32_t>(va_arg(arguments, int)); break;
        }
    }
    return InvokeMethodWords(method, words);
}

ooValue InvokeMethodWords(ooMethod* method, uint32_t* words) {
    ooClass* cls = method->fClass;
    // Tested again because callers may come straight here with words already laid out.
    if (!(cls->fInternal & ooINITIALIZED)) ooClass::Link(cls, true, true);
    ooObject* receiver = IsStatic(method) ? nullptr : reinterpret_cast<ooObject*>(words[0]);
    // Room for the whole common record: the glue writes the argument address where the
    // interpreter's frames keep their bytecode pointer.
    ooILinkFrame frame;
    std::memset(&frame, 0, sizeof frame);
    // Without a vector, MethodForVector is not run, so the given method is called with no virtual
    // dispatch. An override must be chosen beforehand, as CallByName does.
    CallThroughTransitionVector(OO_NO_VECTOR, method, receiver, words, nullptr, nullptr, nullptr, &frame);
    int32_t word = static_cast<int32_t>(frame.fResult[0]);
    // Small results are cut to their type again, so a byte result whose word is 0xFF becomes -1
    // and any nonzero boolean becomes 1.
    switch (ReturnCharacter(method)) {
        case 'B': return ooValue_OfLong(kValueByte, static_cast<int8_t>(word));
        case 'C': return ooValue_OfLong(kValueChar, static_cast<uint16_t>(word));
        case 'S': return ooValue_OfLong(kValueShort, static_cast<int16_t>(word));
        case 'Z': return ooValue_OfLong(kValueBoolean, word != 0 ? 1 : 0);
        case 'I': return ooValue_OfLong(kValueInt, word);
        // The low word is first: words 5 and 1 make 1 * 4294967296 + 5 = 4294967301. The high word
        // is widened before the shift, which would otherwise lose it.
        case 'J': return ooValue_OfLong(kValueLong, static_cast<int64_t>(uint64_t(frame.fResult[1]) << 32 | frame.fResult[0]));
        case 'F': {
            float f;
            std::memcpy(&f, &frame.fResult[0], 4);
            return ooValue_OfDouble(kValueFloat, f);
        }
        case 'D': {
            double d;
            std::memcpy(&d, frame.fResult, 8);
            return ooValue_OfDouble(kValueDouble, d);
        }
        case 'L':
        case '[': {
            // The value is built with 0 to set the object tag, and the reference is then stored in
            // its own member.
            ooValue value = ooValue_OfLong(kValueObject, 0);
            value.fValue.fObject = reinterpret_cast<ooObject*>(frame.fResult[0]);
            return value;
        }
        default: return ooValue_OfLong(kValueNone, 0);
    }
}

ooValue CallMethodVarargs(ooMethod* method, ooObject* receiver, ...) {
    va_list arguments;
    va_start(arguments, receiver);
    ooValue value = InvokeMethodVA(method, receiver, arguments);
    va_end(arguments);
    return value;
}
