// The natives of object serialization that reflection cannot provide: making an object of
// a serializable class by running only the no-argument constructor of its first
// non-serializable superclass, whether a class has a static initializer (which the
// default serial version UID counts), and the class loader classes are resolved with.
#ifndef OO_SERIALIZATION_NATIVES_H
#define OO_SERIALIZATION_NATIVES_H

#include <cstdint>

struct ooClass;
struct ooNativeTable;
struct ooObject;

struct java_io_ObjectInputStream {
    // A new object of cls on which only initClass's no-argument constructor has run.
    // initClass must be cls or one of its superclasses, and its constructor must be
    // accessible from cls (public, protected, or package access in cls's own package).
    static ooObject* allocateObject(ooClass* cls, ooClass* initClass);
    // The class loader of the newest Java frame whose class has one (null: none has).
    static ooObject* getUserClassLoaderOnStack();
};

struct java_io_ObjectStreamClass {
    static uint8_t hasStaticInitializer(ooClass* cls);
};

extern ooNativeTable kNatives_java_io_ObjectInputStream;
extern ooNativeTable kNatives_java_io_ObjectStreamClass;

#endif  // OO_SERIALIZATION_NATIVES_H
