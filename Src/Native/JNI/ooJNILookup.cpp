// The JNI functions that give native code classes and member IDs: DefineClass, FindClass,
// the four ID lookups and the conversions between IDs and reflection objects. A method ID
// is the method record and a field ID the field record.
#include <cstdio>
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Native/Classes/ooClassNatives.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// Turns names, class-file bytes and reflection objects into the references and IDs native code
// works with, and back again. The functions share one pattern: trace and optional checks first,
// then a JNIEnter and JNILeave pair around the heap work, with a try frame inside where that work
// can throw. A throw never leaves through native code; it ends as a pending exception and a null
// result. Classes and reflection objects are returned as local references through NewLocal,
// whereas member IDs are bare record addresses and take no slot. The four ID lookups differ only
// in the kind they pass to one common routine.
const char* Text(const char* s) { return s != nullptr ? s : "<NULL>"; }

const uint8_t kClassFileMagic[4] = {0xCA, 0xFE, 0xBA, 0xBE};

// The class's name with '/' as '.', for the class loader's defineClass.
ooString* DottedName(const char* name) {
    // For example, java/lang/Object becomes java.lang.Object. The caller must root the result
    // before it allocates again.
    ooString* internal = ooString::NewFromCString(name, -1);
    return ooString::ConvertClassName(internal, true);
}

enum class MemberKind { kMethod, kStaticMethod, kField, kStaticField };

const char* LookupName(MemberKind kind) {
    switch (kind) {
        case MemberKind::kMethod: return "GetMethodID";
        case MemberKind::kStaticMethod: return "GetStaticMethodID";
        case MemberKind::kField: return "GetFieldID";
        case MemberKind::kStaticField: return "GetStaticFieldID";
    }
    return "";
}

// Resolves all four kinds of member ID. The kind selects the method or field search, the required
// static-ness, the name used in traces and the error for a miss.
void* LookupMember(JNIEnv* env, jclass clazz, const char* name, const char* signature, MemberKind kind) {
    const char* volatile function = LookupName(kind);
    JNITraceCall("ooJNI_%s(0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", function, W(env), W(clazz), W(name), W(signature));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckClassRef(function, clazz);
    ooClass* cls = UnwrapClass(clazz);
    // Returning here is balanced because JNIEnter has not run yet; no exception is made pending on
    // this path.
    if (cls == nullptr || name == nullptr || signature == nullptr) return nullptr;
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // Volatile because it is written inside the try and read after a throw may have landed back in
    // this function.
    void* volatile member = nullptr;
    bool isMethod = kind == MemberKind::kMethod || kind == MemberKind::kStaticMethod;
    bool isStatic = kind == MemberKind::kStaticMethod || kind == MemberKind::kStaticField;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        // A class that already carries the initialized bit skips this step. Linking can throw, and
        // then the search below never runs.
        if (!(cls->fInternal & ooINITIALIZED)) ooClass::Link(cls, true, true);
        ooNameSpace* space = cls->fNameSpace;
        // The strings are only looked up, signature first. If either is not found, the search is
        // skipped and member stays null, which leads to the same error as a failed search.
        ooString* sig = space->FindInterned(signature, -1);
        ooString* nm = sig != nullptr ? space->FindInterned(name, -1) : nullptr;
        // The lookups hand out only a member whose static-ness is the one asked for.
        if (nm != nullptr) {
            if (isMethod) member = ooClass::FindMethod(cls, nm, sig, isStatic, false);
            else member = ooClass::FindField(cls, nm, sig, isStatic, false);
        }
        PopInterpreterTryFrame(&record);
    } else {
        TakeCaughtException(&record);
        PopInterpreterTryFrame(&record);
        SetPending(thread, NewInternalError("JNI member lookup", __LINE__));
    }
    // The trace reads the class's name from the heap, so it stays ahead of JNILeave.
    JNITrace("[JNI] %s(\"%s\", \"%s\", \"%s\") : 0x%08X\n", function, cls->fName->UTFChars(), name, signature, W(member));
    if (member == nullptr) {
        // The method error names the signature as well, since overloads share a name; the field
        // error gives only class and name.
        SetPending(thread, isMethod ? NewNoSuchMethodError(cls->fName->UTFChars(), name, signature)
                                    : NewNoSuchFieldError(cls->fName->UTFChars(), name));
    }
    JNILeave(thread);
    return member;
}

}  // namespace

