// The JNI field functions: Get/Set<Type>Field and their static forms. Instead of failing on
// a field whose declared type is not the call's type, they convert between the two;
// references are read and written only by the Object forms.
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooArithmeticHelpers.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// A field's value whatever its type: an integer, a floating value or a reference.
struct FieldValue {
    // Says which of the three values below is meaningful; the others stay zero or null.
    enum Kind { kInteger, kFloating, kReference } fKind;
    int64_t fInteger;
    double fFloating;
    ooObject* fReference;
};

// The first character of the signature is enough to choose a conversion: "I" gives 'I',
// "Ljava/lang/String;" gives 'L' and "[I" gives '['.
char Letter(ooField* field) { return field->fSignature->UTFChars()[0]; }

// Starts as an integer of 0, so the integer cases set only the number. memcpy is used because the
// slot is raw bytes, read without assuming alignment or breaking the aliasing rules.
FieldValue Read(ooField* field, uint8_t* place) {
    FieldValue v{FieldValue::kInteger, 0, 0.0, nullptr};
    switch (Letter(field)) {
        case 'J': std::memcpy(&v.fInteger, place, 8); break;
        case 'F': {
            float f;
            std::memcpy(&f, place, 4);
            v.fKind = FieldValue::kFloating;
            v.fFloating = f;
            break;
        }
        case 'D':
            std::memcpy(&v.fFloating, place, 8);
            v.fKind = FieldValue::kFloating;
            break;
        case 'L':
        case '[':
            v.fKind = FieldValue::kReference;
            // Copies four bytes, the size of a reference in a field, straight into the pointer.
            std::memcpy(&v.fReference, place, 4);
            break;
        // Types narrower than int fill a whole 32-bit word, as int does. Write stores them the
        // same way, and the two must agree on this width. The word is sign-extended to 64 bits, so
        // -1 stays -1.
        default: {
            int32_t word;
            std::memcpy(&word, place, 4);
            v.fInteger = word;
            break;
        }
    }
    return v;
}

// The integral value a getter of a narrow type starts from.
int64_t Integral(const FieldValue& v, bool narrow) {
    // Primitive getters see a reference field as 0; its address is never exposed as a number.
    if (v.fKind == FieldValue::kReference) return 0;
    // Narrow getters take a floating value through int and GetLong takes it through long, so
    // results can differ outside the int range: 3000000000.0 fits a long but not an int.
    if (v.fKind == FieldValue::kFloating) return narrow ? DoubleToInt(v.fFloating) : DoubleToLong(v.fFloating);
    return v.fInteger;
}

// Has no general definition, so a type without a specialization below fails at link time.
template <typename T>
T Get(const FieldValue& v);
// A primitive field reads as null. The reference returned here is not yet registered as a local
// one; GetInstance and GetStatic do that through NewLocal.
template <>
jobject Get<jobject>(const FieldValue& v) {
    return v.fKind == FieldValue::kReference ? AsRef(v.fReference) : nullptr;
}
// Keeps the low eight bits without reducing them to 0 or 1: a field holding 2 reads as 2, and one
// holding 256 reads as 0, which is false.
template <>
jboolean Get<jboolean>(const FieldValue& v) {
    return static_cast<jboolean>(static_cast<uint64_t>(Integral(v, true)) & 0xFF);
}
// The mask keeps the low byte and the cast gives it a sign: 200 comes back as -56.
template <>
jbyte Get<jbyte>(const FieldValue& v) {
    return static_cast<jbyte>(static_cast<uint64_t>(Integral(v, true)) & 0xFF);
}
// jchar is unsigned, so an int field of -1 reads as 65535.
template <>
jchar Get<jchar>(const FieldValue& v) {
    return static_cast<jchar>(static_cast<uint64_t>(Integral(v, true)) & 0xFFFF);
}
// The low 16 bits are taken as signed: 40000 comes back as -25536.
template <>
jshort Get<jshort>(const FieldValue& v) {
    return static_cast<jshort>(static_cast<uint64_t>(Integral(v, true)) & 0xFFFF);
}
// A long loses its upper half: 0x100000005 reads as 5.
template <>
jint Get<jint>(const FieldValue& v) {
    return static_cast<jint>(static_cast<uint64_t>(Integral(v, true)) & 0xFFFFFFFFu);
}
// The only integer getter that passes false for narrow, so a long field arrives with all 64 bits.
template <>
jlong Get<jlong>(const FieldValue& v) {
    return Integral(v, false);
}
// Integers beyond 24 significant bits are rounded: 16777217 reads as 16777216.0f.
template <>
jfloat Get<jfloat>(const FieldValue& v) {
    if (v.fKind == FieldValue::kReference) return 0.0f;
    return v.fKind == FieldValue::kFloating ? static_cast<jfloat>(v.fFloating) : static_cast<jfloat>(v.fInteger);
}
// Every int and float converts exactly; a long may round once its magnitude exceeds 2^53.
template <>
jdouble Get<jdouble>(const FieldValue& v) {
    if (v.fKind == FieldValue::kReference) return 0.0;
    return v.fKind == FieldValue::kFloating ? v.fFloating : static_cast<jdouble>(v.fInteger);
}

