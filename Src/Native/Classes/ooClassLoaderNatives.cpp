// The natives of java.lang.ClassLoader and java.lang.SystemClassLoader: defining classes
// from bytes, linking them on request, the boot class path and the class table seen from
// Java, system resources, and the registration of loaders and class-path elements.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ClassLoading/Loading/ooClassDefinition.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallByName.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Classes/ooClassNameText.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Native/Classes/ooClassNatives.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "varne.h"

using namespace ooClassNativeSupport;

namespace {

const char kBootWorkaroundProperty[] = "java.lang.classloader.odn.workaround";

ooObject* TheSystemClassLoader() {
    return reinterpret_cast<ooObject* (*)()>(ooWK_java_lang_ClassLoader_getTheSystemClassLoader)();
}

// The loader's toString(), for the -verbose line.
ooString* LoaderText(ooObject* loader) {
    return reinterpret_cast<ooString* (*)(ooObject*)>(ooWK_java_lang_Object_toString)(loader);
}

[[noreturn]] void Rethrow(const char* tag, void* value) { ooThrowException(tag, value); }


// What a define attempt left behind: the class, or the throw to pass on.
struct DefineOutcome {
    ooJClass* fClass;
    const char* fTag;
    void* fValue;
};

// Notes what a factory made as the throw to pass on; before the VM can make exception
// objects, the class name stands in for the object, as ThrowVMException throws it.
void NotePending(DefineOutcome* out, ooObject* made, const char* className) {
    out->fTag = made != nullptr ? kThrowTagObject : kThrowTagConstText;
    out->fValue = made != nullptr ? static_cast<void*>(made) : const_cast<char*>(className);
}

// Whether the binary or internal name given names the internal name parsed.
bool SameClassName(ooString* given, const char* parsed) {
    const char* text = TextOf(given);
    for (; *text != 0 && *parsed != 0; ++text, ++parsed) {
        char c = *text == '.' ? '/' : *text;
        if (c != *parsed) return false;
    }
    return *text == 0 && *parsed == 0;
}

void PrintMismatch(ooString* given, const char* parsed) {
    char converted[256];
    std::snprintf(converted, sizeof converted, "%s", TextOf(given));
    for (char* c = converted; *c != 0; ++c)
        if (*c == '.') *c = '/';
    std::printf("[mismatched class name %s while trying to load %s[%s]]\n", parsed, converted, TextOf(given));
}

// Parses the bytes into a new record of the loader's name space. A record of the system
// loader is entered into the class table unless a class of its name is already there; a
// record of any other loader is kept by the Java loader alone.
void DefineInto(ooObject** slots, ooString* name, const uint8_t* bytes, uint32_t length, DefineOutcome* out) {
    ooObject* loader = slots[0];
    ooNameSpace* ns = ooObject_NameSpace(loader);
    bool systemLoader = TheSystemClassLoader() == slots[0];
    ooJClass* cls = NewClassRecord(ns, systemLoader ? nullptr : slots[0], nullptr);
    slots[1] = reinterpret_cast<ooObject*>(cls);
    ParseClassOrRelease(cls, bytes, length, nullptr);
    cls = reinterpret_cast<ooJClass*>(slots[1]);
    if (IsProhibitedPackage(cls->fName->UTFChars())) {
        char parsed[256];
        std::snprintf(parsed, sizeof parsed, "%s", cls->fName->UTFChars());
        ReleaseClassRecordBlocks(cls);
        slots[1] = nullptr;
        RefuseProhibitedPackage(parsed);
    }
    out->fClass = cls;
    if (name != nullptr && !SameClassName(name, cls->fName->UTFChars())) {
        if (gCmdLineArgs.fVerbose) PrintMismatch(name, cls->fName->UTFChars());
        NotePending(out, NewNoClassDefFoundErrorFromString(name), "java/lang/NoClassDefFoundError");
    }
    if (systemLoader) {
        ns->Lock();
        bool known = ns->FindLoadedClass(cls->fName->UTFChars()) != nullptr;
        if (!known) ns->AddClass(cls);
        ns->Unlock();
        if (known) {
            // A record of the system loader is swept as a plain object: the one refused
            // gives back what it owns, its class lock first of all, before it dies.
            ReleaseClassRecordBlocks(cls);
            out->fClass = nullptr;
            slots[1] = nullptr;
            NotePending(out, NewLinkageError(), "java/lang/LinkageError");
        }
    }
    if (out->fTag == nullptr && gCmdLineArgs.fVerbose) {
        ooString* text = LoaderText(slots[0]);
        std::printf("[defined class %s from %s]\n", reinterpret_cast<ooJClass*>(slots[1])->fName->UTFChars(),
                    text != nullptr ? TextOf(text) : "null");
    }
}

// Parses a proxy class into a new record of the loader's name space (the VM's for no
// loader), marked as a proxy class before parsing.
void DefineProxyInto(ooObject** slots, ooString* name, ooArray* bytes, DefineOutcome* out) {
    ooObject* loader = slots[0];
    ooNameSpace* ns = loader != nullptr ? ooObject_NameSpace(loader) : SystemNameSpace();
    bool noLoaderObject = loader == nullptr || TheSystemClassLoader() == slots[0];
    ooJClass* cls = NewClassRecord(ns, noLoaderObject ? nullptr : slots[0], nullptr);
    slots[1] = reinterpret_cast<ooObject*>(cls);
    cls->fMoreFlags |= ooPROXYCLASS;
    ParseClassFile(cls, reinterpret_cast<const uint8_t*>(bytes->fByte), static_cast<uint32_t>(bytes->fLength), nullptr);
    cls = reinterpret_cast<ooJClass*>(slots[1]);
    out->fClass = cls;
    if (name != nullptr && !SameClassName(name, cls->fName->UTFChars()))
        NotePending(out, NewClassFormatError(nullptr), "java/lang/ClassFormatError");
}

// The boot-path load of loadFromBootclasspath; null or a throw when it failed.
ooClass* LoadFromBootPath(const char* name) {
    static int sWorkaround = -1;  // read once; a race reads the same answer twice
    if (sWorkaround < 0) sWorkaround = HasSystemProperty(kBootWorkaroundProperty) ? 1 : 0;
    ooObject* caller = VarneGetCallingClassLoader(nullptr, 2);
    return SystemNameSpace()->LoadClass(name, caller, true, true, true, true, sWorkaround == 0);
}

bool IsUsableClassName(ooString* name) {
    return name != nullptr && !IsPrimitiveTypeName(TextOf(name)) && IsValidClassNameString(name, true);
}

}  // namespace