// Copies the native bytes into a Java byte array and defines the class through the class loader's
// own native. Every failure inside the try gives a null result with the exception pending.
jclass ooJNI_DefineClass(JNIEnv* env, const char* name, jobject loader, const jbyte* bytes, jsize length) {
    JNITraceCall("ooJNI_DefineClass(0x%08X, 0x%08X, 0x%08X, 0x%08X, %d)\n", W(env), W(name), W(loader), W(bytes), length);
    JNICheckEnv(env);
    if (JNICheckOn() && loader != nullptr) CheckObjectRef("DefineClass", loader);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooClass* volatile result = nullptr;
    ooGCFrame frame;
    ooObject* slots[3];
    // The slots root the loader, the dotted name and the byte array, in that order, across the
    // allocations below. The push clears them, so the loader can be stored only afterwards.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = Unwrap(loader);
    ooCatchHandler record;
    if (OO_TRY(record)) {
        // Only class files: the packed form is the boot class path's alone.
        if (bytes == nullptr || length < 4 || std::memcmp(bytes, kClassFileMagic, 4) != 0) {
            // Thrown inside the try, so it reaches the caller as a pending exception like any
            // failure further down. The length test comes before the comparison, so a 3-byte input
            // is refused without reading a fourth byte.
            ThrowVMException(NewClassFormatError("not a class file"), "java/lang/ClassFormatError");
        }
        // Without a loader the class goes where the system loader keeps the classes of the
        // class path.
        if (slots[0] == nullptr)
            slots[0] = reinterpret_cast<ooObject* (*)()>(ooWK_java_lang_ClassLoader_getTheSystemClassLoader)();
        // A null name leaves slot 1 null, and the define call then receives a null name.
        if (name != nullptr) slots[1] = DottedName(name);
        // The check above guarantees a length of at least 4, so neither the allocation nor the
        // size cast below sees a negative value.
        ooArray* array = ooArray_New(PrimitiveArrayClass('B'), length);
        slots[2] = array;
        std::memcpy(array->fByte, bytes, static_cast<size_t>(length));
        ooClass* cls = java_lang_ClassLoader::defineClassNative(slots[0], reinterpret_cast<ooString*>(slots[1]), array, 0, length);
        if (cls != nullptr) ooClass::Link(cls, false, true);
        // Set only after linking, so a class whose linking throws is not handed out.
        result = cls;
        PopInterpreterTryFrame(&record);
    } else {
        JNICaught(&record, thread);
    }
    // Both the normal and the caught path come through here; the frame lives on this function's
    // stack and must be off the chain before the return.
    ooGCFrame_Pop(&frame, nullptr);
    jobject local = NewLocal(reinterpret_cast<ooObject*>(result));
    JNITrace("[JNI] DefineClass(\"%s\") : 0x%08X\n", name != nullptr ? name : "NULL", W(local));
    JNILeave(thread);
    return local;
}

jclass ooJNI_FindClass(JNIEnv* env, const char* name) {
    JNITraceCall("ooJNI_FindClass(0x%08X, 0x%08X)\n", W(env), W(name));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooClass* volatile found = nullptr;
    // Handled outside the try because nothing is thrown: the exception is made pending directly
    // and found stays null.
    if (name == nullptr) {
        PendNullPointer(thread);
    } else {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            // The loader of the Java code that called the native method: classes of the
            // application find each other as they do in Java code.
            ooObject* loader = VarneGetCallingClassLoader(thread, -1);
            JNITrace("loader from thread %p\n", static_cast<void*>(loader));
            // A throw during loading skips the assignment, so found is still null when NewLocal
            // sees it.
            found = SystemNameSpace()->LoadClass(name, loader, true, true, true, false, false);
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
    }
    jobject local = NewLocal(reinterpret_cast<ooObject*>(found));
    JNITrace("[JNI] FindClass(\"%s\") : 0x%08X\n", Text(name), W(local));
    JNILeave(thread);
    return local;
}

jmethodID ooJNI_GetMethodID(JNIEnv* env, jclass clazz, const char* name, const char* signature) {
    return static_cast<jmethodID>(LookupMember(env, clazz, name, signature, MemberKind::kMethod));
}
jmethodID ooJNI_GetStaticMethodID(JNIEnv* env, jclass clazz, const char* name, const char* signature) {
    // Asking here for an instance method gives null and a pending NoSuchMethodError, even when
    // name and signature match.
    return static_cast<jmethodID>(LookupMember(env, clazz, name, signature, MemberKind::kStaticMethod));
}
jfieldID ooJNI_GetFieldID(JNIEnv* env, jclass clazz, const char* name, const char* signature) {
    return static_cast<jfieldID>(LookupMember(env, clazz, name, signature, MemberKind::kField));
}
jfieldID ooJNI_GetStaticFieldID(JNIEnv* env, jclass clazz, const char* name, const char* signature) {
    return static_cast<jfieldID>(LookupMember(env, clazz, name, signature, MemberKind::kStaticField));
}

