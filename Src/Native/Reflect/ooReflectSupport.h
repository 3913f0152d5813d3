// What the reflection natives share: the VM records behind reflection objects, the
// classes named by descriptors, parameter matching, and conversions between tagged values
// and the storage of fields, arguments and array elements.
#ifndef OO_REFLECT_SUPPORT_H
#define OO_REFLECT_SUPPORT_H

#include <cstdint>

#include "ClassLoading/Records/ooValue.h"

struct ooArray;
struct ooClass;
struct ooField;
struct ooMethod;
struct ooObject;
struct ooString;

namespace ooReflectSupport {

// The record a java.lang.reflect.Field, Method or Constructor stands for (its nativeref).
ooField* FieldOf(ooObject* field);
ooMethod* MethodOf(ooObject* method);
ooMethod* ConstructorOf(ooObject* constructor);
// Whether the object's accessible flag is set (Field, Method or Constructor).
bool FieldAccessible(ooObject* field);

// The class of one field descriptor of length bytes ("I", "Ljava/lang/String;", "[J"),
// loaded through the holder's name space with the given loader; a load failure throws.
ooClass* ClassOfDescriptor(ooClass* holder, ooObject* loader, const char* descriptor, uint32_t length);
// The length of the field descriptor at text ("I" 1, "[[J" 3, "La/B;" 5).
uint32_t DescriptorLength(const char* text);

// Whether the Class array (null for none) names exactly the parameter types of the method
// descriptor. A null element throws NullPointerException; a type that cannot be loaded is
// no match.
bool MatchParameterTypes(ooClass* holder, ooArray* types, ooString* descriptor);

// The value tag of a descriptor letter ('I' gives kValueInt, 'L' and '[' kValueObject).
uint8_t TagOfLetter(char letter);
// Java's widening of a primitive value to the target tag; false when the value's tag
// does not widen to it (boolean only to boolean, nothing to byte but byte, ...).
bool Widen(ooValue value, uint8_t target, ooValue* out);
// A value tagged by the target primitive type from an object: a wrapper is unwrapped and
// widened; null and other objects throw IllegalArgumentException. A reference target
// accepts null and instances of the class, else IllegalArgumentException.
ooValue Convert(ooObject* object, char letter, ooClass* referenceClass);

// Field storage: read into a tagged value, write a value of exactly the field's tag.
ooValue ReadSlot(const void* address, char letter);
void WriteSlot(ooObject* holder, void* address, char letter, ooValue value);

[[noreturn]] void ThrowIllegalArgument();

}  // namespace ooReflectSupport

#endif  // OO_REFLECT_SUPPORT_H
