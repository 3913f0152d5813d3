// Reflection objects for VM records, descriptor classes, parameter matching and the value
// conversions of the reflection natives.
#include "Native/Reflect/ooReflectSupport.h"

#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Classes/ooClassNativeSupport.h"

namespace ooReflectSupport {

namespace {

// Returns a reference into the object, so the same helper serves reads and assignments. The row
// names a field of a well-known Java class, and the object must be an instance of that class.
int32_t& IntField(ooTransitionVector* row, ooObject* object) {
    return *static_cast<int32_t*>(WellKnownField(row, object));
}

// References go through ooObject_StoreObject, which is told the holding object, and not through a
// plain assignment as the int fields do.
void StoreField(ooTransitionVector* row, ooObject* object, ooObject* value) {
    ooObject_StoreObject(object, static_cast<ooObject**>(WellKnownField(row, object)), value);
}

// The loader that names the classes in a member's descriptor: the declaring class's.
ooClass* TypeClass(ooClass* holder, const char* descriptor, uint32_t length) {
    return ClassOfDescriptor(holder, holder->fClassLoader, descriptor, length);
}

// A Class array of the parameter types of a method descriptor.
ooArray* ParameterTypes(ooMethod* method) {
    // The + 1 steps over the opening parenthesis. The array needs its length when it is created,
    // so the descriptor is walked twice: "(I[JLjava/lang/String;)V" counts 3, then the second walk
    // fills entries 0 to 2. Both loops also stop at the end of the text if the closing parenthesis
    // is absent.
    const char* text = ooClassNativeSupport::TextOf(method->fSignature) + 1;
    int32_t count = 0;
    for (const char* p = text; *p != ')' && *p != 0; p += DescriptorLength(p)) ++count;
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The array stays in the frame's slot while the loop below loads classes, and it is read back
    // from there for each store.
    slots[0] = ooArrayOf_New(WellKnownClass(ooWK_java_lang_Class), count);
    int32_t i = 0;
    for (const char* p = text; *p != ')' && *p != 0; p += DescriptorLength(p), ++i) {
        ooClass* type = TypeClass(method->fClass, p, DescriptorLength(p));
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), i, reinterpret_cast<ooObject*>(type));
    }
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}

// A Class array of the classes the method declares it throws.
ooArray* ExceptionTypes(ooMethod* method) {
    ooClass* cls = method->fClass;
    // The declared exceptions hang off the class in a list with one node per method. A method
    // without a node gets an empty array, not null, and node is then never dereferenced because
    // count is 0.
    const ThrowsList* node = cls->fThrows;
    while (node != nullptr && node->fMethod != method) node = node->fNext;
    int32_t count = node != nullptr ? node->fCount : 0;
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooArrayOf_New(WellKnownClass(ooWK_java_lang_Class), count);
    for (int32_t i = 0; i < count; ++i) {
        ooClass* type = cls->fNameSpace->LoadClass(ooClassNativeSupport::TextOf(node->fClassNames[i]),
                                                   cls->fClassLoader, false, true, false, false, false);
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), i, reinterpret_cast<ooObject*>(type));
    }
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}

// The method's index in its class's method array.
int32_t IndexOf(ooMethod* method) { return static_cast<int32_t>(method - method->fClass->fMethods); }

// The class of the descriptor, or null when loading it throws.
ooClass* LoadQuietly(ooClass* holder, ooObject* loader, const char* descriptor, uint32_t length) {
    ooCatchHandler record;
    ooClass* volatile loaded = nullptr;
    if (OO_TRY(record)) loaded = ClassOfDescriptor(holder, loader, descriptor, length);
    // The try frame is popped on both paths, after a normal return and after a throw; fType then
    // tells which one it was.
    PopInterpreterTryFrame(&record);
    return record.fType == nullptr ? loaded : nullptr;
}

}  // namespace

