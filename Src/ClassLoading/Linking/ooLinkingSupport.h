// Helpers shared by the linking steps: the text of names, the errors they raise and the
// re-throw of what a VM try frame caught.
#ifndef OO_LINKING_SUPPORT_H
#define OO_LINKING_SUPPORT_H

#include "ClassLoading/Records/ooClass.h"

struct ooCatchHandler;

// The NUL-terminated UTF-8 text of an interned name.
const char* NameText(ooString* name);

// Throws the exception a VM try frame caught, unchanged: an exception object as an object,
// a text (thrown where no exception object could be made) as the same text.
[[noreturn]] void RethrowCaught(ooCatchHandler* record);

// NoClassDefFoundError, VerifyError and ClassCircularityError with the class's name.
[[noreturn]] void ThrowNoClassDefFound(ooClass* cls);
[[noreturn]] void ThrowVerifyError(const char* format, ooClass* cls, ooString* member = nullptr);
[[noreturn]] void ThrowClassCircularity(ooClass* cls);

// Whether the class declares a method of the name and signature (interned strings);
// with skipStaticAndPrivate, only instance methods that are not private count.
ooMethod* DeclaredMethod(ooClass* cls, ooString* name, ooString* signature, bool skipStaticAndPrivate);

#endif  // OO_LINKING_SUPPORT_H
