// The natives of java.lang.Class: questions about the class record, loading by name and
// making instances. The receiver of an instance native is the class record itself.
#include "Native/Classes/ooClassNatives.h"

#include <cstdint>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Classes/ooClassNameText.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Runtime/Options/ooCmdLineArgs.h"

using namespace ooClassNativeSupport;

namespace {

// ---- Loading by name.

// The loader's handleLoadClass(String, boolean), which answers null or throws when the
// loader does not have the class.
ooClass* LoaderHandleLoadClass(ooObject* loader, ooString* name, bool initialize) {
    // The well-known entry is called through a cast pointer, so this type has to match the Java
    // method: receiver first, then the arguments, with the boolean passed as an int32_t.
    typedef ooClass* (*HandleLoadClass)(ooObject*, ooString*, int32_t);
    return reinterpret_cast<HandleLoadClass>(ooWK_java_lang_ClassLoader_handleLoadClass)(
        loader, name, initialize ? 1 : 0);
}

// Loads through the system name space inside a try frame, so that the name buffer is
// released before whatever stopped the load is thrown on.
ooClass* LoadByConvertedName(ooString* name, ooObject* loader, bool initialize) {
    ooConvertedClassName converted(name);
    if (converted.Text() == nullptr) ThrowOutOfMemory();
    ooCatchHandler record;
    // Assigned inside the try block and read after it, hence volatile. It stays null when the load
    // throws.
    ooClass* volatile loaded = nullptr;
    if (OO_TRY(record)) {
        loaded = SystemNameSpace()->LoadClass(converted.Text(), loader, true, true, initialize, true, false);
    }
    // The frame is popped before anything is thrown below, so that those throws go to the caller's
    // handler and not back into this one.
    PopInterpreterTryFrame(&record);
    const char* tag = record.fType;
    void* thrown = record.fValue;
    // The load came back with neither a class nor a throw. The exception is made before the
    // release, because Release() clears the text it is built from.
    if (tag == nullptr && loaded == nullptr) {
        ooObject* notFound = NewClassNotFoundExceptionForInternalName(converted.Text());
        converted.Release();
        ThrowVMException(notFound, "java/lang/ClassNotFoundException");
    }
    // Has to precede the rethrow, since the destructor runs only on a normal return. On the normal
    // path the destructor then finds nothing left to free.
    converted.Release();
    if (tag != nullptr) ooThrowException(tag, thrown);
    return loaded;
}

// ---- Member classes: the rows of the InnerClasses table.

bool DescribesItself(ooClass* cls, const ooInnerClass& row) { return row.fInnerName == cls->fName; }
bool BelongsAsOuter(ooClass* cls, const ooInnerClass& row) { return row.fOuterName == cls->fName; }

// The last row that describes the class itself, or null.
const ooInnerClass* OwnRow(ooClass* cls) {
    const ooInnerClass* own = nullptr;
    for (uint32_t i = 0; i < cls->fInnerClassCount; ++i)
        if (DescribesItself(cls, cls->fInnerClasses[i])) own = &cls->fInnerClasses[i];
    return own;
}

// A class named by an InnerClasses row, loaded through the class's name space and loader.
ooClass* LoadNamedBy(ooClass* cls, ooString* name) {
    return cls->fNameSpace->LoadClass(name->UTFChars(), cls->fClassLoader, false, true, false, false, false);
}

// The member classes of the class, all or only the public ones, each linked.
ooArray* MemberClasses(ooClass* cls, bool publicOnly) {
    // Works in two passes over the same rows: the first loads the members and counts those wanted,
    // the second loads them again, links them and stores them. Counting first gives an array of
    // the exact size. With one public and one private member, publicOnly counts 1 and otherwise 2;
    // a class without members gets an empty array, not null.
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = reinterpret_cast<ooObject*>(cls);
    int32_t count = 0;
    for (uint32_t i = 0; i < cls->fInnerClassCount; ++i) {
        // Loading a class can allocate, so the class is taken from its frame slot again on each
        // round and not kept in a local across the load.
        cls = reinterpret_cast<ooClass*>(slots[0]);
        if (!BelongsAsOuter(cls, cls->fInnerClasses[i])) continue;
        // The load comes before the access test, so a non-public member is loaded too when only
        // public ones are asked for, and a throw from its load ends the query.
        LoadNamedBy(cls, cls->fInnerClasses[i].fInnerName);
        if (!publicOnly || (cls->fInnerClasses[i].fAccessFlags & ooPUBLIC) != 0) ++count;
    }
    slots[1] = ooArrayOf_New(WellKnownClass(ooWK_java_lang_Class), count);
    int32_t filled = 0;
    // Both passes must pick rows by the same two tests. The bound on filled keeps the stores
    // inside the array, which has room for count elements.
    for (uint32_t i = 0; i < cls->fInnerClassCount && filled < count; ++i) {
        cls = reinterpret_cast<ooClass*>(slots[0]);
        const ooInnerClass& row = cls->fInnerClasses[i];
        if (!BelongsAsOuter(cls, row)) continue;
        if (publicOnly && (row.fAccessFlags & ooPUBLIC) == 0) continue;
        ooClass* member = LoadNamedBy(cls, row.fInnerName);
        ooClass::Link(member, false, false);
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[1]), filled++, reinterpret_cast<ooObject*>(member));
    }
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[1]));
}

