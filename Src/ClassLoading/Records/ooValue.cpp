/*
 * Boxes tagged primitive values into Java wrapper objects and unboxes them again, and gives
 * C-callable access to the raw eight-byte payload. Both directions go through one replaceable
 * table of callbacks, which finds the wrapper class, runs its constructor and locates its value
 * field. Boxing converts the payload to the constructor's argument type before the call. Unboxing
 * compares the object's class with each loaded wrapper class, then reads the field at that type's
 * width.
 */
#include "ClassLoading/Records/ooValue.h"

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "varne_ieee754.h"

// The execution engine's entries over its well-known table (Execution/Calls/ooWrapperServices.cpp).
extern const ooWrapperServices kEngineWrapperServices;

namespace {
ooWrapperServices sWrapperServices = kEngineWrapperServices;

// Indexed by value tag.
const char* const kWrapperNames[] = {
    nullptr,          "java/lang/Boolean", "java/lang/Byte",    nullptr,
    "java/lang/Character", "java/lang/Short", "java/lang/Integer", "java/lang/Long",
    "java/lang/Float", "java/lang/Double",
};

// Accepts tags 1, 2 and 4 to 9. Tag 3 is a gap in the numbering and has a null entry in
// kWrapperNames, so a tag that passes here indexes a real name.
bool IsPrimitiveTag(uint8_t tag) {
    return tag == kValueBoolean || (tag >= kValueByte && tag <= kValueDouble && tag != 3);
}

// The payload converted to the type of the wrapper's constructor argument.
ooValueMD ConstructorArgument(const ooValue& value) {
    ooValueMD argument;
    argument.fLong = 0;
    int64_t integer = value.fValue.fLong;
    switch (static_cast<ooValueTag>(value.fTag)) {
        // Only the low 32 bits decide: 256 gives 1, while 0x100000000 gives 0.
        case kValueBoolean: argument.fLong = (integer & 0xFFFFFFFF) != 0; break;
        // The narrowing cast drops the high bits and the assignment widens again, so 0x1FF becomes
        // -1 here, whereas the char case keeps it as 511.
        case kValueByte: argument.fLong = static_cast<int8_t>(integer); break;
        case kValueChar: argument.fLong = static_cast<uint16_t>(integer); break;
        case kValueShort: argument.fLong = static_cast<int16_t>(integer); break;
        case kValueInt: argument.fLong = static_cast<int32_t>(integer); break;
        case kValueLong: argument.fLong = integer; break;
        case kValueFloat: {
            // A float travels as a double in the payload, so it is narrowed first and its four
            // bytes go in the low word. The high word keeps the zero set above.
            float f = VarneIEEE754_truncdfsf2(value.fValue.fDouble);
            std::memcpy(&argument.fWords[0], &f, 4);
            break;
        }
        case kValueDouble: argument.fDouble = value.fValue.fDouble; break;
        case kValueNone:
        case kValueObject: break;
    }
    return argument;
}



// The primitive value held by a wrapper of the tag.
ooValue ReadWrapper(ooValueTag tag, ooObject* wrapper) {
    const void* field = sWrapperServices.fValueField(tag, wrapper);
    switch (tag) {
        case kValueBoolean: return ooValue_OfLong(tag, *static_cast<const uint8_t*>(field) != 0);
        case kValueByte: return ooValue_OfLong(tag, *static_cast<const int8_t*>(field));
        case kValueChar: return ooValue_OfLong(tag, *static_cast<const uint16_t*>(field));
        case kValueShort: return ooValue_OfLong(tag, *static_cast<const int16_t*>(field));
        case kValueInt: return ooValue_OfLong(tag, *static_cast<const int32_t*>(field));
        case kValueLong: {
            int64_t v;
            std::memcpy(&v, field, 8);
            return ooValue_OfLong(tag, v);
        }
        case kValueFloat: {
            float f;
            std::memcpy(&f, field, 4);
            return ooValue_OfDouble(tag, VarneIEEE754_extendsfdf2(f));
        }
        case kValueDouble: {
            double d;
            std::memcpy(&d, field, 8);
            return ooValue_OfDouble(tag, d);
        }
        case kValueNone:
        case kValueObject: break;
    }
    // Not reached from ooValue_Unwrap, because kWrapperTags holds just the eight primitive tags.
    return ooValue_OfLong(kValueNone, 0);
}

const ooValueTag kWrapperTags[] = {kValueBoolean, kValueByte, kValueChar, kValueShort,
                                   kValueInt,     kValueLong, kValueFloat, kValueDouble};
}  // namespace

const ooWrapperServices& ooWrapper_Services() { return sWrapperServices; }

// The old set is copied out before the overwrite, so a caller can restore it later by installing
// the returned value. References obtained from ooWrapper_Services refer to the same variable and
// see the new set.
ooWrapperServices ooWrapper_Install(const ooWrapperServices& services) {
    ooWrapperServices previous = sWrapperServices;
    sWrapperServices = services;
    return previous;
}

extern "C" int64_t ooValueMD_GetLong(const ooValueMD* payload) { return payload->fLong; }

extern "C" double ooValueMD_GetDouble(const ooValueMD* payload) { return payload->fDouble; }

extern "C" int64_t ooValueMD_SetLong(ooValueMD* payload, uint32_t low, uint32_t high) {
    payload->fWords[0] = low;
    payload->fWords[1] = high;
    return payload->fLong;
}

extern "C" int64_t ooValueMD_SetDouble(ooValueMD* payload, double value) {
    payload->fDouble = value;
    return payload->fLong;
}

extern "C" ooObject* ooValue_Wrap(ooValue value) {
    // A reference is already an object, so it comes back as it is, null included, with no
    // allocation.
    if (value.fTag == kValueObject) return value.fValue.fObject;
    if (!IsPrimitiveTag(value.fTag)) return nullptr;
    ooValueTag tag = static_cast<ooValueTag>(value.fTag);
    ooClass* wrapperClass = sWrapperServices.fWrapperClass(tag);
    if (wrapperClass == nullptr)
        ThrowVMException(NewNoClassDefFoundError(kWrapperNames[tag]), "java/lang/NoClassDefFoundError");
    ooGCFrame frame;
    ooObject* slot[1];
    // The slot is registered before the allocation, so the new wrapper is held in the frame while
    // its constructor runs. The result is read back from the slot afterwards, not from a separate
    // local copy.
    ooGCFrame_PushAndClear(&frame, slot, sizeof slot);
    slot[0] = ooObject_New(wrapperClass, 0);
    sWrapperServices.fConstruct(tag, slot[0], ConstructorArgument(value));
    return ooGCFrame_Pop(&frame, slot[0]);
}

extern "C" ooValue ooValue_Unwrap(ooValue value, int lenient) {
    // Primitive tags and null references both end up as null here, which skips the class search
    // and leaves the outcome to lenient.
    ooObject* object = value.fTag == kValueObject ? value.fValue.fObject : nullptr;
    if (object != nullptr) {
        ooClass* cls = object->Class();
        for (ooValueTag tag : kWrapperTags) {
            ooClass* wrapperClass = sWrapperServices.fWrapperClass(tag);
            // The match is on the exact class. The null test passes over wrapper classes that are
            // not loaded yet.
            if (wrapperClass != nullptr && cls == wrapperClass) return ReadWrapper(tag, object);
        }
    }
    if (!lenient)
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    return value;
}
