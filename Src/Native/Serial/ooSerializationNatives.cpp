#include "Native/Serial/ooSerializationNatives.h"

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooCallerFrame.h"

namespace {

const char* Text(ooString* s) { return StringUTF8(s); }

ooMethod* FindOwnMethod(ooClass* cls, const char* name, const char* signature) {
    for (uint32_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* m = &cls->fMethods[i];
        if (std::strcmp(Text(m->fName), name) == 0 && std::strcmp(Text(m->fSignature), signature) == 0) return m;
    }
    return nullptr;
}

// Whether both internal names have the same package part (all before the last '/').
bool SamePackageName(const char* a, const char* b) {
    const char* slashA = std::strrchr(a, '/');
    const char* slashB = std::strrchr(b, '/');
    size_t lengthA = slashA == nullptr ? 0 : size_t(slashA - a);
    size_t lengthB = slashB == nullptr ? 0 : size_t(slashB - b);
    return lengthA == lengthB && std::strncmp(a, b, lengthA) == 0;
}

bool IsSuperclassOrSelf(ooClass* cls, ooClass* candidate) {
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass)
        if (c == candidate) return true;
    return false;
}

[[noreturn]] void ThrowInstantiation(ooClass* cls) {
    ThrowVMException(NewInstantiationException(cls->fName), "java/lang/InstantiationException");
}

}  // namespace

ooObject* java_io_ObjectInputStream::allocateObject(ooClass* cls, ooClass* initClass) {
    if (cls == nullptr || initClass == nullptr)
        ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    if ((cls->fFlags & (ooINTERFACE | ooABSTRACT | ooPRIMITIVE)) != 0 || cls->IsArrayClass()) ThrowInstantiation(cls);
    ooClass::Link(cls, true, true);
    // Running a constructor of a class the object is not an instance of would break the
    // object's type, so initClass must lie on cls's superclass chain.
    if (!IsSuperclassOrSelf(cls, initClass))
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    ooMethod* constructor = FindOwnMethod(initClass, "<init>", "()V");
    if (constructor == nullptr || (constructor->fFlags & ooSTATIC) != 0) ThrowInstantiation(initClass);
    uint32_t access = constructor->fFlags & ooACCESS_MASK;
    bool accessible = access == ooPUBLIC || access == ooPROTECTED ||
                      (access == 0 && cls->fClassLoader == initClass->fClassLoader &&
                       SamePackageName(Text(cls->fName), Text(initClass->fName)));
    if (!accessible) ThrowVMException(NewIllegalAccessException("<init>()V"), "java/lang/IllegalAccessException");
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooObject_New(cls, 0);
    CallMethodVarargs(constructor, slots[0]);
    return ooGCFrame_Pop(&frame, slots[0]);
}

ooObject* java_io_ObjectInputStream::getUserClassLoaderOnStack() { return VarneGetCallingClassLoader(nullptr, -1); }

uint8_t java_io_ObjectStreamClass::hasStaticInitializer(ooClass* cls) {
    if (cls == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooMethod* m = FindOwnMethod(cls, "<clinit>", "()V");
    return m != nullptr && (m->fFlags & ooSTATIC) != 0 ? 1 : 0;
}

namespace {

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
