// Derived names of a class and the records made on first use: the protection domain and
// the debug information. The caches are filled without a lock: racing threads store the
// same interned string.
#include <cstring>

#include "ClassLoading/Linking/ooLinkingServices.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"

namespace {
// Index of the last '/' of the name, or -1.
int32_t LastSlash(ooString* name) {
    const char* slash = std::strrchr(name->UTFChars(), '/');
    return slash != nullptr ? static_cast<int32_t>(slash - name->UTFChars()) : -1;
}
}  // namespace

ooString* ooClass::SimpleName(ooClass* cls) {
    int32_t slash = LastSlash(cls->fName);
    if (slash <= 0) return cls->fName;
    return cls->fNameSpace->Intern(cls->fName->UTFChars() + slash + 1, -1);
}

ooString* ooClass::PackageName(ooClass* cls) {
    if (cls->fPackageName == nullptr) {
        int32_t slash = LastSlash(cls->fName);
        cls->fPackageName = cls->fNameSpace->Intern(cls->fName->UTFChars(), slash > 0 ? slash : 0);
    }
    return cls->fPackageName->UTFLength() == 0 ? nullptr : cls->fPackageName;
}

bool ooClass::SamePackage(ooClass* a, ooClass* b) { return PackageName(a) == PackageName(b); }

ooString* ooClass::TypeName(ooClass* cls, bool full) {
    if (cls->IsArrayClass()) {
        auto* array = static_cast<ooArrayClass*>(cls);
        ooString* name = TypeName(array->fComponentClass, full);
        for (uint32_t d = 0; d < array->fDepth; ++d) name = cls->fNameSpace->InternConcat(name, "[]");
        return name;
    }
    return full ? ooString::ConvertClassName(cls->fName, true) : SimpleName(cls);
}

ooObject* ooClass::ProtectionDomain(ooClass* cls, bool create) {
    if (create && cls->fProtectionDomain == nullptr) CallCreateProtectionDomain(cls);
    return cls->fProtectionDomain;
}

ClassDebugInfo* ooClass::DebugInfo(ooClass* cls) {
    if (cls->fDebugInfo == nullptr) {
        auto* info = static_cast<ClassDebugInfo*>(NativeAlloc(sizeof(ClassDebugInfo)));
        std::memset(info, 0, sizeof *info);
        cls->fDebugInfo = info;
    }
    return cls->fDebugInfo;
}
