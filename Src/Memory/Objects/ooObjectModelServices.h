// What objects, arrays and strings need from the heap and from class loading, gathered
// in one record that those subsystems install (ooObjectModel_Install) when they start:
// the heap's object allocation and the class relations of loaded classes. Until they
// are installed, allocation throws OutOfMemoryError and class services fail clearly.
#ifndef OO_OBJECT_MODEL_SERVICES_H
#define OO_OBJECT_MODEL_SERVICES_H

#include <cstdint>

struct ooClass;
struct ooObject;
struct ooThread;
struct ooVTable;

struct ooObjectModelServices {
    // The heap's object allocation: a zeroed block of size bytes with the class word written
    // and a zero monitor word, linked for finalization when asked; parked in the thread's
    // fResultObject. Throws OutOfMemoryError when the heap is exhausted.
    ooObject* (*fAllocObject)(ooThread* thread, uint32_t size, bool finalizable,
                              ooVTable* classWord);
    // Payload bytes of an object's heap block (its header size field minus 4).
    uint32_t (*fObjectSize)(ooObject* object);
    // Whether the heap moves objects (strings then keep no inline text).
    bool (*fHeapCompacts)();
    // Marks the holder's card after a reference store when the young generation is on; null
    // while there is no young generation.
    void (*fMarkObjectCard)(ooObject* holder);
    // Whether the address is an object of the heap (taken under the heap's lock, so that
    // diagnostics may ask about other threads' objects).
    bool (*fIsHeapObject)(const void* address);

    // Links (and prepares and initialises, as asked) a class; may throw.
    void (*fLinkClass)(ooClass* cls, bool prepare, bool initialize);
    // Whether a value of class source may be stored where target is expected.
    bool (*fIsAssignableFrom)(ooClass* target, ooClass* source);
    // The one-dimensional array class of the element class, from its name space.
    ooClass* (*fGetArrayClass)(ooClass* elementClass);
    // Whether the class is java/lang/Object, java/lang/Cloneable or java/io/Serializable of
    // its name space: the element types that admit every array.
    bool (*fIsArrayRootType)(ooClass* cls);
    // Runs the class's <init>()V non-virtually on the object; may throw.
    void (*fRunDefaultConstructor)(ooObject* object);
    // java/lang/String and char[] of the system name space, once loaded.
    ooClass* fStringClass;
    ooClass* fCharArrayClass;
    ooClass* fByteArrayClass;
};

// The services in force; never null.
const ooObjectModelServices& ooObjectModel_Services();
// Installs a new set (copied) and returns the previous one.
ooObjectModelServices ooObjectModel_Install(const ooObjectModelServices& services);

#endif  // OO_OBJECT_MODEL_SERVICES_H