// The Java int field holds a 32-bit address, written by NewReflectField. A field still at zero
// comes back as null; the object itself must be checked for null before the call, as
// ooObject_Invoke does for its Method object.
ooField* FieldOf(ooObject* field) {
    return reinterpret_cast<ooField*>(IntField(ooWK_java_lang_reflect_Field_nativeref, field));
}

ooMethod* MethodOf(ooObject* method) {
    return reinterpret_cast<ooMethod*>(IntField(ooWK_java_lang_reflect_Method_nativeref, method));
}

ooMethod* ConstructorOf(ooObject* constructor) {
    return reinterpret_cast<ooMethod*>(IntField(ooWK_java_lang_reflect_Constructor_nativeref, constructor));
}

bool FieldAccessible(ooObject* field) {
    return *static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_reflect_Field_accessible, field)) != 0;
}

// The length of the first descriptor in the text, brackets included: "[[I" gives 3 and
// "Ljava/lang/String;" gives 18. At the end of the text the terminator is not counted, so a walk
// that adds this length stops on it and does not run past.
uint32_t DescriptorLength(const char* text) {
    uint32_t n = 0;
    while (text[n] == '[') ++n;
    if (text[n] == 'L') {
        while (text[n] != ';' && text[n] != 0) ++n;
    }
    return text[n] != 0 ? n + 1 : n;
}

// The holder supplies only the name space; the loader is separate because MatchParameterTypes asks
// through another class's loader. A descriptor usually sits in the middle of a longer signature,
// so it is copied to get a terminator of its own. Texts up to 255 characters fit the stack buffer.
ooClass* ClassOfDescriptor(ooClass* holder, ooObject* loader, const char* descriptor, uint32_t length) {
    char small[256];
    char* text = small;
    if (length >= sizeof small) text = new char[length + 1];
    std::memcpy(text, descriptor, length);
    text[length] = 0;
    ooClass* cls;
    if (text[0] == 'L') {
        // This overwrites the last character, so length must cover the semicolon: for
        // "Ljava/lang/String;" index 17 is cleared and text + 1 reads "java/lang/String". An array
        // class, by contrast, is loaded under its whole descriptor.
        text[length - 1] = 0;  // the internal name without 'L' and ';'
        cls = holder->fNameSpace->LoadClass(text + 1, loader, false, true, false, false, false);
    } else if (text[0] == '[') {
        cls = holder->fNameSpace->LoadClass(text, loader, false, true, false, false, false);
    } else if (text[0] == 'V') {
        cls = SystemNameSpace()->GetPrimitiveClass("void");
    } else {
        cls = SystemNameSpace()->ClassForSignature(text, nullptr, false);
    }
    if (text != small) delete[] text;
    return cls;
}

// Compares class by class and stops at the first difference. A null array counts as no parameters
// and so matches only "()".
bool MatchParameterTypes(ooClass* holder, ooArray* types, ooString* descriptor) {
    int32_t count = types != nullptr ? types->fLength : 0;
    const char* p = ooClassNativeSupport::TextOf(descriptor) + 1;
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = types;
    slots[1] = reinterpret_cast<ooObject*>(holder);
    bool match = true;
    for (int32_t i = 0; i < count && match; ++i) {
        ooClass* given = reinterpret_cast<ooClass*>(reinterpret_cast<ooArray*>(slots[0])->fObject[i]);
        // This test comes before the one for the end of the descriptor, so a null in a surplus
        // position still throws. A null after the first mismatch is never reached.
        if (given == nullptr) {
            UnlinkGCFrame(&frame);
            ooClassNativeSupport::ThrowNullPointer();
        }
        if (*p == ')' || *p == 0) {
            match = false;
            break;
        }
        uint32_t length = DescriptorLength(p);
        // A reference type is named through the given class's own loader (its element
        // class's for an array); a name that loader cannot load names some other class.
        ooClass* element = given;
        if (given->IsArrayClass()) element = static_cast<ooArrayClass*>(given)->fComponentClass;
        // Classes are compared by identity, so a class of the same name from a different loader
        // does not match. A failed load yields null, which cannot equal the non-null given class.
        if (LoadQuietly(reinterpret_cast<ooClass*>(slots[1]), element->fClassLoader, p, length) != given)
            match = false;
        p += length;
    }
    UnlinkGCFrame(&frame);
    // All given types may match while parameters are left over: {int} against "(IJ)V" leaves p on
    // 'J' and fails. The opposite case, {int, long} against "(I)V", has already failed inside the
    // loop.
    return match && *p == ')';
}