void java_lang_ClassLoader::addClassLoader(ooObject* loader) {
    ooObject_NameSpace(loader)->RegisterClassLoader(loader);
}

void java_lang_ClassLoader::addURL(ooObject* loader, ooString* path) {
    if (path == nullptr) ThrowNullPointer();
    ooCmdLineArgs::PushClassPath(&gCmdLineArgs, TextOf(path), ooObject_NameSpace(loader), false);
}

ooClass* java_lang_ClassLoader::defineClassNative(ooObject* loader, ooString* name, ooArray* bytes, int32_t offset,
                                                  int32_t length) {
    if (bytes == nullptr) ThrowNullPointer();
    if (offset < 0 || length < 0 || offset > bytes->fLength - length)
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
    if (name != nullptr) RefuseProhibitedPackage(TextOf(name));
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = loader;
    DefineOutcome outcome = {nullptr, nullptr, nullptr};
    DefineOutcome* volatile out = &outcome;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        DefineInto(slots, name, reinterpret_cast<const uint8_t*>(bytes->fByte) + offset,
                   static_cast<uint32_t>(length), out);
    } else {
        out->fTag = record.fType;
        out->fValue = record.fValue;
    }
    PopInterpreterTryFrame(&record);
    if (out->fTag != nullptr) {
        UnlinkGCFrame(&frame);
        Rethrow(out->fTag, out->fValue);
    }
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, slots[1]));
}