// Reads the method record's address out of the reflection object. A null or cleared reference, or
// an object of another class, gives a null ID and no exception.
jmethodID ooJNI_FromReflectedMethod(JNIEnv* env, jobject method) {
    JNITraceCall("ooJNI_FromReflectedMethod(0x%08X, 0x%08X)\n", W(env), W(method));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckObjectRef("FromReflectedMethod", method);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* object = Unwrap(method);
    ooMethod* result = nullptr;
    if (object != nullptr) {
        ooClass* cls = object->Class();
        // Method and Constructor each keep the record in a field of their own, so the exact class
        // decides which field is read.
        if (cls == WellKnownClass(ooWK_java_lang_reflect_Method))
            result = *static_cast<ooMethod**>(WellKnownField(ooWK_java_lang_reflect_Method_nativeref, object));
        else if (cls == WellKnownClass(ooWK_java_lang_reflect_Constructor))
            result = *static_cast<ooMethod**>(WellKnownField(ooWK_java_lang_reflect_Constructor_nativeref, object));
    }
    JNILeave(thread);
    // Only addresses are printed, so this trace can follow JNILeave.
    JNITrace("[JNI] FromReflectedMethod(0x%08X) : 0x%08X\n", W(method), W(result));
    return reinterpret_cast<jmethodID>(result);
}

jfieldID ooJNI_FromReflectedField(JNIEnv* env, jobject field) {
    JNITraceCall("ooJNI_FromReflectedField(0x%08X, 0x%08X)\n", W(env), W(field));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckObjectRef("FromReflectedField", field);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* object = Unwrap(field);
    ooField* result = nullptr;
    // The class test must come first, because the field's position is meaningful only in a Field
    // object.
    if (object != nullptr && object->Class() == WellKnownClass(ooWK_java_lang_reflect_Field))
        result = *static_cast<ooField**>(WellKnownField(ooWK_java_lang_reflect_Field_nativeref, object));
    JNILeave(thread);
    JNITrace("[JNI] FromReflectedField(0x%08X) : 0x%08X\n", W(field), W(result));
    return reinterpret_cast<jfieldID>(result);
}

// Builds a new reflection object from the method record. The isStatic flag serves the check and
// the trace; the object is made from the record alone.
jobject ooJNI_ToReflectedMethod(JNIEnv* env, jclass clazz, jmethodID id, jboolean isStatic) {
    JNITraceCall("ooJNI_ToReflectedMethod(0x%08X, 0x%08X, 0x%08X, %d)\n", W(env), W(clazz), W(id), isStatic);
    JNICheckEnv(env);
    if (JNICheckOn()) CheckMethodID("ToReflectedMethod", clazz, nullptr, id, isStatic != 0);
    ooClass* cls = UnwrapClass(clazz);
    ooMethod* method = AsMethod(id);
    // Both are dereferenced below, in the comparison and in the trace. Leaving before JNIEnter
    // keeps the levels balanced.
    if (cls == nullptr || method == nullptr) return nullptr;
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // Volatile for the same reason as in the member lookup: a throw may land back here before it
    // is read.
    ooObject* volatile made = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        if (method->fClass == cls) made = ooMethod::NewReflectObject(method);
        PopInterpreterTryFrame(&record);
    } else {
        JNICaught(&record, thread);
    }
    jobject local = NewLocal(made);
    if (local == nullptr) SetPending(thread, GetPreallocatedOutOfMemoryError());
    // Three heap strings are read for this line, hence its place before JNILeave.
    JNITrace("[JNI] ToReflectedMethod(\"%s\", \"%s\", \"%s\", %d) : 0x%08X\n", cls->fName->UTFChars(),
             method->fName->UTFChars(), method->fSignature->UTFChars(), isStatic, W(local));
    JNILeave(thread);
    return local;
}

// The field counterpart of ToReflectedMethod, with the same order of steps: null test, enter, try,
// local reference, trace, leave.
jobject ooJNI_ToReflectedField(JNIEnv* env, jclass clazz, jfieldID id, jboolean isStatic) {
    JNITraceCall("ooJNI_ToReflectedField(0x%08X, 0x%08X, 0x%08X, %d)\n", W(env), W(clazz), W(id), isStatic);
    JNICheckEnv(env);
    if (JNICheckOn()) CheckFieldID("ToReflectedField", clazz, nullptr, id, isStatic != 0);
    ooClass* cls = UnwrapClass(clazz);
    ooField* field = AsField(id);
    if (cls == nullptr || field == nullptr) return nullptr;
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* volatile made = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        if (field->fClass == cls) made = ooField::NewReflectField(field);
        // The record lives on this stack frame, so it is popped on the normal path here and by
        // JNICaught on the other.
        PopInterpreterTryFrame(&record);
    } else {
        JNICaught(&record, thread);
    }
    jobject local = NewLocal(made);
    if (local == nullptr) SetPending(thread, GetPreallocatedOutOfMemoryError());
    JNITrace("[JNI] ToReflectedField(\"%s\", \"%s\", \"%s\", %d) : 0x%08X\n", cls->fName->UTFChars(),
             field->fName->UTFChars(), field->fSignature->UTFChars(), isStatic, W(local));
    JNILeave(thread);
    return local;
}
