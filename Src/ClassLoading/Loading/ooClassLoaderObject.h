// What the name space asks of java.lang.ClassLoader objects. Each call runs a Java method
// of the loader (through the execution engine's well-known methods) and may throw what that
// method throws; a null answer means "not found".
#ifndef OO_CLASS_LOADER_OBJECT_H
#define OO_CLASS_LOADER_OBJECT_H

struct ooClass;
struct ooObject;
struct ooString;

// handleLoadClass(String, boolean) with the flag false.
ooClass* ClassLoaderObject_HandleLoadClass(ooObject* loader, ooString* name);
// handleLoadClassNoSystem(String).
ooClass* ClassLoaderObject_HandleLoadClassNoSystem(ooObject* loader, ooString* name);
// findLoadedClass(String).
ooClass* ClassLoaderObject_FindLoadedClass(ooObject* loader, ooString* name);
// findArrayClass(String) and insertArrayClass(String, Class) with an array descriptor.
ooClass* ClassLoaderObject_FindArrayClass(ooObject* loader, ooString* descriptor);
void ClassLoaderObject_InsertArrayClass(ooObject* loader, ooString* descriptor, ooClass* cls);

#endif  // OO_CLASS_LOADER_OBJECT_H
