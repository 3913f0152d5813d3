// The natives of java.lang.reflect.Array, Field, Method and Constructor.
//
// Built-in natives are cdecl functions without a JNI environment: an instance native gets
// its receiver first, a static one only its Java arguments. Field, Method and Constructor
// objects carry the address of their VM record in their nativeref field.
#ifndef OO_REFLECT_NATIVES_H
#define OO_REFLECT_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooClass;
struct ooNativeTable;
struct ooObject;
struct ooString;

// Java's boolean, byte, char and short all travel as int32_t, in arguments and results alike,
// while long, float and double keep their own C types. The methods are static in Java, so the
// array is an ordinary first argument with Java type Object: the signature promises neither that
// it is non-null nor that it is an array.
struct java_lang_reflect_Array {
    static ooObject* newInstance(ooClass* componentType, int32_t length);
    // The Java argument is an int array with one entry per dimension: component type int with {2,
    // 3} asks for an int[2][3].
    static ooObject* multiNewInstance(ooClass* componentType, ooArray* dimensions);
    static int32_t getLength(ooObject* array);
    static ooObject* get(ooObject* array, int32_t index);
    static int32_t getBoolean(ooObject* array, int32_t index);
    static int32_t getByte(ooObject* array, int32_t index);
    static int32_t getChar(ooObject* array, int32_t index);
    static int32_t getShort(ooObject* array, int32_t index);
    static int32_t getInt(ooObject* array, int32_t index);
    static int64_t getLong(ooObject* array, int32_t index);
    static float getFloat(ooObject* array, int32_t index);
    static double getDouble(ooObject* array, int32_t index);
    // The value is boxed when the array holds primitives, as is the result of get; the typed
    // setters below take the raw value.
    static void set(ooObject* array, int32_t index, ooObject* value);
    static void setBoolean(ooObject* array, int32_t index, int32_t value);
    static void setByte(ooObject* array, int32_t index, int32_t value);
    static void setChar(ooObject* array, int32_t index, int32_t value);
    static void setShort(ooObject* array, int32_t index, int32_t value);
    static void setInt(ooObject* array, int32_t index, int32_t value);
    static void setLong(ooObject* array, int32_t index, int64_t value);
    static void setFloat(ooObject* array, int32_t index, float value);
    static void setDouble(ooObject* array, int32_t index, double value);
};

// The receiver is the Field object itself, and target is the object whose field is read or
// written. Java ignores target for a static field, so null is a normal value there.
struct java_lang_reflect_Field {
    static ooObject* get(ooObject* field, ooObject* target);
    static int32_t getBoolean(ooObject* field, ooObject* target);
    static int32_t getByte(ooObject* field, ooObject* target);
    static int32_t getChar(ooObject* field, ooObject* target);
    static int32_t getShort(ooObject* field, ooObject* target);
    static int32_t getInt(ooObject* field, ooObject* target);
    static int64_t getLong(ooObject* field, ooObject* target);
    static float getFloat(ooObject* field, ooObject* target);
    static double getDouble(ooObject* field, ooObject* target);
    static void set(ooObject* field, ooObject* target, ooObject* value);
    static void setBoolean(ooObject* field, ooObject* target, int32_t value);
    static void setByte(ooObject* field, ooObject* target, int32_t value);
    static void setChar(ooObject* field, ooObject* target, int32_t value);
    static void setShort(ooObject* field, ooObject* target, int32_t value);
    static void setInt(ooObject* field, ooObject* target, int32_t value);
    static void setLong(ooObject* field, ooObject* target, int64_t value);
    static void setFloat(ooObject* field, ooObject* target, float value);
    static void setDouble(ooObject* field, ooObject* target, double value);
    static ooString* getSignatureAttribute(ooObject* field);
    static ooArray* getDeclaredAnnotationsImpl(ooObject* field);
};

// Here too the first argument is the reflection object, not the object the method runs on.
struct java_lang_reflect_Method {
    // There is no access-check argument as in ooObject_Invoke, so the choice to check is made
    // behind this signature. A null argument array counts as an empty one when the call is
    // marshalled.
    static ooObject* invoke(ooObject* method, ooObject* target, ooArray* arguments);
    static ooString* getSignatureAttribute(ooObject* method);
    static ooArray* getDeclaredAnnotationsImpl(ooObject* method);
    static ooArray* getParameterAnnotationsImpl(ooObject* method);
    // Only methods have this one: the default belongs to an element of an annotation interface.
    static ooObject* getDefaultValueImpl(ooObject* method);
};

// newInstance takes no target, because the object the constructor runs on is created by the call
// and returned.
struct java_lang_reflect_Constructor {
    static ooObject* newInstance(ooObject* constructor, ooArray* arguments);
    static ooString* getSignatureAttribute(ooObject* constructor);
    static ooArray* getDeclaredAnnotationsImpl(ooObject* constructor);
    static ooArray* getParameterAnnotationsImpl(ooObject* constructor);
};

// ooNativeTable is only forward-declared here, so a file that includes just this header can take a
// table's address but cannot look inside it.
extern ooNativeTable kNatives_java_lang_reflect_Array;
extern ooNativeTable kNatives_java_lang_reflect_Field;
extern ooNativeTable kNatives_java_lang_reflect_Method;
extern ooNativeTable kNatives_java_lang_reflect_Constructor;

#endif  // OO_REFLECT_NATIVES_H
