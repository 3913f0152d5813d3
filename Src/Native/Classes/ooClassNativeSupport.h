// Small services the class and class-loader natives share.
#ifndef OO_CLASS_NATIVE_SUPPORT_H
#define OO_CLASS_NATIVE_SUPPORT_H

struct ooClass;
struct ooObject;
struct ooString;

namespace ooClassNativeSupport {

// The string's modified UTF-8 text, made when the string has none yet.
const char* TextOf(ooString* string);

// The string with its character form made, as Java code reads it; interned strings and
// strings made from UTF-8 text have none until asked. Null stays null.
ooString* ForJava(ooString* string);

// The class's name with '.' separators ("java.lang.String", "[I"), made once and kept in
// slot 0 of the class's reflection cache, so that later calls answer the same object.
ooString* ClassNameString(ooClass* cls);


[[noreturn]] void ThrowOutOfMemory();
[[noreturn]] void ThrowNullPointer();

}  // namespace ooClassNativeSupport

#endif  // OO_CLASS_NATIVE_SUPPORT_H