// ---- newInstance.

// The class's own constructor <init>()V, or null.
ooMethod* DefaultConstructor(ooClass* cls) {
    // Searches the methods the class itself declares and never its superclass, as constructors are
    // not inherited. Name and signature are matched by pointer against the strings kept in the
    // class's own name space.
    ooNameSpace* ns = cls->fNameSpace;
    for (uint32_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* m = &cls->fMethods[i];
        if (m->IsConstructor() && m->fName == ns->fName_init && m->fSignature == ns->fSig_void) return m;
    }
    return nullptr;
}

}  // namespace

// ---- Loading.

ooClass* java_lang_Class::forNameNative(ooString* name, int32_t initialize, ooObject* loader) {
    // A null name is reported as a class that was not found, with an empty message, and not as a
    // null pointer.
    if (name == nullptr) ThrowVMException(NewClassNotFoundException(""), "java/lang/ClassNotFoundException");
    // Both "a.b.C" and "a/b/C" pass, as does "[I". Names such as "a..C" or "a.b/C" and the names
    // of primitive types are refused here, before any loader is asked.
    if (IsPrimitiveTypeName(TextOf(name)) || !IsValidClassNameString(name, true))
        ThrowVMException(NewClassNotFoundException(TextOf(name)), "java/lang/ClassNotFoundException");
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // Name and loader stay in frame slots because the calls below can run Java code and allocate.
    slots[0] = name;
    slots[1] = loader;
    ooClass* cls;
    // Array names skip the loader's own method even when a loader is given: they go through the
    // system name space, with that loader passed along.
    if (loader != nullptr && TextOf(name)[0] != '[') {
        // A user loader decides alone; what it hands back is made ready for use.
        cls = LoaderHandleLoadClass(loader, ForJava(name), initialize != 0);
        // The loader call may have run a collection, so the name is fetched from its slot before
        // the message is made from it.
        name = static_cast<ooString*>(slots[0]);
        if (cls == nullptr)
            ThrowVMException(NewClassNotFoundException(TextOf(name)), "java/lang/ClassNotFoundException");
        ooClass::Link(cls, true, true);
    } else {
        // Without a loader, the calling class's loader is used. A loader given together with an
        // array name stays in slots[1] unchanged.
        if (loader == nullptr) slots[1] = VarneGetCallingClassLoader(nullptr, 2);
        cls = LoadByConvertedName(static_cast<ooString*>(slots[0]), slots[1], initialize != 0);
    }
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, reinterpret_cast<ooObject*>(cls)));
}

ooObject* java_lang_Class::getCallingClassLoader() { return VarneGetCallingClassLoader(nullptr, 2); }

ooClass* java_lang_Class::getPrimitiveClass(ooString* name) {
    if (name == nullptr) ThrowNullPointer();
    return SystemNameSpace()->GetPrimitiveClass(TextOf(name));
}

