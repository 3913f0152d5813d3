// Binding methods to native functions: native methods on their first call, and Java methods
// that a class's table overrides while the class is linked.
//
// Binding may race between threads that call the same native method for the first time;
// both find the same function, so the order of their stores does not matter.
#include "ClassLoading/Natives/ooNativeSupport.h"

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"

namespace {
// Set on a method whose function came from JNI: a RegisterNatives call or a library.
const uint16_t kBoundThroughJNI = ooMETHOD_ENGINE_1000;

// Slot i of the code table is the code entry of the method whose method-table slot is i;
// slot 0 is the class itself, so 0 means "no slot".
void SetCodeTableSlot(ooMethod* method, void* function) {
    ooClass* cls = method->fClass;
    if (method->fOffset == 0 || cls == nullptr || cls->fCVTable == nullptr) return;
    reinterpret_cast<void**>(cls->fCVTable)[method->fOffset] = function;
}

void* FindFunction(ooMethod* method) {
    void* function = TakeRegisteredNative(method);
    if (function == nullptr) function = FindNativeInLibraries(method);
    if (function != nullptr) {
        method->fFlags = static_cast<uint16_t>(method->fFlags | kBoundThroughJNI);
        return function;
    }
    return BuiltinNativeLookup(method->fClass->fName->UTFChars(), method->fName->UTFChars(), method->fSignature->UTFChars());
}
}  // namespace

void* LinkNativeMethod(ooMethod* method, bool throwIfMissing) {
    void* function = method->fNativeProc;
    if (function == nullptr) {
        function = FindFunction(method);
        if (function == nullptr) {
            if (throwIfMissing)
                ThrowVMException(NewUnsatisfiedLinkErrorForMethod(method), "java/lang/UnsatisfiedLinkError");
            return nullptr;
        }
        method->fNativeProc = function;
        if ((method->fFlags & ooCOMPILEDNATIVE) != 0) SetCodeTableSlot(method, function);
    }
    ooMethod::ArgumentKinds(method);
    return function;
}

extern "C" void ooNativeSupport_Override(ooClass* cls) {
    const ooNativeMethodRow* rows = NativeRowsOfClass(cls->fName->UTFChars());
    if (rows == nullptr) return;
    for (const ooNativeMethodRow* row = rows; row->fName != nullptr; ++row) {
        for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
            ooMethod* method = &cls->fMethods[i];
            if (method->IsNative()) continue;
            if (std::strcmp(method->fName->UTFChars(), row->fName) != 0) continue;
            if (std::strcmp(method->fSignature->UTFChars(), row->fSignature) != 0) continue;
            method->fNativeProc = row->fFunction;
            SetCodeTableSlot(method, row->fFunction);
            method->fFlags = static_cast<uint16_t>(method->fFlags | ooNATIVE);
            ooMethod::ArgumentKinds(method);
            break;
        }
    }
}
