// A Java value of any type in one slot: the tagged value ooValue and its payload ooValueMD,
// with boxing into the wrapper classes and element access of any array by value.
#ifndef OO_VALUE_H
#define OO_VALUE_H

#include <cstddef>
#include <cstdint>

struct ooArray;
struct ooClass;
struct ooObject;

// The payload: a 64-bit integer (low word first) or a double in the same bytes.
union ooValueMD {
    int64_t fLong;
    double fDouble;
    uint32_t fWords[2];
    ooObject* fObject;  // a reference, in the low word
};
static_assert(sizeof(ooValueMD) == 8, "payload is eight bytes");

// The type tags of ooValue (not the argument-kind codes of method signatures).
enum ooValueTag : uint8_t {
    kValueNone = 0,
    kValueBoolean = 1,  // integer 0 or 1
    kValueByte = 2,     // integer, sign-extended
    kValueChar = 4,     // integer, zero-extended
    kValueShort = 5,    // integer, sign-extended
    kValueInt = 6,      // integer, sign-extended
    kValueLong = 7,
    kValueFloat = 8,    // the float widened to a double
    kValueDouble = 9,
    kValueObject = 10,  // a reference (null allowed) in the low word
};

struct ooValue {
    ooValueMD fValue;
    uint8_t fTag;  // an ooValueTag
};
static_assert(offsetof(ooValue, fTag) == 8, "the tag follows the payload");
static_assert(sizeof(ooValue) == 12, "a tagged value is three words");

// A tagged value whose payload is the 64-bit integer, or the double.
inline ooValue ooValue_OfLong(uint8_t tag, int64_t integer) {
    ooValue value;
    value.fValue.fLong = integer;
    value.fTag = tag;
    return value;
}
inline ooValue ooValue_OfDouble(uint8_t tag, double d) {
    ooValue value;
    value.fValue.fDouble = d;
    value.fTag = tag;
    return value;
}

// What boxing needs of the execution engine's table of well-known classes, methods and
// fields, for the eight wrapper classes by value tag (boolean to double).
struct ooWrapperServices {
    // The wrapper class (java/lang/Integer for kValueInt), or null while it is not loaded.
    ooClass* (*fWrapperClass)(ooValueTag tag);
    // Runs the wrapper's one-argument constructor ("(I)V" for Integer) on the new object
    // with the payload already converted to the constructor's type: the low 8, 16 or 32
    // bits for byte, char, short and int, 0 or 1 for boolean, 64 bits for long, the float's
    // bits in the low word for float and the double for double. May throw.
    void (*fConstruct)(ooValueTag tag, ooObject* wrapper, ooValueMD argument);
    // The address of the wrapper object's "value" field.
    void* (*fValueField)(ooValueTag tag, ooObject* wrapper);
};
const ooWrapperServices& ooWrapper_Services();
// Installs a new set (copied) and returns the previous one.
ooWrapperServices ooWrapper_Install(const ooWrapperServices& services);

extern "C" {
int64_t ooValueMD_GetLong(const ooValueMD* payload);
double ooValueMD_GetDouble(const ooValueMD* payload);
int64_t ooValueMD_SetLong(ooValueMD* payload, uint32_t low, uint32_t high);
int64_t ooValueMD_SetDouble(ooValueMD* payload, double value);

// The wrapper object of a primitive value (a new object), the object of a tag-10 value,
// null for any other tag. NoClassDefFoundError while the wrapper class is not loaded.
ooObject* ooValue_Wrap(ooValue value);
// The primitive value of a wrapper object. Anything else (a primitive value, null, an
// object of another class) comes back unchanged when lenient is set, and throws
// IllegalArgumentException when it is not.
ooValue ooValue_Unwrap(ooValue value, int lenient);

// Element access of any array by value, with Java's widening on stores. A null array
// throws NullPointerException, an object that is not an array IllegalArgumentException, an
// index outside the array ArrayIndexOutOfBoundsException; a value the element type cannot
// take IllegalArgumentException; a reference the element type does not admit
// ArrayStoreException.
ooValue ooArray_Get(ooArray* array, int32_t index);
void ooArray_Set(ooArray* array, int32_t index, ooValue value);
}

#endif  // OO_VALUE_H