ooObject* java_lang_Class::newInstance(ooClass* cls) {
    // The checks run in a fixed order that decides which exception is seen: linking, then
    // interface or abstract, then a missing constructor, then access. An abstract class without a
    // <init>()V therefore gives InstantiationException, not NoSuchMethodException.
    ooClass::Link(cls, true, true);
    if ((cls->fFlags & (ooINTERFACE | ooABSTRACT)) != 0)
        ThrowVMException(NewInstantiationException(ClassNameString(cls)), "java/lang/InstantiationException");
    ooMethod* constructor = DefaultConstructor(cls);
    if (constructor == nullptr)
        ThrowVMException(NewNoSuchMethodException(TextOf(cls->fName), "<init>()V"),
                         "java/lang/NoSuchMethodException");
    // Access is judged from the class of the nearest Java frame's method. With no such frame a
    // null class is passed as the caller.
    ooMethod* caller = NearestJavaFrameMethod();
    if (!ooClass::CanAccessMethod(cls, constructor, caller != nullptr ? caller->fClass : nullptr))
        ThrowVMException(NewIllegalAccessException("<init>()V"), "java/lang/IllegalAccessException");
    // The constructor found above serves the checks alone and is not handed on.
    return ooObject_New(cls, 1);
}

// ---- Kind and relations.

int32_t java_lang_Class::isInstance(ooClass* cls, ooObject* object) {
    // No object is an instance of a primitive class, so the answer is given without asking the
    // instance test.
    if (cls->IsPrimitive()) return 0;
    return ooObject_instanceof(object, cls) != 0 ? 1 : 0;
}

int32_t java_lang_Class::isAssignableFrom(ooClass* cls, ooClass* other) {
    if (other == nullptr) ThrowNullPointer();
    // Has to stay ahead of the primitive test: int is assignable from int, while int and long in
    // either order give 0.
    if (other == cls) return 1;
    // A primitive class converts to nothing else; its record's superclass word must not
    // make Object look assignable from int.
    if (cls->IsPrimitive() || other->IsPrimitive()) return 0;
    return ooClass::IsAssignableFrom(cls, other) ? 1 : 0;
}

int32_t java_lang_Class::isInterface(ooClass* cls) { return cls->IsInterface() ? 1 : 0; }
int32_t java_lang_Class::isArray(ooClass* cls) { return cls->IsArrayClass() ? 1 : 0; }
int32_t java_lang_Class::isPrimitive(ooClass* cls) { return cls->IsPrimitive() ? 1 : 0; }

ooString* java_lang_Class::getName(ooClass* cls) { return ClassNameString(cls); }

// Bit 0x20 is ACC_SUPER in a class file, which Java code never sees as a modifier.
int32_t java_lang_Class::getModifiers(ooClass* cls) { return cls->fModifiers & ~0x20; }

// Unlike getModifiers, this keeps bit 0x20: a class with fModifiers 0x21 gives 0x21 here and 0x01
// there. Primitive and array classes give 0.
int32_t java_lang_Class::getPrivateModifiers(ooClass* cls) {
    if (cls->IsPrimitive() || cls->IsArrayClass()) return 0;
    return cls->fModifiers;
}

ooObject* java_lang_Class::nativeGetClassLoader(ooClass* cls) { return cls->fClassLoader; }

int32_t java_lang_Class::nativeInBootclasspath(ooClass* cls) { return (cls->fMoreFlags & ooBOOTCLASS) != 0 ? 1 : 0; }

ooClass* java_lang_Class::getSuperclass(ooClass* cls) {
    // Interfaces and primitive classes answer null without being linked, whatever their record's
    // superclass word holds. Array classes go on to the field.
    if (cls->IsPrimitive() || cls->IsInterface()) return nullptr;
    ooClass::Link(cls, false, false);
    return cls->fSuperClass;
}

ooArray* java_lang_Class::getInterfaces(ooClass* cls) {
    if (!cls->IsPrimitive()) ooClass::Link(cls, false, false);
    // In strict mode an array class reports no interfaces; otherwise the count in its record is
    // used. A count of 0 gives an empty array, not null.
    int32_t count = cls->IsArrayClass() && gCmdLineArgs.fStrict ? 0 : cls->fInterfaceCount;
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = reinterpret_cast<ooObject*>(cls);
    slots[1] = ooArrayOf_New(WellKnownClass(ooWK_java_lang_Class), count);
    // The allocation above may run a collection, so the class is read back from its slot before
    // its interface table is used.
    cls = reinterpret_cast<ooClass*>(slots[0]);
    for (int32_t i = 0; i < count; ++i) {
        ooClass* interface = cls->fInterfaceClasses[i];
        // A missing entry ends the whole query with NullPointerException; no partly filled array
        // is returned. The frame is unlinked first because the throw leaves this function.
        if (interface == nullptr) {
            UnlinkGCFrame(&frame);
            ThrowNullPointer();
        }
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[1]), i, reinterpret_cast<ooObject*>(interface));
    }
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[1]));
}

