// The verifier's class entry: when a class is verified, the -verbose:verify lines, and
// what becomes of a method that fails.
#include "ClassLoading/Verifier/ooVerifyClass.h"

#include <cstdio>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {
// Gives "?" for a null string or one without UTF characters, so the verbose lines never hand
// printf a null for %s.
const char* Text(ooString* s) { return s != nullptr && s->UTFChars() != nullptr ? s->UTFChars() : "?"; }

// Native and abstract methods, and those whose bytecode pointer is null, have nothing to check;
// VerifyClass marks them verified outright.
bool HasCodeToVerify(const ooMethod* method) {
    return (method->fFlags & (ooNATIVE | ooABSTRACT)) == 0 && method->fByteCode != nullptr;
}

// Verified here means only that no check is pending: it also covers classes for which verification
// is switched off.
void MarkAllVerified(ooClass* cls) {
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) cls->fMethods[i].fState = kMethodVerified;
}

// Both callers pop their own handler first, so the throw goes on to the next handler out. The
// record is emptied before the throw and no longer refers to the exception.
[[noreturn]] void Rethrow(ooCatchHandler* record) {
    const char* tag = record->fType;
    void* value = record->fValue;
    record->fType = nullptr;
    record->fValue = nullptr;
    ooThrowException(tag, value);
}

// One method. A failure of the checks leaves preparation with its exception; a class that
// could not be loaded for a type test marks the method failed, to throw VerifyError when
// it is first called.
void VerifyOneMethod(ooClassVerifier* verifier, ooClass* cls, ooMethod* method, bool verbose) {
    // A passing state: each way out below replaces it with verified or failed.
    method->fState = kMethodVerifying;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        verifier->VerifyMethod(method);
        PopInterpreterTryFrame(&record);
        method->fState = kMethodVerified;
        if (verbose)
            std::printf("[Verified %s.%s%s]\n", Text(cls->fName), Text(method->fName), Text(method->fSignature));
        return;
    }
    PopInterpreterTryFrame(&record);
    method->fState = kMethodVerifyFailed;
    if (verbose)
        std::printf("[Verification failed %s.%s%s]\n", Text(cls->fName), Text(method->fName), Text(method->fSignature));
    // With the exception taken, VerifyClass goes on to the next method; after a rethrow its loop
    // ends, and later methods keep the state they had.
    if (verifier->ResolutionFailed()) {
        TakeCaughtException(&record);
        return;
    }
    Rethrow(&record);
}
}  // namespace

bool ClassIsVerified(ooClass* cls) {
    bool on = cls->fClassLoader != nullptr ? gCmdLineArgs.fVerifyRemote : gCmdLineArgs.fVerifyLocal;
    if (!on || (cls->fMoreFlags & ooPACKEDCLASS) != 0) return false;
    if (cls->IsArrayClass() || cls->IsPrimitive()) return false;
    return cls->fNameSpace != nullptr && cls->fNameSpace->fCoreClassesReady;
}

void ooNameSpace::VerifyClass(ooClass* cls) {
    if (!ClassIsVerified(cls)) {
        MarkAllVerified(cls);
        return;
    }
    bool verbose = gCmdLineArgs.fVerboseVerify;
    if (verbose) std::printf("[Verifying class %s]\n", Text(cls->fName));
    // Raw memory on which no constructor runs: Init sets it up, and the one verifier then serves
    // the methods in turn.
    ooClassVerifier* verifier = static_cast<ooClassVerifier*>(NativeAlloc(sizeof(ooClassVerifier)));
    ooCatchHandler record;
    if (OO_TRY(record)) {
        verifier->Init(this, cls);
        for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
            ooMethod* method = &cls->fMethods[i];
            if (HasCodeToVerify(method)) VerifyOneMethod(verifier, cls, method, verbose);
            else method->fState = kMethodVerified;
        }
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        // Destroy and free come before Rethrow, which does not return. They run even when Init
        // itself threw, so Destroy must accept a partly initialised verifier.
        verifier->Destroy();
        NativeFree(verifier);
        Rethrow(&record);
    }
    verifier->Destroy();
    NativeFree(verifier);
    if (verbose) std::printf("[Verification successful, %s]\n", Text(cls->fName));
}

bool ObserveClassTypes(ooClass* cls, ooVerifierObserver observer, void* context) {
    ooClassVerifier* verifier = static_cast<ooClassVerifier*>(NativeAlloc(sizeof(ooClassVerifier)));
    volatile bool ok = true;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        verifier->Init(cls->fNameSpace, cls);
        for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
            ooMethod* method = &cls->fMethods[i];
            if (!HasCodeToVerify(method)) continue;
            // Called directly, not through VerifyOneMethod, so this walk leaves fState alone and a
            // class that could not be loaded counts as failure too. The first exception ends the
            // loop, leaving later methods unobserved.
            verifier->VerifyMethod(method);
            verifier->Observe(observer, context);
        }
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        TakeCaughtException(&record);
        ok = false;
    }
    verifier->Destroy();
    NativeFree(verifier);
    return ok;
}