// Wraps a setter's argument for Write. The type's signedness decides the widening: a jbyte of -1
// stays -1, while a jchar of 0xFFFF becomes 65535. A jfloat widens to double without loss.
template <typename T>
FieldValue ValueOf(T value) {
    if constexpr (std::is_floating_point<T>::value) return FieldValue{FieldValue::kFloating, 0, value, nullptr};
    else return FieldValue{FieldValue::kInteger, static_cast<int64_t>(value), 0.0, nullptr};
}

// Stores a primitive value into the field by its declared type; false when the field
// holds a reference (nothing is stored).
bool Write(ooField* field, uint8_t* place, const FieldValue& v) {
    // Prepared once for the cases that go through long: 'J', and 'C' and 'S', which then cut it
    // down. The 'B' and 'I' cases convert a floating value through int instead.
    int64_t integral = v.fKind == FieldValue::kFloating ? DoubleToLong(v.fFloating) : v.fInteger;
    int32_t word;
    switch (Letter(field)) {
        // Only the low eight bits survive, sign-extended to the word: an int of 300 is stored as
        // 44.
        case 'B': word = static_cast<int8_t>(v.fKind == FieldValue::kFloating ? DoubleToInt(v.fFloating) : integral); break;
        // Zero-extends, so -1 is stored as 65535, the value Read will return for the word.
        case 'C': word = static_cast<uint16_t>(integral); break;
        // Sign-extends, so 65535 is stored as -1.
        case 'S': word = static_cast<int16_t>(integral); break;
        // Tests the floating value itself, not its integer form, so 0.5 stores 1. NaN does too,
        // since it compares unequal to 0.0.
        case 'Z': word = (v.fKind == FieldValue::kFloating ? v.fFloating != 0.0 : integral != 0) ? 1 : 0; break;
        case 'I': word = static_cast<int32_t>(v.fKind == FieldValue::kFloating ? DoubleToInt(v.fFloating) : integral); break;
        // The eight-byte types and float return from their own cases; word serves only the types
        // that share the store at the end.
        case 'J': std::memcpy(place, &integral, 8); return true;
        case 'F': {
            // An integer goes directly to float, not by way of double, so it is rounded only once.
            float f = v.fKind == FieldValue::kFloating ? static_cast<float>(v.fFloating) : static_cast<float>(v.fInteger);
            std::memcpy(place, &f, 4);
            return true;
        }
        case 'D': {
            double d = v.fKind == FieldValue::kFloating ? v.fFloating : static_cast<double>(v.fInteger);
            std::memcpy(place, &d, 8);
            return true;
        }
        // Reference fields leave here before the common store, while word is still unset.
        default: return false;
    }
    // One store for 'B', 'C', 'S', 'Z' and 'I', always the full four bytes that Read expects.
    std::memcpy(place, &word, 4);
    return true;
}

// fOffset counts bytes from the start of the object, hence the byte pointer.
uint8_t* InstancePlace(ooObject* object, ooField* field) { return reinterpret_cast<uint8_t*>(object) + field->fOffset; }
// The field record carries the address of its static slot, so no class is needed to find it.
uint8_t* StaticPlace(ooField* field) { return static_cast<uint8_t*>(field->fAddress); }

