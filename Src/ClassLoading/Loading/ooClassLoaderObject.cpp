// The name space's questions to java.lang.ClassLoader objects, each a call of the loader's
// Java method through its well-known row. Whatever the method throws passes on to the
// caller; a null answer means "not found". Names from the name space are interned strings,
// which carry only their UTF-8 form; Java code reads a string's characters, so each name
// gets its character form before it is handed over.
#include "ClassLoading/Loading/ooClassLoaderObject.h"

#include <cstdint>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooString.h"

namespace {
typedef ooClass* (*NameQuery)(ooObject* loader, ooString* name);
ooString* ForJava(ooString* name) {
    if (name != nullptr) ooString::EnsureUnicode(name);
    return name;
}
ooClass* Ask(ooTransitionVector* row, ooObject* loader, ooString* name) {
    name = ForJava(name);
    return reinterpret_cast<NameQuery>(row)(loader, name);
}
}  // namespace

ooClass* ClassLoaderObject_HandleLoadClass(ooObject* loader, ooString* name) {
    typedef ooClass* (*HandleLoadClass)(ooObject*, ooString*, int32_t);
    return reinterpret_cast<HandleLoadClass>(ooWK_java_lang_ClassLoader_handleLoadClass)(loader, ForJava(name), 0);
}

ooClass* ClassLoaderObject_HandleLoadClassNoSystem(ooObject* loader, ooString* name) {
    return Ask(ooWK_java_lang_ClassLoader_handleLoadClassNoSystem, loader, name);
}

ooClass* ClassLoaderObject_FindLoadedClass(ooObject* loader, ooString* name) {
    return Ask(ooWK_java_lang_ClassLoader_findLoadedClass, loader, name);
}

ooClass* ClassLoaderObject_FindArrayClass(ooObject* loader, ooString* descriptor) {
    return Ask(ooWK_java_lang_ClassLoader_findArrayClass, loader, descriptor);
}

void ClassLoaderObject_InsertArrayClass(ooObject* loader, ooString* descriptor, ooClass* cls) {
    typedef void (*InsertArrayClass)(ooObject*, ooString*, ooClass*);
    reinterpret_cast<InsertArrayClass>(ooWK_java_lang_ClassLoader_insertArrayClass)(loader, ForJava(descriptor), cls);
}
