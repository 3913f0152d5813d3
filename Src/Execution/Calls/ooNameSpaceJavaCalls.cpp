/*
 * Fetches class loader state straight from the object's fields and reaches Java methods by casting
 * well-known vectors to function pointers, with the receiver as first argument.
 */
#include "Execution/Calls/ooNameSpaceJavaCalls.h"

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

ooArray* LoaderClassesData(ooObject* loader) {
    return *static_cast<ooArray**>(WellKnownField(ooWK_java_lang_ClassLoader_classesData, loader));
}

int32_t LoaderClassesCount(ooObject* loader) {
    return *static_cast<int32_t*>(WellKnownField(ooWK_java_lang_ClassLoader_classesCount, loader));
}

// The bytes stay a root while the stream is allocated; the new stream while its
// constructor runs.
ooObject* NewByteArrayInputStream(ooArray* bytes) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = bytes;
    // This allocation can move objects, so the bytes sit in the frame first and the constructor
    // below gets slots[1] instead of the parameter.
    slots[0] = ooObject_New(WellKnownClass(ooWK_java_io_ByteArrayInputStream), false);
    reinterpret_cast<void (*)(ooObject*, ooObject*)>(ooWK_java_io_ByteArrayInputStream_ctor)(slots[0], slots[1]);
    return ooGCFrame_Pop(&frame, slots[0]);
}

// Resolves the name on the loader object itself, so an override in the loader's class is not
// chosen here: the vector named is ClassLoader's own.
ooObject* LoaderResourceAsStream(ooObject* loader, ooString* name) {
    // Java code reads the name's characters.
    ooString::EnsureUnicode(name);
    return reinterpret_cast<ooObject* (*)(ooObject*, ooString*)>(ooWK_java_lang_ClassLoader_getResourceAsStream)(
        loader, name);
}