// Shared by all the instance getters: T picks the conversion and name completes the trace texts.
// The declared type of the field decides how many bytes are read, not T.
template <typename T>
T GetInstance(JNIEnv* env, const char* name, jobject object, jfieldID id) {
    JNITraceCall("ooJNI_Get%sField(0x%08X, 0x%08X, 0x%08X)\n", name, W(env), W(object), W(id));
    JNICheckEnv(env);
    // Runs before the arguments are unwrapped, so in checked mode a bad reference or ID is
    // reported before it is followed. The class is null because it is taken from the object.
    if (JNICheckOn()) CheckFieldID(name, nullptr, object, id, false);
    ooObject* o = Unwrap(object);
    ooField* field = AsField(id);
    if (env == nullptr || o == nullptr || field == nullptr) {
        JNITrace("[JNI] bad argument to Get%sField(0x%08X, 0x%08X, 0x%08X)\n", name, W(env), W(object), W(id));
        // Bad arguments yield zero, false or null, with no exception pending.
        return T();
    }
    T result = Get<T>(Read(field, InstancePlace(o, field)));
    JNITrace("[JNI] Get%sField(\"%s#0x%08X\", \"%s\")\n", name, o->Class()->fName->UTFChars(), W(o), field->fName->UTFChars());
    // A reference read is handed out as a local reference.
    if constexpr (std::is_same<T, jobject>::value) {
        ooThread* thread = EnvThread(env);
        JNIEnter(thread);
        // If no local reference can be made, the result turns into null with an out-of-memory
        // error pending.
        result = NewLocal(AsObject(result));
        JNILeave(thread);
    }
    return result;
}

// The class serves only for the checks, the null test and the trace; the value is found through
// the field record alone.
template <typename T>
T GetStatic(JNIEnv* env, const char* name, jclass clazz, jfieldID id) {
    JNITraceCall("ooJNI_GetStatic%sField(0x%08X, 0x%08X, 0x%08X)\n", name, W(env), W(clazz), W(id));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckFieldID(name, clazz, nullptr, id, true);
    ooClass* cls = UnwrapClass(clazz);
    ooField* field = AsField(id);
    if (env == nullptr || cls == nullptr || field == nullptr) {
        JNITrace("[JNI] bad argument to GetStatic%sField(0x%08X, 0x%08X, 0x%08X)\n", name, W(env), W(clazz), W(id));
        return T();
    }
    T result = Get<T>(Read(field, StaticPlace(field)));
    JNITrace("[JNI] Get%sField(\"%s\", \"%s\")\n", name, cls->fName->UTFChars(), field->fName->UTFChars());
    // Compiled in only for jobject. Primitive results are plain copies and need no local
    // reference.
    if constexpr (std::is_same<T, jobject>::value) {
        ooThread* thread = EnvThread(env);
        JNIEnter(thread);
        result = NewLocal(AsObject(result));
        JNILeave(thread);
    }
    return result;
}

// Unlike the primitive setters it converts nothing: the value is stored only if the field is
// declared as a class or array type.
void SetInstanceObject(JNIEnv* env, jobject object, jfieldID id, jobject value) {
    JNITraceCall("ooJNI_SetObjectField(0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", W(env), W(object), W(id), W(value));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        CheckFieldID("SetObjectField", nullptr, object, id, false);
        // Null is a legitimate value to store, so it skips a check that would reject it.
        if (value != nullptr) CheckObjectRef("SetObjectField", value);
    }
    ooObject* o = Unwrap(object);
    ooField* field = AsField(id);
    if (env == nullptr || o == nullptr || field == nullptr) {
        JNITrace("[JNI] bad argument to SetObjectField(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(object), W(id));
        return;
    }
    char letter = Letter(field);
    // Keeps an address from being written over a primitive; the call then changes nothing and
    // leaves only a trace line.
    if (letter != 'L' && letter != '[') {
        JNITrace("[JNI] SetObjectField(\"%s#0x%08X\", \"%s\") mismatched call on a field of type : %s\n",
                 o->Class()->fName->UTFChars(), W(o), field->fName->UTFChars(), field->fSignature->UTFChars());
        return;
    }
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // The value is unwrapped within the bracket, so a Reference passed as value stores its target.
    // The owner is handed over along with the slot, which a plain copy would not do.
    ooObject_StoreObject(o, reinterpret_cast<ooObject**>(InstancePlace(o, field)), Unwrap(value));
    JNILeave(thread);
    JNITrace("[JNI] SetObjectField(\"%s#0x%08X\", \"%s\")\n", o->Class()->fName->UTFChars(), W(o), field->fName->UTFChars());
}