// Letters without a value, such as 'V', give kValueNone, which Widen refuses as a target.
uint8_t TagOfLetter(char letter) {
    switch (letter) {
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

// Java's widening conversions, decided by the tags alone and never by the number. The range tests
// rely on the numeric order of the kValue tags, so reordering those changes what is allowed. On
// false, out is left untouched.
bool Widen(ooValue value, uint8_t target, ooValue* out) {
    uint8_t source = value.fTag;
    bool allowed;
    switch (target) {
        case kValueBoolean: allowed = source == kValueBoolean; break;
        case kValueByte: allowed = source == kValueByte; break;
        case kValueChar: allowed = source == kValueChar; break;
        // Char is left out because its upper half does not fit a short; for the same reason a
        // byte, which can be negative, is refused for char above.
        case kValueShort: allowed = source == kValueByte || source == kValueShort; break;
        case kValueInt: allowed = source >= kValueByte && source <= kValueInt; break;
        case kValueLong: allowed = source >= kValueByte && source <= kValueLong; break;
        case kValueFloat: allowed = source >= kValueByte && source <= kValueFloat; break;
        case kValueDouble: allowed = source >= kValueByte && source <= kValueDouble; break;
        default: allowed = false; break;
    }
    if (!allowed) return false;
    if (target == kValueFloat || target == kValueDouble) {
        // Selects which form of the source holds the number: float and double sources are kept as
        // a double, the others as a 64-bit integer.
        bool floating = source >= kValueFloat;
        double d;
        // For example, 2^60 + 2^36 + 1 lies just above the midpoint of two floats and rounds up to
        // 2^60 + 2^37. A double would first lose the 1, leaving an exact tie that rounds down to
        // 2^60.
        if (target == kValueFloat)  // a long rounds to float precision once, not via double
            d = floating ? static_cast<float>(ooValueMD_GetDouble(&value.fValue))
                         : static_cast<float>(ooValueMD_GetLong(&value.fValue));
        else
            d = floating ? ooValueMD_GetDouble(&value.fValue) : static_cast<double>(ooValueMD_GetLong(&value.fValue));
        *out = ooValue_OfDouble(target, d);
    } else {
        *out = ooValue_OfLong(target, ooValueMD_GetLong(&value.fValue));
    }
    return true;
}

// For a primitive letter the object is unboxed, then widened: an Integer 5 becomes a long 5 for
// 'J', but is refused for 'S' although 5 would fit. For a reference, a null referenceClass means
// that no type check is made.
ooValue Convert(ooObject* object, char letter, ooClass* referenceClass) {
    uint8_t tag = TagOfLetter(letter);
    if (tag == kValueObject) {
        if (object != nullptr && referenceClass != nullptr && !ooObject_instanceof(object, referenceClass))
            ThrowIllegalArgument();
        // Creating the value from a zero long clears all eight bytes first, since the pointer
        // stored next fills only four of them.
        ooValue value = ooValue_OfLong(kValueObject, 0);
        value.fValue.fObject = object;
        return value;
    }
    ooValue boxed = ooValue_OfLong(kValueObject, 0);
    boxed.fValue.fObject = object;
    ooValue primitive = ooValue_Unwrap(boxed, 0);
    ooValue widened;
    if (!Widen(primitive, tag, &widened)) ThrowIllegalArgument();
    return widened;
}

// The letter alone decides how many bytes are read. For the narrow types these are the low bytes,
// which on a little-endian machine also hold the value of a 32-bit slot filled by WriteSlot: a
// byte -56 is stored as 0xFFFFFFC8 and read back from 0xC8.
ooValue ReadSlot(const void* address, char letter) {
    switch (letter) {
        case 'Z': return ooValue_OfLong(kValueBoolean, *static_cast<const uint8_t*>(address) != 0 ? 1 : 0);
        case 'B': return ooValue_OfLong(kValueByte, *static_cast<const int8_t*>(address));
        case 'C': return ooValue_OfLong(kValueChar, *static_cast<const uint16_t*>(address));
        case 'S': return ooValue_OfLong(kValueShort, *static_cast<const int16_t*>(address));
        case 'I': return ooValue_OfLong(kValueInt, *static_cast<const int32_t*>(address));
        case 'J': {
            int64_t l;
            // Copied bytewise, so the slot need not be aligned to 8 bytes.
            std::memcpy(&l, address, 8);
            return ooValue_OfLong(kValueLong, l);
        }
        case 'F': return ooValue_OfDouble(kValueFloat, *static_cast<const float*>(address));
        case 'D': {
            double d;
            std::memcpy(&d, address, 8);
            return ooValue_OfDouble(kValueDouble, d);
        }
        default: {
            ooValue value = ooValue_OfLong(kValueObject, 0);
            value.fValue.fObject = *static_cast<ooObject* const*>(address);
            return value;
        }
    }
}

// The value's tag is not looked at, so the caller must have converted the value to the letter's
// type first. Boolean, byte, char and short write four bytes; an address inside a packed byte or
// short array would have its neighbours overwritten.
void WriteSlot(ooObject* holder, void* address, char letter, ooValue value) {
    switch (letter) {
        // Fields narrower than int occupy a 32-bit slot that the interpreter reads whole,
        // so they are stored widened: boolean and char zero-extended, byte and short
        // sign-extended.
        case 'Z': *static_cast<int32_t*>(address) = value.fValue.fLong != 0 ? 1 : 0; break;
        case 'B': *static_cast<int32_t*>(address) = static_cast<int8_t>(value.fValue.fLong); break;
        case 'C': *static_cast<int32_t*>(address) = static_cast<uint16_t>(value.fValue.fLong); break;
        case 'S': *static_cast<int32_t*>(address) = static_cast<int16_t>(value.fValue.fLong); break;
        case 'I': *static_cast<int32_t*>(address) = static_cast<int32_t>(value.fValue.fLong); break;
        case 'J': std::memcpy(address, &value.fValue.fLong, 8); break;
        // A float travels as a double inside ooValue. Widen has already rounded it to float
        // precision, so narrowing it here loses nothing.
        case 'F': *static_cast<float*>(address) = static_cast<float>(value.fValue.fDouble); break;
        case 'D': std::memcpy(address, &value.fValue.fDouble, 8); break;
        // A reference inside an object is stored through ooObject_StoreObject with its holder; a
        // null holder means there is no such object to name, and the pointer is written directly.
        default:
            if (holder != nullptr)
                ooObject_StoreObject(holder, static_cast<ooObject**>(address), value.fValue.fObject);
            else
                *static_cast<ooObject**>(address) = value.fValue.fObject;
            break;
    }
}

// Callers depend on this not returning: Convert would otherwise hand back a value that Widen never
// set.
void ThrowIllegalArgument() {
    ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
}

}  // namespace ooReflectSupport

using namespace ooReflectSupport;

// Builds the Java Field object for a VM record. The field's type is resolved before the object is
// allocated, so a type that fails to load throws before a half-filled Field exists, and slot 1
// holds the class across the allocation.
ooObject* ooField::NewReflectField(ooField* field) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    const char* descriptor = ooClassNativeSupport::TextOf(field->fSignature);
    slots[1] = reinterpret_cast<ooObject*>(
        ClassOfDescriptor(field->fClass, field->fClass->fClassLoader, descriptor, DescriptorLength(descriptor)));
    slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_reflect_Field), 0);
    ooObject* object = slots[0];
    StoreField(ooWK_java_lang_reflect_Field_declaringClass, object, reinterpret_cast<ooObject*>(field->fClass));
    IntField(ooWK_java_lang_reflect_Field_modifiers, object) = field->fModifiers;
    StoreField(ooWK_java_lang_reflect_Field_type, object, slots[1]);
    StoreField(ooWK_java_lang_reflect_Field_name, object, ooClassNativeSupport::ForJava(field->fName));
    // This address is what FieldOf later turns back into the record, so the object is usable only
    // while the record stays at the same place.
    IntField(ooWK_java_lang_reflect_Field_nativeref, object) = reinterpret_cast<int32_t>(field);
    IntField(ooWK_java_lang_reflect_Field_nativeoffset, object) = static_cast<int32_t>(field - field->fClass->fFields);
    return ooGCFrame_Pop(&frame, slots[0]);
}

