// The linkage errors member lookup and resolution raise. Each makes its exception through
// the factory of its class and throws it; when the factory can make nothing yet, the
// class name is thrown as text (ThrowVMException). The detail texts are cut to a fixed
// buffer, so a throw never leaves heap memory behind.
#ifndef OO_LOOKUP_ERRORS_H
#define OO_LOOKUP_ERRORS_H

struct ooClass;
struct ooString;

// "<unknown>" for a null string, else its UTF-8 text.
const char* LookupText(ooString* s);

// NoSuchMethodError: the class, the name and the signature ("()" when none was given).
[[noreturn]] void ThrowNoSuchMethod(ooClass* cls, ooString* name, ooString* signature);
// NoSuchFieldError: the class and the field name.
[[noreturn]] void ThrowNoSuchField(ooClass* cls, ooString* name);
// IncompatibleClassChangeError naming the member alone, or "class.member".
[[noreturn]] void ThrowIncompatibleMember(ooString* name);
[[noreturn]] void ThrowIncompatibleMember(ooClass* cls, ooString* name);
// IllegalAccessError naming the member.
[[noreturn]] void ThrowIllegalAccess(ooString* name);
// NullPointerException without detail.
[[noreturn]] void ThrowNullReceiver();
// NoClassDefFoundError with the internal class name.
[[noreturn]] void ThrowNoClassDef(const char* internalName);

#endif  // OO_LOOKUP_ERRORS_H
