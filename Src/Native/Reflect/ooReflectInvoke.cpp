#include "Native/Reflect/ooReflectInvoke.h"

#include <cstdarg>
#include <cstring>

#include "ClassLoading/Lookup/ooInterfaceDispatch.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Native/Reflect/ooReflectSupport.h"

using namespace ooReflectSupport;
using ooClassNativeSupport::ThrowNullPointer;

namespace {

const uint32_t kMaxArgumentWords = 256;

// The arguments of a call in the C types the call glue reads from a va_list: int-like
// values as int, long as int64_t, float and double as double, references as pointers.
struct CallArguments {
    uint32_t fWords[kMaxArgumentWords] __attribute__((aligned(8)));
    uint32_t fCount = 0;

    void Push(ooValue value) {
        switch (value.fTag) {
            case kValueLong:
                std::memcpy(&fWords[fCount], &value.fValue.fLong, 8);
                fCount += 2;
                break;
            case kValueFloat:
            case kValueDouble:
                std::memcpy(&fWords[fCount], &value.fValue.fDouble, 8);
                fCount += 2;
                break;
            case kValueObject: fWords[fCount++] = reinterpret_cast<uint32_t>(value.fValue.fObject); break;
            default: fWords[fCount++] = static_cast<uint32_t>(value.fValue.fLong); break;
        }
    }
};

// The argument array unboxed and widened to the parameter types of the descriptor; a
// wrong count or a value a parameter cannot take throws IllegalArgumentException.
void Marshal(ooMethod* method, ooArray* arguments, CallArguments* out) {
    const char* p = ooClassNativeSupport::TextOf(method->fSignature) + 1;
    int32_t given = arguments != nullptr ? arguments->fLength : 0;
    int32_t i = 0;
    for (; *p != ')' && *p != 0; p += DescriptorLength(p), ++i) {
        if (i >= given || out->fCount + 2 > kMaxArgumentWords) ThrowIllegalArgument();
        uint32_t length = DescriptorLength(p);
        ooClass* referenceClass = nullptr;
        if (*p == 'L' || *p == '[') {
            ooObject* argument = arguments->fObject[i];
            if (argument != nullptr) referenceClass = ClassOfDescriptor(method->fClass, method->fClass->fClassLoader, p, length);
        }
        out->Push(Convert(arguments->fObject[i], *p, referenceClass));
    }
    if (i != given) ThrowIllegalArgument();
}

uint16_t AccessOf(uint16_t flags) { return static_cast<uint16_t>(flags & ooACCESS_MASK); }

// The message of the InvocationTargetException: "declaring/Class.name".
ooString* TargetMessage(ooMethod* method) {
    const char* cls = ooClassNativeSupport::TextOf(method->fClass->fName);
    const char* name = ooClassNativeSupport::TextOf(method->fName);
    size_t clsLength = std::strlen(cls);
    size_t nameLength = std::strlen(name);
    char text[512];
    if (clsLength + nameLength + 2 > sizeof text) return nullptr;
    std::memcpy(text, cls, clsLength);
    text[clsLength] = '.';
    std::memcpy(text + clsLength + 1, name, nameLength + 1);
    return ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(text),
                                 static_cast<int32_t>(clsLength + nameLength + 1), false);
}

// Calls the method with the marshalled arguments inside a VM try frame; a Java exception
// of the callee is wrapped, anything else thrown goes on unchanged.
ooValue CallWrapped(ooMethod* method, ooObject* receiver, CallArguments* arguments) {
    static_assert(sizeof(va_list) == sizeof(char*), "a va_list is a pointer into the argument words");
    ooCatchHandler record;
    // Read only on the path that returned normally, so it needs no volatile.
    ooValue result = ooValue_OfLong(kValueNone, 0);
    if (OO_TRY(record)) {
        va_list list;
        char* base = reinterpret_cast<char*>(arguments->fWords);
        std::memcpy(&list, &base, sizeof list);
        result = InvokeMethodVA(method, receiver, list);
    }
    PopInterpreterTryFrame(&record);
    if (record.fType != nullptr) {
        if (!IsJavaObjectThrow(record.fType))
            ooThrowException(record.fType, record.fValue);
        ooGCFrame frame;
        ooObject* slots[1];
        ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
        slots[0] = TakeCaughtException(&record);
        ooString* message = TargetMessage(method);
        ooObject* wrapped = NewInvocationTargetException(slots[0], message);
        UnlinkGCFrame(&frame);
        ThrowVMException(wrapped, "java/lang/reflect/InvocationTargetException");
    }
    return result;
}