// Follows the same steps as SetInstanceObject, with a class in place of the object.
void SetStaticObject(JNIEnv* env, jclass clazz, jfieldID id, jobject value) {
    JNITraceCall("ooJNI_SetStaticObjectField(0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz), W(id), W(value));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        CheckFieldID("SetStaticObjectField", clazz, nullptr, id, true);
        if (value != nullptr) CheckObjectRef("SetStaticObjectField", value);
    }
    ooClass* cls = UnwrapClass(clazz);
    ooField* field = AsField(id);
    if (env == nullptr || cls == nullptr || field == nullptr) {
        JNITrace("[JNI] bad argument to SetStaticObjectField(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz), W(id));
        return;
    }
    char letter = Letter(field);
    if (letter != 'L' && letter != '[') {
        JNITrace("[JNI] SetStaticObjectField(\"%s\", \"%s\") mismatched call on a field of type : %s\n",
                 cls->fName->UTFChars(), field->fName->UTFChars(), field->fSignature->UTFChars());
        return;
    }
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // A null value unwraps to null and so clears the field.
    ooObject* stored = Unwrap(value);
    // A static slot is reached by its own address with no owning object to name, so the reference
    // is copied directly as four bytes.
    std::memcpy(StaticPlace(field), &stored, 4);
    JNILeave(thread);
    JNITrace("[JNI] SetStaticObjectField(\"%s\", \"%s\")\n", cls->fName->UTFChars(), field->fName->UTFChars());
}

// Whether the declared type is the one the setter of letter `call` writes.
bool Matches(ooField* field, char call) { return Letter(field) == call; }

// The value of a setter's call trace: %g for floating values, %lld for long, else %d.
template <typename T>
void ValueText(T value, char* buffer, size_t size) {
    if constexpr (std::is_floating_point<T>::value) std::snprintf(buffer, size, "%g", static_cast<double>(value));
    else if constexpr (std::is_same<T, jlong>::value) std::snprintf(buffer, size, "%lld", static_cast<long long>(value));
    else std::snprintf(buffer, size, "%d", static_cast<int>(value));
}

// The store follows the field's declared type; call only decides which trace line is printed.
// SetIntField with 5 on a long field therefore writes an eight-byte 5 and traces a mismatch.
template <typename T>
void SetInstance(JNIEnv* env, const char* name, char call, jobject object, jfieldID id, T value) {
    if (JNITraceOn()) {
        // The text is built only while tracing. 64 bytes hold the longest long, 20 characters with
        // its sign, and snprintf cuts off rather than overruns.
        char text[64];
        ValueText(value, text, sizeof text);
        JNITraceCall("ooJNI_Set%sField(0x%08X, 0x%08X, 0x%08X, %s)\n", name, W(env), W(object), W(id), text);
    }
    JNICheckEnv(env);
    if (JNICheckOn()) CheckFieldID(name, nullptr, object, id, false);
    ooObject* o = Unwrap(object);
    ooField* field = AsField(id);
    if (env == nullptr || o == nullptr || field == nullptr) {
        JNITrace("[JNI] bad argument to Set%sField(0x%08X, 0x%08X, 0x%08X)\n", name, W(env), W(object), W(id));
        return;
    }
    // The result can be ignored: false means a reference field, left untouched, and since no
    // primitive letter matches 'L' or '[', the mismatch trace below covers it.
    Write(field, InstancePlace(o, field), ValueOf(value));
    if (Matches(field, call)) {
        JNITrace("[JNI] Set%sField(\"%s#0x%08X\", \"%s\")\n", name, o->Class()->fName->UTFChars(), W(o), field->fName->UTFChars());
    } else {
        JNITrace("[JNI] Set%sField(\"%s#0x%08X\", \"%s\") mismatched call on a field of type : %s\n", name,
                 o->Class()->fName->UTFChars(), W(o), field->fName->UTFChars(), field->fSignature->UTFChars());
    }
}

// Differs from SetInstance only in what it checks and in taking the slot from the field record.
template <typename T>
void SetStatic(JNIEnv* env, const char* name, char call, jclass clazz, jfieldID id, T value) {
    if (JNITraceOn()) {
        char text[64];
        ValueText(value, text, sizeof text);
        JNITraceCall("ooJNI_SetStatic%sField(0x%08X, 0x%08X, 0x%08X, %s)\n", name, W(env), W(clazz), W(id), text);
    }
    JNICheckEnv(env);
    if (JNICheckOn()) CheckFieldID(name, clazz, nullptr, id, true);
    ooClass* cls = UnwrapClass(clazz);
    ooField* field = AsField(id);
    if (env == nullptr || cls == nullptr || field == nullptr) {
        JNITrace("[JNI] bad argument to SetStatic%sField(0x%08X, 0x%08X, 0x%08X)\n", name, W(env), W(clazz), W(id));
        return;
    }
    Write(field, StaticPlace(field), ValueOf(value));
    if (Matches(field, call)) {
        JNITrace("[JNI] SetStatic%sField(\"%s\", \"%s\")\n", name, cls->fName->UTFChars(), field->fName->UTFChars());
    } else {
        JNITrace("[JNI] SetStatic%sField(\"%s\", \"%s\") mismatched call on a field of type : %s\n", name,
                 cls->fName->UTFChars(), field->fName->UTFChars(), field->fSignature->UTFChars());
    }
}

}  // namespace

