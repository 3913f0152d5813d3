// Calls of Java methods from C by class, method and signature names.
//
// Names given as C text are looked up among the strings the name space has already
// interned (never interned here): a name no class ever used names no method, which is
// NoSuchMethodError. The arguments follow the method's signature in their promoted C
// types, as for InvokeMethodVA; results come back tagged the same way. Java exceptions
// of the callee propagate to the caller's VM try frame.
#ifndef OO_CALL_BY_NAME_H
#define OO_CALL_BY_NAME_H

#include <cstdarg>

#include "ClassLoading/Records/ooValue.h"

struct ooClass;
struct ooNameSpace;
struct ooObject;
struct ooString;

// Loads the class through the name space (with the class loader of the Java code that
// called into the VM; linked and initialised, NoClassDefFoundError when missing) and
// calls its static method.
ooValue CallStaticByClassName(ooNameSpace* nameSpace, const char* className, const char* name,
                              const char* signature, ...);

// The method of the class or a superclass with the name and signature, called as declared
// (no virtual dispatch). A null receiver raises NullPointerException before anything
// else, also for a static method.
ooValue CallNonvirtualInterned(ooClass* cls, ooString* name, ooString* signature, ooObject* receiver, ...);
ooValue CallNonvirtualByName(ooClass* cls, const char* name, const char* signature, ooObject* receiver, ...);
ooValue CallNonvirtualByNameV(ooClass* cls, const char* name, const char* signature, ooObject* receiver,
                              va_list arguments);

// As the nonvirtual calls, but a method with a method-table slot is taken from the
// receiver's class at that slot (its override, if any).
ooValue CallVirtualByName(ooClass* cls, const char* name, const char* signature, ooObject* receiver, ...);
ooValue CallVirtualByNameV(ooClass* cls, const char* name, const char* signature, ooObject* receiver,
                           va_list arguments);

// Calls a static main(String[]) by class name with a null argument array.
void CallStaticMainByClassName(const char* internalName);

#endif  // OO_CALL_BY_NAME_H
