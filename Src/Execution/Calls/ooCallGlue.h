// Calls of Java methods from C: the call engine behind transition vectors and the C call
// helpers that marshal a C argument list by the method's signature.
#ifndef OO_CALL_GLUE_H
#define OO_CALL_GLUE_H

#include <cstdarg>
#include <cstdint>

#include "ClassLoading/Records/ooValue.h"

struct ooMethod;
struct ooObject;

// CallThroughTransitionVector's vector argument when there is no vector.
#define OO_NO_VECTOR reinterpret_cast<ooTransitionVector*>(~uintptr_t(0))

// Calls the method with a C argument list in the promoted C types of its signature
// (receiver first for instance methods, which must not be null and must be an instance of
// the method's class); returns the result tagged by the return type (a float widened to
// double). The method's class is linked and initialised first.
ooValue InvokeMethodVA(ooMethod* method, ooObject* receiver, va_list arguments);
ooValue CallMethodVarargs(ooMethod* method, ooObject* receiver, ...);
// The same with the argument words already laid out (receiver first for instance methods,
// long and double low word first); the receiver is not checked here.
ooValue InvokeMethodWords(ooMethod* method, uint32_t* words);

#endif  // OO_CALL_GLUE_H
