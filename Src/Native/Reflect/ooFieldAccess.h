// Field access by value for C code: a java.lang.reflect.Field object read or written
// through tagged values (ooValue), exported beside the reflective calls of methods.
//
// Reading gives the field's own tag: boolean 1, byte 2, char 4, short 5, int 6, long 7,
// float 8 (widened to a double), double 9, reference 10. Writing a primitive field takes
// the tags that widen to the field's type:
//
//   field     accepted tags
//   boolean   1
//   byte      2
//   char      4
//   short     2 5
//   int       2 4 5 6
//   long      2 4 5 6 7
//   float     2 4 5 6 7 8
//   double    2 4 5 6 7 8 9
//
// A wrapper object (tag 10) is unboxed first; anything else is IllegalArgumentException.
// A reference field takes a tag-10 object that fits its type (IllegalArgumentException
// otherwise) or a primitive value, which is boxed and then must fit.
//
// The Field's accessible flag decides the access check: when it is clear, the Java code
// that called into the VM must be allowed to use the field (IllegalAccessException), and a
// final field is not written. An instance field needs an object of its class
// (NullPointerException for none, IllegalArgumentException for another class); a static
// field ignores the object and has its class initialised first.
#ifndef OO_FIELD_ACCESS_H
#define OO_FIELD_ACCESS_H

#include "ClassLoading/Records/ooValue.h"

struct ooObject;

extern "C" {
ooValue ooObject_Get(ooObject* object, ooObject* field);
void ooObject_Set(ooObject* object, ooObject* field, ooValue value);
}

#endif  // OO_FIELD_ACCESS_H
