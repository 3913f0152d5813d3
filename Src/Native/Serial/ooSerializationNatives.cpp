/*
 * Makes objects for deserialization and answers two questions the Java side asks about classes and
 * loaders. allocateObject checks the class, its relation to initClass and the constructor's access
 * before it allocates anything, then runs that single constructor on the new object. The
 * constructor and static initializer lookups share FindOwnMethod, which relies on interned names
 * taken from the class's name space. The two tables at the end tie the functions to their Java
 * signatures.
 */
#include "Native/Serial/ooSerializationNatives.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/StackWalk/ooCallerFrame.h"

namespace {

// A method declared by the class itself; member names and signatures are interned, so a
// match is a pointer comparison.
ooMethod* FindOwnMethod(ooClass* cls, ooString* name, ooString* signature) {
    // Superclasses are not searched, and null means the class declares no such method itself.
    for (uint32_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* m = &cls->fMethods[i];
        if (m->fName == name && m->fSignature == signature) return m;
    }
    return nullptr;
}

[[noreturn]] void ThrowInstantiation(ooClass* cls) {
    ThrowVMException(NewInstantiationException(cls->fName), "java/lang/InstantiationException");
}

}  // namespace

ooObject* java_io_ObjectInputStream::allocateObject(ooClass* cls, ooClass* initClass) {
    if (cls == nullptr || initClass == nullptr)
        ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    // Interfaces, abstract classes, primitives and arrays have no instances a constructor could
    // set up, so they are refused before linking.
    if ((cls->fFlags & (ooINTERFACE | ooABSTRACT | ooPRIMITIVE)) != 0 || cls->IsArrayClass()) ThrowInstantiation(cls);
    ooClass::Link(cls, true, true);
    // Running a constructor of a class the object is not an instance of would break the
    // object's type, so initClass must lie on cls's superclass chain (cls is no interface).
    if (!ooClass::IsSubclassOf(cls, initClass))
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    ooNameSpace* ns = initClass->fNameSpace;
    // The name and signature come from initClass's own name space, since the lookup compares
    // pointers and not text.
    ooMethod* constructor = FindOwnMethod(initClass, ns->fName_init, ns->fSig_void);
    // The exception names initClass, the class lacking the constructor, and not cls.
    if (constructor == nullptr || (constructor->fFlags & ooSTATIC) != 0) ThrowInstantiation(initClass);
    uint32_t access = constructor->fFlags & ooACCESS_MASK;
    // Package access needs the same loader as well as the same package, so equally named packages
    // of two loaders do not match. A private constructor meets none of the cases and is refused,
    // even when cls is initClass.
    bool accessible = access == ooPUBLIC || access == ooPROTECTED ||
                      (access == 0 && cls->fClassLoader == initClass->fClassLoader &&
                       ooClass::SamePackage(cls, initClass));
    if (!accessible) ThrowVMException(NewIllegalAccessException("<init>()V"), "java/lang/IllegalAccessException");
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The new object lives in a GC frame slot because the constructor runs Java code; the result
    // is taken from the slot afterwards.
    slots[0] = ooObject_New(cls, 0);
    // With C extending B extending A and initClass A, the object is a C, but the constructors of B
    // and C do not run here.
    CallMethodVarargs(constructor, slots[0]);
    return ooGCFrame_Pop(&frame, slots[0]);
}

// The -1 stands where a frame depth would go and asks for the newest frame whose class has a
// loader.
ooObject* java_io_ObjectInputStream::getUserClassLoaderOnStack() { return VarneGetCallingClassLoader(nullptr, -1); }

// Answers 1 only for a static initializer declared by cls itself; one inherited from a superclass
// does not count.
uint8_t java_io_ObjectStreamClass::hasStaticInitializer(ooClass* cls) {
    if (cls == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooMethod* m = FindOwnMethod(cls, cls->fNameSpace->fName_clinit, cls->fNameSpace->fSig_void);
    return m != nullptr && (m->fFlags & ooSTATIC) != 0 ? 1 : 0;
}

namespace {

// Each signature has to agree with the C++ parameters of its function, because the cast to void*
// removes any type check.
const ooNativeMethodRow kObjectInputStreamRows[] = {
    {"allocateObject", "(Ljava/lang/Class;Ljava/lang/Class;)Ljava/lang/Object;",
     reinterpret_cast<void*>(&java_io_ObjectInputStream::allocateObject)},
    {"getUserClassLoaderOnStack", "()Ljava/lang/ClassLoader;",
     reinterpret_cast<void*>(&java_io_ObjectInputStream::getUserClassLoaderOnStack)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kObjectStreamClassRows[] = {
    {"hasStaticInitializer", "(Ljava/lang/Class;)Z",
     reinterpret_cast<void*>(&java_io_ObjectStreamClass::hasStaticInitializer)},
    {nullptr, nullptr, nullptr},
};

}  // namespace

ooNativeTable kNatives_java_io_ObjectInputStream = {"java/io/ObjectInputStream", kObjectInputStreamRows, nullptr,
                                                     nullptr};
ooNativeTable kNatives_java_io_ObjectStreamClass = {"java/io/ObjectStreamClass", kObjectStreamClassRows, nullptr,
                                                     nullptr};
