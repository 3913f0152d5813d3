// The protection domain of a class that has none is made by java.lang.Class itself.
#include "ClassLoading/Linking/ooLinkingServices.h"

#include "Execution/Linkage/ooWellKnown.h"

// java/lang/Class.createProtectionDomain()V, run non-virtually on the class object; the
// Java method stores the domain into the class.
void CallCreateProtectionDomain(ooClass* cls) {
    reinterpret_cast<void (*)(ooClass*)>(ooWK_java_lang_Class_createProtectionDomain)(cls);
}
