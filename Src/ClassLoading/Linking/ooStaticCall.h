// Calls of static Java methods from C by interned name and signature.
#ifndef OO_STATIC_CALL_H
#define OO_STATIC_CALL_H

#include "ClassLoading/Records/ooValue.h"

struct ooClass;
struct ooString;

// Finds the static method of the class (or a superclass) with the interned name and
// signature (NoSuchMethodError when there is none) and calls it directly with the argument
// words (null for none). Returns the result tagged by the signature's return type
// (kValueNone for void). A Java exception thrown by the method propagates to the caller's
// VM try frame.
ooValue ooClass_CallStaticInterned(ooClass* cls, ooString* name, ooString* signature, void* args);

#endif  // OO_STATIC_CALL_H