ooClass* java_lang_Class::getComponentType(ooClass* cls) {
    if (!cls->IsArrayClass()) return nullptr;
    ooArrayClass* array = static_cast<ooArrayClass*>(cls);
    // The record keeps the innermost element class and the number of dimensions, not the class one
    // level down, so that one is built up from the element. For int[][][] the depth is 3: the loop
    // runs for levels 1 and 2 and makes int[] and then int[][]. For int[] it does not run and the
    // answer is int.
    ooClass* element = array->fComponentClass;
    uint32_t depth = array->fDepth;
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = reinterpret_cast<ooObject*>(element);
    for (uint32_t level = 1; level < depth; ++level) {
        // The slot holds the class reached so far, which keeps it visible to the collector while
        // the next array class is fetched.
        ooClass* current = reinterpret_cast<ooClass*>(slots[0]);
        slots[0] = reinterpret_cast<ooObject*>(element->fNameSpace->GetArrayClass(current));
    }
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, slots[0]));
}

ooArray* java_lang_Class::getSigners(ooClass* cls) { return reinterpret_cast<ooArray*>(cls->fSigners); }

// ---- Member classes.

ooClass* java_lang_Class::getDeclaringClass(ooClass* cls) {
    const ooInnerClass* own = OwnRow(cls);
    // Null for a top-level class, which has no row of its own, and also for a local or anonymous
    // class, whose row names no outer class.
    if (own == nullptr || own->fOuterName == nullptr) return nullptr;
    return LoadNamedBy(cls, own->fOuterName);
}

ooClass* java_lang_Class::getEnclosingClass(ooClass* cls) {
    const ooInnerClass* own = OwnRow(cls);
    if (own == nullptr) return nullptr;
    // This is where the answer differs from getDeclaringClass: a local or anonymous class has no
    // declaring class but does have an enclosing one, which its row does not name, so the class
    // record is asked.
    if (own->fOuterName == nullptr) return ooJClass::EnclosingClass(static_cast<ooJClass*>(cls));
    return LoadNamedBy(cls, own->fOuterName);
}

// An anonymous class is known by a row for itself without a simple name. A single such row is
// enough, whereas OwnRow goes by the last row that matches.
int32_t java_lang_Class::isAnonymousClass(ooClass* cls) {
    for (uint32_t i = 0; i < cls->fInnerClassCount; ++i)
        if (DescribesItself(cls, cls->fInnerClasses[i]) && cls->fInnerClasses[i].fSimpleName == nullptr) return 1;
    return 0;
}

ooArray* java_lang_Class::nativeGetClasses(ooClass* cls) { return MemberClasses(cls, true); }
ooArray* java_lang_Class::nativeGetDeclaredClasses(ooClass* cls) { return MemberClasses(cls, false); }

// ---- Protection domain and class-file attributes.

ooObject* java_lang_Class::getProtectionDomainNative(ooClass* cls) { return ooClass::ProtectionDomain(cls, true); }

void java_lang_Class::setProtectionDomain(ooClass* cls, ooObject* domain) {
    if (domain == nullptr) ThrowNullPointer();
    // The domain can be set once. A second call throws even with the same object, and so does a
    // call on a class that defineClassNativePD already gave a domain.
    if (cls->fProtectionDomain != nullptr)
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    ooObject_StoreObject(reinterpret_cast<ooObject*>(cls), &cls->fProtectionDomain, domain);
}

ooString* java_lang_Class::getSignatureAttribute(ooClass* cls) {
    // Must come before the cast below, which treats the record as an ooJClass; primitive and array
    // classes leave here.
    if (cls->IsPrimitive() || cls->IsArrayClass()) return nullptr;
    ooClass::Link(cls, true, false);
    ClassAnnotationInfo* info = static_cast<ooJClass*>(cls)->fExtraAttributes;
    // Null both when the class has no extra attributes and when it has them without a signature,
    // since ForJava passes null through.
    return info != nullptr ? ForJava(info->fSignature) : nullptr;
}