// The object getters share the templates with the primitive types, but the setters have their own
// functions because Write refuses references.
jobject ooJNI_GetObjectField(JNIEnv* env, jobject o, jfieldID f) { return GetInstance<jobject>(env, "Object", o, f); }
jobject ooJNI_GetStaticObjectField(JNIEnv* env, jclass c, jfieldID f) { return GetStatic<jobject>(env, "Object", c, f); }
void ooJNI_SetObjectField(JNIEnv* env, jobject o, jfieldID f, jobject v) { SetInstanceObject(env, o, f, v); }
void ooJNI_SetStaticObjectField(JNIEnv* env, jclass c, jfieldID f, jobject v) { SetStaticObject(env, c, f, v); }

// Each use defines four functions. With Int, jint and 'I' they are ooJNI_GetIntField,
// ooJNI_GetStaticIntField, ooJNI_SetIntField and ooJNI_SetStaticIntField. #Kind becomes the name
// in the traces, and inside the macro Letter is the parameter, not the function above.
#define OO_JNI_FIELD_FAMILY(Kind, Type, Letter)                                                                  \
    Type ooJNI_Get##Kind##Field(JNIEnv* env, jobject o, jfieldID f) { return GetInstance<Type>(env, #Kind, o, f); } \
    Type ooJNI_GetStatic##Kind##Field(JNIEnv* env, jclass c, jfieldID f) {                                      \
        return GetStatic<Type>(env, #Kind, c, f);                                                               \
    }                                                                                                           \
    void ooJNI_Set##Kind##Field(JNIEnv* env, jobject o, jfieldID f, Type v) {                                  \
        SetInstance<Type>(env, #Kind, Letter, o, f, v);                                                         \
    }                                                                                                           \
    void ooJNI_SetStatic##Kind##Field(JNIEnv* env, jclass c, jfieldID f, Type v) {                             \
        SetStatic<Type>(env, #Kind, Letter, c, f, v);                                                           \
    }

// The letter must be the signature letter of the type beside it. A wrong one would leave the
// stored values alone but make the setters trace false mismatches.
OO_JNI_FIELD_FAMILY(Boolean, jboolean, 'Z')
OO_JNI_FIELD_FAMILY(Byte, jbyte, 'B')
OO_JNI_FIELD_FAMILY(Char, jchar, 'C')
OO_JNI_FIELD_FAMILY(Short, jshort, 'S')
OO_JNI_FIELD_FAMILY(Int, jint, 'I')
OO_JNI_FIELD_FAMILY(Long, jlong, 'J')
OO_JNI_FIELD_FAMILY(Float, jfloat, 'F')
OO_JNI_FIELD_FAMILY(Double, jdouble, 'D')