ooClass* java_lang_ClassLoader::defineClassNativePD(ooObject* loader, ooString* name, ooArray* bytes,
                                                    int32_t offset, int32_t length, ooObject* domain) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = domain;
    ooClass* cls = defineClassNative(loader, name, bytes, offset, length);
    if (slots[0] != nullptr) ooObject_StoreObject(reinterpret_cast<ooObject*>(cls), &cls->fProtectionDomain, slots[0]);
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, reinterpret_cast<ooObject*>(cls)));
}

ooClass* java_lang_ClassLoader::defineProxyNative(ooObject* loader, ooString* name, ooArray* bytes) {
    if (bytes == nullptr) ThrowNullPointer();
    ooGCFrame frame;
    ooObject* slots[4];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = loader;
    slots[2] = name;
    slots[3] = bytes;
    DefineOutcome outcome = {nullptr, nullptr, nullptr};
    DefineOutcome* volatile out = &outcome;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        DefineProxyInto(slots, static_cast<ooString*>(slots[2]), reinterpret_cast<ooArray*>(slots[3]), out);
    } else {
        out->fTag = record.fType;
        out->fValue = record.fValue;
    }
    PopInterpreterTryFrame(&record);
    if (out->fTag != nullptr) {
        UnlinkGCFrame(&frame);
        Rethrow(out->fTag, out->fValue);
    }
    ooClass::Link(reinterpret_cast<ooClass*>(slots[1]), false, true);
    // The proxy class is in no class table: its loader's list of classes (the system
    // loader's for none) holds it, so that a young collection finds its statics and
    // reflection cache among the loader classes it scans, as for any class of a loader.
    if (slots[0] == nullptr) slots[0] = TheSystemClassLoader();
    CallNonvirtualByName(slots[0]->Class(), "addClass", "(Ljava/lang/Class;)V", slots[0],
                         slots[1]);
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, slots[1]));
}

int32_t java_lang_ClassLoader::isProxyClassNative(ooClass* cls) { return cls != nullptr && cls->IsProxyClass() ? 1 : 0; }

void java_lang_ClassLoader::resolveClass(ooObject*, ooClass* cls) {
    if (cls == nullptr) ThrowNullPointer();
    ooClass::Link(cls, true, true);
}

void java_lang_ClassLoader::finishClass(ooObject*, ooClass* cls) {
    if (cls == nullptr) ThrowNullPointer();
    ooClass::Link(cls, false, true);
}

void java_lang_ClassLoader::setSigners(ooObject*, ooClass* cls, ooArray* signers) {
    if (cls == nullptr) ThrowNullPointer();
    ooObject_StoreObject(reinterpret_cast<ooObject*>(cls), &cls->fSigners, signers);
}

ooObject* java_lang_ClassLoader::getSystemResourceAsStream(ooString* name) {
    if (name == nullptr) ThrowNullPointer();
    return SystemNameSpace()->GetSystemResourceAsStream(TextOf(name));
}

ooClass* java_lang_ClassLoader::loadFromBootclasspath(ooString* name) {
    if (name == nullptr) ThrowVMException(NewClassNotFoundException(""), "java/lang/ClassNotFoundException");
    if (!IsUsableClassName(name))
        ThrowVMException(NewClassNotFoundException(TextOf(name)), "java/lang/ClassNotFoundException");
    ooConvertedClassName converted(name);
    if (converted.Text() == nullptr) ThrowOutOfMemory();
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooCatchHandler record;
    if (OO_TRY(record)) slots[0] = reinterpret_cast<ooObject*>(LoadFromBootPath(converted.Text()));
    PopInterpreterTryFrame(&record);
    ooClass* cls = reinterpret_cast<ooClass*>(slots[0]);
    if (IsJavaObjectThrow(record.fType)) {
        converted.Release();
        UnlinkGCFrame(&frame);
        Rethrow(record.fType, record.fValue);
    }
    if (record.fType != nullptr || cls == nullptr) {
        ooObject* notFound = NewClassNotFoundExceptionForInternalName(converted.Text());
        converted.Release();
        UnlinkGCFrame(&frame);
        ThrowVMException(notFound, "java/lang/ClassNotFoundException");
    }
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, slots[0]));
}

