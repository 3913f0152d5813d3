/*
 * Finds Java methods by class, name and signature and runs them through InvokeMethodVA. C text is
 * first turned into the name space's interned strings, and a text with none ends in
 * NoSuchMethodError before any class is searched. The instance calls check the receiver, prefer an
 * instance method to a static one and, in the virtual forms, swap the found method for the one in
 * the receiver's method table. The static call loads its class before it searches.
 */
#include "Execution/Calls/ooCallByName.h"

#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

// The UTF-8 form of a name is made on first demand and kept in the string, so later calls only
// read it.
const char* ClassText(ooClass* cls) {
    ooString* name = cls->fName;
    if (name->fUTFText == nullptr) ooString::EnsureUTF8(name);
    return name->UTFChars();
}

// Null when the text was never interned; callers must test for that before they search a class.
ooString* Interned(ooNameSpace* nameSpace, const char* text) {
    return nameSpace->FindInterned(text, static_cast<int32_t>(std::strlen(text)));
}

// A name that was never interned names no method of any class.
ooMethod* FindByName(ooClass* cls, ooString* name, ooString* signature, bool wantStatic, const char* nameText,
                     const char* signatureText) {
    if (name == nullptr || signature == nullptr)
        ThrowVMException(NewNoSuchMethodError(ClassText(cls), nameText, signatureText),
                         "java/lang/NoSuchMethodError");
    return ooClass::FindMethod(cls, name, signature, wantStatic, true);
}

// The instance method of that name, else the static one (whose absence throws).
ooMethod* FindAsDeclared(ooClass* cls, ooString* name, ooString* signature) {
    ooMethod* method = nullptr;
    if (name != nullptr && signature != nullptr) method = ooClass::FindMethod(cls, name, signature, false, false);
    if (method != nullptr) return method;
    return ooClass::FindMethod(cls, name, signature, true, true);
}

// Runs ahead of the method lookup, so a null receiver hides a wrong method name: the caller sees
// NullPointerException, not NoSuchMethodError.
void RequireReceiver(ooObject* receiver) {
    if (receiver == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

ooValue CallByName(ooClass* cls, const char* name, const char* signature, ooObject* receiver, va_list arguments,
                   bool isVirtual) {
    RequireReceiver(receiver);
    ooNameSpace* nameSpace = SystemNameSpace();
    ooString* internedName = Interned(nameSpace, name);
    ooString* internedSignature = Interned(nameSpace, signature);
    if (internedName == nullptr || internedSignature == nullptr)
        ThrowVMException(NewNoSuchMethodError(ClassText(cls), name, signature), "java/lang/NoSuchMethodError");
    ooMethod* method = FindAsDeclared(cls, internedName, internedSignature);
    // Offset 0 means the method has no table slot, so it runs as found, as does a static one. With
    // offset 7, say, entry 7 of the receiver's own class is taken, which is the override if that
    // class has one.
    if (isVirtual && method->fOffset != 0 && !(method->fFlags & ooSTATIC))
        method = static_cast<ooMethod*>(receiver->Class()->fMVTable[method->fOffset]);
    return InvokeMethodVA(method, receiver, arguments);
}

}  // namespace

ooValue CallStaticByClassName(ooNameSpace* nameSpace, const char* className, const char* name,
                              const char* signature, ...) {
    ooGCFrame frame;
    ooObject* slots[1];
    // The slot is cleared on the push, so the frame shows null until the class is stored in it
    // below. The class then stays recorded while its names are looked up, and the frame is
    // unlinked before the Java call starts.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooObject* loader = VarneGetCallingClassLoader(nullptr, 2);
    ooClass* cls = nameSpace->LoadClass(className, loader, true, true, true, false, false);
    slots[0] = reinterpret_cast<ooObject*>(cls);
    // The class's own names are interned by now; look them up only after loading it.
    ooMethod* method =
        FindByName(cls, Interned(nameSpace, name), Interned(nameSpace, signature), true, name, signature);
    UnlinkGCFrame(&frame);
    va_list arguments;
    va_start(arguments, signature);
    ooValue value = InvokeMethodVA(method, nullptr, arguments);
    va_end(arguments);
    return value;
}

ooValue CallNonvirtualInterned(ooClass* cls, ooString* name, ooString* signature, ooObject* receiver, ...) {
    RequireReceiver(receiver);
    ooMethod* method = FindAsDeclared(cls, name, signature);
    va_list arguments;
    va_start(arguments, receiver);
    ooValue value = InvokeMethodVA(method, receiver, arguments);
    va_end(arguments);
    return value;
}

// The list belongs to the caller, who still owes it a va_end. Its arguments are consumed here, so
// it must not be read again or passed to a second call.
ooValue CallNonvirtualByNameV(ooClass* cls, const char* name, const char* signature, ooObject* receiver,
                              va_list arguments) {
    return CallByName(cls, name, signature, receiver, arguments, false);
}

ooValue CallNonvirtualByName(ooClass* cls, const char* name, const char* signature, ooObject* receiver, ...) {
    va_list arguments;
    va_start(arguments, receiver);
    ooValue value = CallByName(cls, name, signature, receiver, arguments, false);
    va_end(arguments);
    return value;
}

ooValue CallVirtualByNameV(ooClass* cls, const char* name, const char* signature, ooObject* receiver,
                           va_list arguments) {
    return CallByName(cls, name, signature, receiver, arguments, true);
}

ooValue CallVirtualByName(ooClass* cls, const char* name, const char* signature, ooObject* receiver, ...) {
    va_list arguments;
    va_start(arguments, receiver);
    ooValue value = CallByName(cls, name, signature, receiver, arguments, true);
    va_end(arguments);
    return value;
}

// The plug-in's main class runs through the same road, with a null argument array.
void CallStaticMainByClassName(const char* internalName) {
    // The signature has one array parameter, which InvokeMethodVA reads back as a void*, so the
    // null is passed with exactly that type.
    CallStaticByClassName(SystemNameSpace(), internalName, "main", "([Ljava/lang/String;)V",
                          static_cast<void*>(nullptr));
}