namespace {
// One word gives both the Java method name and the C++ member, so the two must be spelled alike;
// renaming the member alone would change the name being registered.
#define ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&java_lang_Class::name)}
// The row of nulls ends the table and must stay last. Each signature has to agree with the
// parameters of its function, as the cast to void* hides a mismatch from the compiler.
// forNameNative is also listed in the rows of java.lang.ClassLoader, so a change to its signature
// has to be made in both tables.
const ooNativeMethodRow kClassRows[] = {
    ROW(forNameNative, "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;"),
    ROW(getCallingClassLoader, "()Ljava/lang/ClassLoader;"),
    ROW(getPrimitiveClass, "(Ljava/lang/String;)Ljava/lang/Class;"),
    ROW(newInstance, "()Ljava/lang/Object;"),
    ROW(isInstance, "(Ljava/lang/Object;)Z"),
    ROW(isAssignableFrom, "(Ljava/lang/Class;)Z"),
    ROW(isInterface, "()Z"),
    ROW(isArray, "()Z"),
    ROW(isPrimitive, "()Z"),
    ROW(getName, "()Ljava/lang/String;"),
    ROW(getModifiers, "()I"),
    ROW(getPrivateModifiers, "()I"),
    ROW(nativeGetClassLoader, "()Ljava/lang/ClassLoader;"),
    ROW(nativeInBootclasspath, "()Z"),
    ROW(getSuperclass, "()Ljava/lang/Class;"),
    ROW(getInterfaces, "()[Ljava/lang/Class;"),
    ROW(getComponentType, "()Ljava/lang/Class;"),
    ROW(getSigners, "()[Ljava/lang/Object;"),
    ROW(getDeclaringClass, "()Ljava/lang/Class;"),
    ROW(getEnclosingClass, "()Ljava/lang/Class;"),
    ROW(isAnonymousClass, "()Z"),
    ROW(nativeGetClasses, "()[Ljava/lang/Class;"),
    ROW(nativeGetDeclaredClasses, "()[Ljava/lang/Class;"),
    ROW(getProtectionDomainNative, "()Ljava/security/ProtectionDomain;"),
    ROW(setProtectionDomain, "(Ljava/security/ProtectionDomain;)V"),
    ROW(getSignatureAttribute, "()Ljava/lang/String;"),
    ROW(getEnclosingConstructor, "()Ljava/lang/reflect/Constructor;"),
    ROW(getEnclosingMethod, "()Ljava/lang/reflect/Method;"),
    ROW(nativeGetFields, "()[Ljava/lang/reflect/Field;"),
    ROW(nativeGetMethods, "()[Ljava/lang/reflect/Method;"),
    ROW(nativeGetConstructors, "()[Ljava/lang/reflect/Constructor;"),
    ROW(nativeGetDeclaredFields, "()[Ljava/lang/reflect/Field;"),
    ROW(nativeGetDeclaredMethods, "()[Ljava/lang/reflect/Method;"),
    ROW(nativeGetDeclaredConstructors, "()[Ljava/lang/reflect/Constructor;"),
    ROW(nativeGetField, "(Ljava/lang/String;)Ljava/lang/reflect/Field;"),
    ROW(nativeGetMethod, "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;"),
    ROW(nativeGetConstructor, "([Ljava/lang/Class;)Ljava/lang/reflect/Constructor;"),
    ROW(nativeGetDeclaredField, "(Ljava/lang/String;)Ljava/lang/reflect/Field;"),
    ROW(nativeGetDeclaredMethod, "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;"),
    ROW(nativeGetDeclaredConstructor, "([Ljava/lang/Class;)Ljava/lang/reflect/Constructor;"),
    ROW(getDeclaredAnnotationsImpl, "()[Ljava/lang/annotation/Annotation;"),
    {nullptr, nullptr, nullptr},
};
#undef ROW
}  // namespace

// Ties the rows to the class by its internal name, with '/' as the separator.
ooNativeTable kNatives_java_lang_Class = {"java/lang/Class", kClassRows, nullptr, nullptr};
