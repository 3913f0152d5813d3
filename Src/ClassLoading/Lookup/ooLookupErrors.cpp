/*
 * Builds the linkage exceptions for lookup and resolution and throws them. Each thrower hands the
 * exception from its factory to ThrowVMException together with the Java class name, and none
 * returns to its caller. Texts go through LookupText, so a missing name still gives a printable
 * detail.
 */
#include "ClassLoading/Lookup/ooLookupErrors.h"

#include <cstdio>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"

namespace {
// Long enough for any class and member name a class file of ordinary size holds; a longer
// detail is cut, never overflows.
const int kDetailLength = 512;
}  // namespace

const char* LookupText(ooString* s) {
    // Also covers a string record that carries no UTF-8 text.
    if (s == nullptr || s->fUTFText == nullptr) return "<unknown>";
    return reinterpret_cast<const char*>(s->fUTFText);
}

void ThrowNoSuchMethod(ooClass* cls, ooString* name, ooString* signature) {
    // Interning needs the class's name space; without a class or name space the null signature
    // goes to the factory unchanged.
    if (signature == nullptr && cls != nullptr && cls->fNameSpace != nullptr)
        signature = cls->fNameSpace->Intern("()", 2);
    ThrowVMException(NewNoSuchMethodError(cls, name, signature), "java/lang/NoSuchMethodError");
}

void ThrowNoSuchField(ooClass* cls, ooString* name) {
    ThrowVMException(NewNoSuchFieldError(cls, name), "java/lang/NoSuchFieldError");
}

void ThrowIncompatibleMember(ooString* name) {
    ThrowVMException(NewIncompatibleClassChangeError(LookupText(name)),
                     "java/lang/IncompatibleClassChangeError");
}

void ThrowIncompatibleMember(ooClass* cls, ooString* name) {
    char detail[kDetailLength];
    // A null class prints as "<unknown>.member". At most 511 characters are kept, because snprintf
    // reserves the last byte for the terminator.
    std::snprintf(detail, sizeof detail, "%s.%s", LookupText(cls ? cls->fName : nullptr), LookupText(name));
    ThrowVMException(NewIncompatibleClassChangeError(detail), "java/lang/IncompatibleClassChangeError");
}

void ThrowIllegalAccess(ooString* name) {
    ThrowVMException(NewIllegalAccessError(LookupText(name)), "java/lang/IllegalAccessError");
}

void ThrowNullReceiver() { ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException"); }

void ThrowNoClassDef(const char* internalName) {
    ThrowVMException(NewNoClassDefFoundError(internalName), "java/lang/NoClassDefFoundError");
}