// Makes a Constructor or a Method object, depending on the flags. Slot 0 is the new object, 1 the
// parameter types, 2 the exception types and 3 the return type; the steps that load classes come
// before the object is allocated.
ooObject* ooMethod::NewReflectObject(ooMethod* method) {
    // Both bits are tested together: a static record that carries the constructor flag is
    // reflected as a Method.
    bool constructor = (method->fFlags & (ooCONSTRUCTOR | ooSTATIC)) == ooCONSTRUCTOR;
    ooGCFrame frame;
    ooObject* slots[4];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = ParameterTypes(method);
    slots[2] = ExceptionTypes(method);
    if (constructor) {
        slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_reflect_Constructor), 0);
        ooObject* object = slots[0];
        StoreField(ooWK_java_lang_reflect_Constructor_declaringClass, object,
                   reinterpret_cast<ooObject*>(method->fClass));
        IntField(ooWK_java_lang_reflect_Constructor_modifiers, object) = method->fModifiers;
        StoreField(ooWK_java_lang_reflect_Constructor_parameterTypes, object, slots[1]);
        StoreField(ooWK_java_lang_reflect_Constructor_exceptionTypes, object, slots[2]);
        IntField(ooWK_java_lang_reflect_Constructor_nativeref, object) = reinterpret_cast<int32_t>(method);
        IntField(ooWK_java_lang_reflect_Constructor_nativeoffset, object) = IndexOf(method);
        return ooGCFrame_Pop(&frame, slots[0]);
    }
    // The return type follows the closing parenthesis: "(IJ)V" leaves "V", which becomes the class
    // of void. The signature must contain that parenthesis, as the result of strchr is used
    // without a test.
    const char* returnType = std::strchr(ooClassNativeSupport::TextOf(method->fSignature), ')') + 1;
    slots[3] = reinterpret_cast<ooObject*>(TypeClass(method->fClass, returnType, DescriptorLength(returnType)));
    slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_reflect_Method), 0);
    ooObject* object = slots[0];
    StoreField(ooWK_java_lang_reflect_Method_declaringClass, object, reinterpret_cast<ooObject*>(method->fClass));
    IntField(ooWK_java_lang_reflect_Method_modifiers, object) = method->fModifiers;
    StoreField(ooWK_java_lang_reflect_Method_returnType, object, slots[3]);
    StoreField(ooWK_java_lang_reflect_Method_name, object, ooClassNativeSupport::ForJava(method->fName));
    StoreField(ooWK_java_lang_reflect_Method_parameterTypes, object, slots[1]);
    StoreField(ooWK_java_lang_reflect_Method_exceptionTypes, object, slots[2]);
    IntField(ooWK_java_lang_reflect_Method_nativeref, object) = reinterpret_cast<int32_t>(method);
    IntField(ooWK_java_lang_reflect_Method_nativeoffset, object) = IndexOf(method);
    return ooGCFrame_Pop(&frame, slots[0]);
}
