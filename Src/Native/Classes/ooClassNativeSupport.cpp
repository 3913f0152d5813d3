#include "Native/Classes/ooClassNativeSupport.h"

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

namespace ooClassNativeSupport {

const char* TextOf(ooString* string) {
    if (string->fUTFText == nullptr) ooString::EnsureUTF8(string);
    return string->UTFChars();
}

ooString* ForJava(ooString* string) {
    if (string != nullptr) ooString::EnsureUnicode(string);
    return string;
}

void ThrowOutOfMemory() { ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError"); }
void ThrowNullPointer() { ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException"); }

// The class's name string from its reflection cache, with its characters made so that
// Java code can read them.
ooString* ClassNameString(ooClass* cls) { return ForJava(ooClass::GetNameString(cls)); }

}  // namespace ooClassNativeSupport
