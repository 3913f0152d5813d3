// VMSupport's natives about classes, objects and reflection: the classes of the calling
// frames, class loaders and their specific data, system resources and properties, the
// URL of a resource, finalization on demand, constructors without exceptions, the
// accessible flags of reflection objects, and binding a class's natives ahead of time.
#include "Native/Support/ooVMSupportNatives.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Native/Classes/ooClassNatives.h"

namespace {

[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

// Returns its argument, so a null check can stand inside the expression that uses the pointer.
template <typename T>
T* NonNull(T* object) {
    if (object == nullptr) ThrowNullPointer();
    return object;
}

using ooPlatform_x86::StackTraceIterator;

// Shapes of the Java methods called directly through their well-known entries; the object a method
// or constructor works on is the first argument.
typedef ooObject* (*SetSpecific)(ooObject* loader, ooObject* key, ooObject* value);
typedef ooObject* (*GetSpecific)(ooObject* loader, ooObject* key);
typedef void (*URLConstructor)(ooObject* url, ooObject* spec, ooObject* data);
typedef void (*FinalizeMethod)(ooObject* object);

// Any nonzero flag is stored as 1, so 5 and 1 leave the same field value. The row selects the
// field, which lets Field and Method objects share this code.
void SetFlagField(ooTransitionVector* row, ooObject* object, int32_t flag) {
    *static_cast<int32_t*>(WellKnownField(row, NonNull(object))) = flag != 0 ? 1 : 0;
}

}  // namespace

// The stack is walked twice because the array's length must be known before it is allocated.
ooArray* orvo_lang_VMSupport::getCallingClasses() {
    RequireBootCallerOfVMSupport();
    int32_t count = 0;
    {
        // The counting iterator has its own scope and is gone before the array is allocated.
        StackTraceIterator frames(nullptr);
        while (frames.NextMethod()) ++count;
    }
    ooArray* classes = ooArrayOf_New(WellKnownClass(ooWK_java_lang_Class), count);
    // No allocation follows, so the frames walked again are those counted.
    StackTraceIterator frames(nullptr);
    // Entries run from the newest frame outwards, so three frames fill indexes 0 to 2; both
    // conditions bound the loop.
    for (int32_t i = 0; i < count && frames.NextMethod(); ++i)
        ooArray_StoreObject(classes, i, reinterpret_cast<ooObject*>(frames.Class()));
    return classes;
}

// A negative depth answers null without a stack walk; otherwise one frame is added, so 0 is looked
// up as 1.
ooClass* orvo_lang_VMSupport::getCallingClass(int32_t depth) {
    RequireBootCallerOfVMSupport();
    return depth < 0 ? nullptr : VarneGetCallingClass(nullptr, depth + 1);
}

ooObject* orvo_lang_VMSupport::getCallingClassLoader() {
    RequireBootCallerOfVMSupport();
    return VarneGetCallingClassLoader(nullptr, 2);
}

// The caller check comes before the null check here, as in the other natives below, so it runs
// even when the argument is null.
ooObject* orvo_lang_VMSupport::getClassLoader(ooClass* cls) {
    RequireBootCallerOfVMSupport();
    return NonNull(cls)->ClassLoader();
}

ooArray* orvo_lang_VMSupport::getSystemResourceAsArray(ooString* name) {
    RequireBootCallerOfVMSupport();
    // EnsureUTF8 must run before UTFChars is read on the same string.
    ooString::EnsureUTF8(NonNull(name));
    return SystemNameSpace()->GetSystemResourceAsArray(name->UTFChars());
}

// Reads the static field of System directly, so the security manager check in System.getProperties
// does not take place.
ooObject* orvo_lang_VMSupport::getSystemProperties_noSecurityManager() {
    RequireBootCallerOfVMSupport();
    return *static_cast<ooObject**>(WellKnownStaticField(ooWK_java_lang_System_properties));
}

ooObject* orvo_lang_VMSupport::setClassLoaderSpecific(ooObject* loader, ooObject* key, ooObject* value) {
    RequireBootCallerOfVMSupport();
    // Calls the loader's own Java method and hands back its result; only the loader is checked for
    // null, while key and value go through unchanged.
    return reinterpret_cast<SetSpecific>(ooWK_java_lang_ClassLoader_setSpecific)(NonNull(loader), key, value);
}

ooObject* orvo_lang_VMSupport::getClassLoaderSpecific(ooObject* loader, ooObject* key) {
    RequireBootCallerOfVMSupport();
    return reinterpret_cast<GetSpecific>(ooWK_java_lang_ClassLoader_getSpecific)(NonNull(loader), key);
}

// A URL of the resource's location in the system name space (or of its name), carrying the data.
ooObject* orvo_lang_VMSupport::createResURL(ooString* name, ooArray* data) {
    RequireBootCallerOfVMSupport();
    ooGCFrame frame;
    ooObject* slots[4];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // Name and data are put in slots before the URL is allocated, and all later uses read the
    // slots and not the parameters.
    slots[0] = reinterpret_cast<ooObject*>(NonNull(name));
    slots[1] = data;
    slots[2] = ooObject_New(WellKnownClass(ooWK_java_net_URL), false);
    ooString::EnsureUTF8(reinterpret_cast<ooString*>(slots[0]));
    ooString* location =
        SystemNameSpace()->GetSystemResourceLocation(reinterpret_cast<ooString*>(slots[0])->UTFChars());
    // A resource with no known location falls back to its plain name as the URL text.
    slots[3] = location != nullptr ? reinterpret_cast<ooObject*>(location) : slots[0];
    // ooObject_New above only makes the object, so the constructor is called here with the URL as
    // its receiver.
    reinterpret_cast<URLConstructor>(ooWK_java_net_URL_ctor)(slots[2], slots[3], slots[1]);
    return ooGCFrame_Pop(&frame, slots[2]);
}

void orvo_lang_VMSupport::finalize(ooObject* object) {
    RequireBootCallerOfVMSupport();
    // Runs on the calling thread at once, and nothing here catches what the finalizer throws, so
    // an exception reaches the caller.
    reinterpret_cast<FinalizeMethod>(ooWK_java_lang_Object_finalize)(NonNull(object));
}

// As Class.getDeclaredConstructor, with null where that throws NoSuchMethodException.
ooObject* orvo_lang_VMSupport::getDeclaredConstructor(ooClass* cls, ooArray* parameterTypes) {
    RequireBootCallerOfVMSupport();
    NonNull(cls);
    // Volatile because both are set inside the try construct and read after it, possibly after a
    // throw.
    ooObject* volatile found = nullptr;
    ooObject* volatile thrown = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        found = java_lang_Class::nativeGetDeclaredConstructor(cls, parameterTypes);
    } else {
        thrown = TakeCaughtException(&record);
    }
    // The record is popped on both paths, and before the rethrow below, so that the exception goes
    // to the caller's handler and not back to this one.
    PopInterpreterTryFrame(&record);
    // Only NoSuchMethodException is swallowed, which leaves found null; others, such as a
    // SecurityException, are thrown on.
    if (thrown != nullptr && !ooObject_instanceof(thrown, WellKnownClass(ooWK_java_lang_NoSuchMethodException)))
        ooThrowException(kThrowTagObject, thrown);
    return found;
}

void orvo_lang_VMSupport::setAccessibleField(ooObject* field, int32_t flag) {
    RequireBootCallerOfVMSupport();
    // Null is ignored here and in setAccessibleMethod, so the null check inside SetFlagField does
    // not fire for these two callers.
    if (field != nullptr) SetFlagField(ooWK_java_lang_reflect_Field_accessible, field, flag);
}

void orvo_lang_VMSupport::setAccessibleMethod(ooObject* method, int32_t flag) {
    RequireBootCallerOfVMSupport();
    if (method != nullptr) SetFlagField(ooWK_java_lang_reflect_Method_accessible, method, flag);
}

// Every native method of the class is bound now: a missing one fails here with
// UnsatisfiedLinkError rather than at its first call.
void orvo_lang_VMSupport::bindNatives(ooClass* cls) {
    RequireBootCallerOfVMSupport();
    NonNull(cls);
    // Covers the methods cls declares, not those of its superclasses. An error ends the loop at
    // once, so natives earlier in the table stay bound while later ones have not been tried.
    for (uint32_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* method = &cls->fMethods[i];
        if (method->IsNative()) LinkNativeMethod(method, true);
    }
}