ooClass* java_lang_ClassLoader::findLoadedSystemClass(ooObject*, ooString* name) {
    if (!IsUsableClassName(name)) return nullptr;
    // A name too long for the stack buffer needs a heap block; without one the answer is
    // "not loaded" rather than an error.
    char buffer[256];
    ooCatchHandler record;
    char* volatile text = nullptr;
    if (OO_TRY(record)) text = ooString::CopyConvertedName(name, buffer, sizeof buffer, false);
    PopInterpreterTryFrame(&record);
    if (text == nullptr) return nullptr;
    ooClass* found = SystemNameSpace()->FindLoadedClass(text);
    if (text != buffer) VarneFree(text);
    return found;
}

namespace {
#define ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&java_lang_ClassLoader::function)}
const ooNativeMethodRow kClassLoaderRows[] = {
    ROW("addClassLoader", "()V", addClassLoader),
    ROW("defineClassNative", "(Ljava/lang/String;[BII)Ljava/lang/Class;", defineClassNative),
    ROW("defineClassNativePD", "(Ljava/lang/String;[BIILjava/security/ProtectionDomain;)Ljava/lang/Class;",
        defineClassNativePD),
    ROW("resolveClass", "(Ljava/lang/Class;)V", resolveClass),
    ROW("finishClass", "(Ljava/lang/Class;)V", finishClass),
    ROW("nativeSetSigners", "(Ljava/lang/Class;[Ljava/lang/Object;)V", setSigners),
    ROW("getSystemResourceAsStream", "(Ljava/lang/String;)Ljava/io/InputStream;", getSystemResourceAsStream),
    ROW("loadFromBootclasspath", "(Ljava/lang/String;)Ljava/lang/Class;", loadFromBootclasspath),
    ROW("findLoadedSystemClass", "(Ljava/lang/String;)Ljava/lang/Class;", findLoadedSystemClass),
    {"forNameNative", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;",
     reinterpret_cast<void*>(&java_lang_Class::forNameNative)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kSystemClassLoaderRows[] = {
    ROW("addURLNative", "(Ljava/lang/String;)V", addURL),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kProxyRows[] = {
    ROW("defineClassNative", "(Ljava/lang/ClassLoader;Ljava/lang/String;[B)Ljava/lang/Class;", defineProxyNative),
    ROW("isProxyClassNative", "(Ljava/lang/Class;)Z", isProxyClassNative),
    {nullptr, nullptr, nullptr},
};
// java.util.ResourceBundle reads the class search stack with the same native.
const ooNativeMethodRow kResourceBundleRows[] = {
    ROW("getSystemResourceAsStream", "(Ljava/lang/String;)Ljava/io/InputStream;", getSystemResourceAsStream),
    {nullptr, nullptr, nullptr},
};
#undef ROW
}  // namespace

ooNativeTable kNatives_java_lang_ClassLoader = {"java/lang/ClassLoader", kClassLoaderRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_SystemClassLoader = {"java/lang/SystemClassLoader", kSystemClassLoaderRows,
                                                      nullptr, nullptr};
ooNativeTable kNatives_java_lang_reflect_Proxy = {"java/lang/reflect/Proxy", kProxyRows, nullptr, nullptr};
ooNativeTable kNatives_java_util_ResourceBundle = {"java/util/ResourceBundle", kResourceBundleRows, nullptr, nullptr};
