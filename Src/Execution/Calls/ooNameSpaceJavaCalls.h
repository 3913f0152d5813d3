// What the name space's services ask of Java objects: the classes a registered class
// loader lists, a stream over resource bytes, and a loader's own resource stream. Each
// goes through a well-known vector and may throw what the Java side throws.
#ifndef OO_NAME_SPACE_JAVA_CALLS_H
#define OO_NAME_SPACE_JAVA_CALLS_H

#include <cstdint>

struct ooArray;
struct ooObject;
struct ooString;

// java/lang/ClassLoader's classesData (a Class[]) and classesCount of the loader.
ooArray* LoaderClassesData(ooObject* loader);
int32_t LoaderClassesCount(ooObject* loader);
// A new java/io/ByteArrayInputStream over the bytes.
ooObject* NewByteArrayInputStream(ooArray* bytes);
// The loader's getResourceAsStream(String) of java/lang/ClassLoader.
ooObject* LoaderResourceAsStream(ooObject* loader, ooString* name);

#endif  // OO_NAME_SPACE_JAVA_CALLS_H
