// Reflective calls: a java.lang.reflect.Method or Constructor object called with its
// arguments in an Object array, exported for C code and used by the reflection natives.
//
// Arguments are unboxed and widened to the parameter types; a count that does not match,
// a null for a primitive parameter or a value that does not widen is
// IllegalArgumentException. What the called code throws comes back wrapped in an
// InvocationTargetException whose message is the declaring class's internal name, a full
// stop and the method's name. With check non-zero, a caller that may not access the member
// gets IllegalAccessException ("method" or "constructor"); the caller is the Java code that
// called into the VM, and a call from C without Java code on the stack is always allowed.
#ifndef OO_REFLECT_INVOKE_H
#define OO_REFLECT_INVOKE_H

#include <cstdint>

#include "ClassLoading/Records/ooValue.h"

struct ooArray;
struct ooClass;
struct ooMethod;
struct ooObject;

extern "C" {
// Calls the method of the Method object: a static one ignores the receiver; an instance
// method needs a receiver (NullPointerException) of its declaring class
// (IllegalArgumentException), and the receiver's override or interface implementation
// runs. The result is tagged by the return type (tag 0 for void, a float widened to double).
ooValue ooObject_Invoke(ooObject* method, ooObject* receiver, ooArray* arguments, int32_t check);
// A new instance of the Constructor object's class, built by that constructor. An abstract
// class or an interface is InstantiationException without a message.
ooObject* ooObject_NewInstance(ooObject* constructor, ooArray* arguments, int32_t check);
}

#endif  // OO_REFLECT_INVOKE_H
