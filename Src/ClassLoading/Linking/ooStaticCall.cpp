/*
 * Runs a static Java method from C and turns the raw result words into a tagged value. The lookup
 * yields the method, the call fills a link frame on the C stack, and the signature's return type
 * decides how the frame's words are read. Narrow types come back widened.
 */
#include "ClassLoading/Linking/ooStaticCall.h"

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooString.h"

namespace {
uint8_t ResultTag(ooString* signature) {
    const char* text = reinterpret_cast<const char*>(signature->fUTFText);
    while (*text != '\0' && *text != ')') ++text;
    switch (*text == ')' ? text[1] : 'V') {
        case 'Z': return kValueBoolean;
        case 'B': return kValueByte;
        case 'C': return kValueChar;
        case 'S': return kValueShort;
        case 'I': return kValueInt;
        case 'J': return kValueLong;
        case 'F': return kValueFloat;
        case 'D': return kValueDouble;
        case 'L':
        case '[': return kValueObject;
        default: return kValueNone;
    }
}

// The call glue leaves one word, or two for long and double, in its frame's result.
ooValue ResultOf(const ooILinkFrame& frame, uint8_t tag) {
    ooValue value;
    value.fValue.fWords[0] = frame.fResult[0];
    value.fValue.fWords[1] = frame.fResult[1];
    value.fTag = tag;
    switch (tag) {
        // The word's bits are reinterpreted as a float, then widened; the double replaces both
        // words copied above.
        case kValueFloat: {
            float f;
            __builtin_memcpy(&f, &frame.fResult[0], sizeof f);
            value.fValue.fDouble = f;
            break;
        }
        case kValueBoolean:
        // Zero-extended: a char keeps its low 16 bits, so 0xFFFF0041 becomes 0x41, and a boolean
        // keeps bit 0.
        case kValueChar: value.fValue.fLong = frame.fResult[0] & (tag == kValueChar ? 0xFFFFu : 1u); break;
        // Sign-extended, so a byte result of 0xFF becomes -1.
        case kValueByte: value.fValue.fLong = static_cast<int8_t>(frame.fResult[0]); break;
        case kValueShort: value.fValue.fLong = static_cast<int16_t>(frame.fResult[0]); break;
        case kValueInt: value.fValue.fLong = static_cast<int32_t>(frame.fResult[0]); break;
        // A reference takes one word, so the second is cleared.
        case kValueObject: value.fValue.fWords[1] = 0; break;
        default: break;
    }
    return value;
}
}  // namespace

ooValue ooClass_CallStaticInterned(ooClass* cls, ooString* name, ooString* signature, void* args) {
    ooMethod* method = ooClass::FindMethod(cls, name, signature, true, true);
    // Zeroed first, so result words the call leaves unwritten read as 0.
    ooILinkFrame frame = {};
    CallThroughTransitionVector(reinterpret_cast<ooTransitionVector*>(-1), method, nullptr, args, nullptr, nullptr,
                                nullptr, &frame);
    return ResultOf(frame, ResultTag(signature));
}