[[noreturn]] void ThrowIllegalAccess(const char* what) {
    ThrowVMException(NewIllegalAccessException(what), "java/lang/IllegalAccessException");
}

// Whether the Java code that called into the VM may use the method on an object of class
// target; a public method of a public class is open to all without finding that code.
bool MayCall(ooClass* declaring, ooMethod* method, ooClass* target) {
    if (AccessOf(declaring->fFlags) == ooPUBLIC && AccessOf(method->fFlags) == ooPUBLIC) return true;
    return ooClass::CanAccessMethod(target, method, VarneGetCallingClass(nullptr, 1));
}

// The call of a method already chosen (the receiver's implementation for a dispatched
// instance method) on a receiver already checked.
ooValue Call(ooMethod* method, ooObject* receiver, ooClass* declaring, ooArray* arguments) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = receiver;
    slots[1] = arguments;
    ooClass::Link(declaring, true, true);
    CallArguments words;
    Marshal(method, reinterpret_cast<ooArray*>(slots[1]), &words);
    receiver = slots[0];
    UnlinkGCFrame(&frame);
    return CallWrapped(method, receiver, &words);
}

}  // namespace

extern "C" ooValue ooObject_Invoke(ooObject* methodObject, ooObject* receiver, ooArray* arguments, int32_t check) {
    if (methodObject == nullptr) ThrowNullPointer();
    ooMethod* method = MethodOf(methodObject);
    if (method == nullptr) ThrowNullPointer();
    ooClass* declaring =
        *static_cast<ooClass**>(WellKnownField(ooWK_java_lang_reflect_Method_declaringClass, methodObject));
    if (declaring == nullptr) declaring = method->fClass;
    ooClass* target = declaring;
    if ((method->fFlags & ooSTATIC) == 0) {
        if (receiver == nullptr) ThrowNullPointer();
        target = receiver->Class();
        if (target != declaring && !ooClass::IsAssignableFrom(declaring, target)) ThrowIllegalArgument();
    } else {
        receiver = nullptr;
    }
    // Access is the reflected method's; the call then goes to the receiver's override.
    if (check != 0 && !MayCall(declaring, method, target)) ThrowIllegalAccess("method");
    if (receiver != nullptr && method->fOffset != 0) {
        ooMethod* implementation = declaring->IsInterface()
                                       ? LookupInterfaceMethod(target, method)
                                       : static_cast<ooMethod*>(target->fMVTable[method->fOffset]);
        if (implementation != nullptr) method = implementation;
    }
    return Call(method, receiver, declaring, arguments);
}

extern "C" ooObject* ooObject_NewInstance(ooObject* constructorObject, ooArray* arguments, int32_t check) {
    if (constructorObject == nullptr) ThrowNullPointer();
    ooMethod* constructor = ConstructorOf(constructorObject);
    if (constructor == nullptr) ThrowNullPointer();
    ooClass* cls =
        *static_cast<ooClass**>(WellKnownField(ooWK_java_lang_reflect_Constructor_declaringClass, constructorObject));
    if (cls == nullptr) cls = constructor->fClass;
    if ((cls->fFlags & (ooINTERFACE | ooABSTRACT)) != 0)
        ThrowVMException(NewInstantiationException(nullptr), "java/lang/InstantiationException");
    if (check != 0 && !MayCall(cls, constructor, cls)) ThrowIllegalAccess("constructor");
    ooClass::Link(cls, true, true);
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = arguments;
    slots[0] = ooObject_New(cls, 0);
    Call(constructor, slots[0], cls, reinterpret_cast<ooArray*>(slots[1]));
    return ooGCFrame_Pop(&frame, slots[0]);
}
