// Initialisation: the static initialiser run once, superclasses first.
//
// The initialiser runs under the class's recursive initialisation lock "Class::InitLock",
// made when a thread first needs it and freed when its last user is done; the class lock
// guards only its creation and its count of users. Other threads wait on the lock until
// the first finishes; the initialising thread, re-entering through its own initialiser,
// finds the class initialising and returns at once.
#include <cstring>

#include "ClassLoading/Linking/ooLinkingServices.h"
#include "ClassLoading/Linking/ooLinkingSupport.h"
#include "ClassLoading/Linking/ooStaticCall.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"

namespace {
ooCriticalSectionMD* InitLockOf(ooClass* cls) { return static_cast<ooCriticalSectionMD*>(cls->fInitLock); }

// Makes the lock when there is none and counts one more user. A lock that cannot be made
// fails the initialisation: the class must not be taken for initialised.
ooCriticalSectionMD* UseInitLock(ooClass* cls) {
    ooClass::Lock(cls);
    if (cls->fInitLock == nullptr) {
        auto* lock = static_cast<ooCriticalSectionMD*>(SafeNativeAlloc(sizeof(ooCriticalSectionMD)));
        if (lock == nullptr) {
            ooClass::Unlock(cls);
            ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
        }
        ooCriticalSection_Init(lock, "Class::InitLock");
        cls->fInitLock = lock;
    }
    ++cls->fInitLockUsers;
    ooCriticalSectionMD* lock = InitLockOf(cls);
    ooClass::Unlock(cls);
    return lock;
}

void DropInitLock(ooClass* cls) {
    ooClass::Lock(cls);
    if (--cls->fInitLockUsers == 0) {
        ooCriticalSectionMD* lock = InitLockOf(cls);
        ooCriticalSection_Release(lock);
        NativeFree(lock);
        cls->fInitLock = nullptr;
    }
    ooClass::Unlock(cls);
}

bool IsError(ooClass* cls, ooObject* exception) {
    ooClass* error = cls->fNameSpace->fClass_Error;
    return error != nullptr && exception->instanceof(error);
}

// What an exception escaping <clinit> becomes: an Error passes unchanged, anything else is
// wrapped in ExceptionInInitializerError. A text thrown where no exception object could be
// made passes unchanged too.
[[noreturn]] void ThrowInitializerFailure(ooClass* cls, ooCatchHandler* record) {
    if (!IsJavaObjectThrow(record->fType)) RethrowCaught(record);
    ooObject* exception = static_cast<ooObject*>(record->fValue);
    if (IsError(cls, exception)) RethrowCaught(record);
    ThrowVMException(NewExceptionInInitializerError(exception), "java/lang/ExceptionInInitializerError");
}
// Calls <clinit> inside a VM try frame: false, with the throw in the record, when it threw.
__attribute__((noinline)) bool CallStaticInitializer(ooClass* cls, ooCatchHandler* record) {
    if (OO_TRY(*record)) {
        ooClass_CallStaticInterned(cls, cls->fClinit->fName, cls->fClinit->fSignature, nullptr);
        PopInterpreterTryFrame(record);
        return true;
    }
    PopInterpreterTryFrame(record);
    return false;
}
}  // namespace

void ooClass::Initialize(ooClass* cls) {
    if ((cls->fFlags & ooSTATICINITDONE) == 0) {
        // Interfaces are not initialised on a class's behalf.
        if (!cls->IsInterface() && cls->fSuperClass != nullptr) Initialize(cls->fSuperClass);
        RunStaticInitializer(cls);
    }
    PrecompileListedMethods(cls->fNameSpace, cls);
}

void ooClass::RunStaticInitializer(ooClass* cls) {
    ooCriticalSectionMD* lock = UseInitLock(cls);
    ooCriticalSection_Enter(lock);
    // Done meanwhile by another thread, or running on this one: nothing to do. Failed on
    // another thread: the class is unusable.
    bool failed = (cls->fInternal & ooINVALIDCLASS) != 0;
    if (!failed && (cls->fFlags & (ooSTATICINITDONE | ooSTATICINITRUNNING)) == 0) {
        cls->fFlags |= ooSTATICINITRUNNING;
        if (cls->fClinit != nullptr) {
            ooCatchHandler record;
            if (!CallStaticInitializer(cls, &record)) {
                // The class stays initialising and erroneous, and the lock keeps this
                // thread's use: later uses fail in linking or preparation.
                cls->fInternal |= ooINVALIDCLASS;
                ooCriticalSection_Leave(lock);
                ThrowInitializerFailure(cls, &record);
            }
        }
        cls->fFlags |= ooSTATICINITDONE;
        cls->fFlags &= static_cast<uint16_t>(~ooSTATICINITRUNNING);
    }
    ooCriticalSection_Leave(lock);
    DropInitLock(cls);
    if (failed) ThrowNoClassDefFound(cls);
}
