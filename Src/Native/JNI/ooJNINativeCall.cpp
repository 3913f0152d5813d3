// Entering and leaving a JNI native method.
#include "Native/JNI/ooJNINativeCall.h"

#include <cstdio>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

// Brackets a JNI native call with a frame for its local references and a release of the
// MustComplete level. NativeCallEnter pushes the frame before it leaves MustComplete;
// NativeCallExit runs on the same thread, pops first and then turns an exception left pending by
// the native code into a throw. CheckJNIObjectResult stands apart and tests a returned reference
// in checked mode.
extern "C" void NativeCallEnter(ooThread* thread, ooJNIFrame* frame, ooMethod* method) {
    JNITrace("[JNI] Thread \"%s\" calling %s.%s\n", ooThread_CurrentName(), method->fClass->fName->UTFChars(),
             method->fName->UTFChars());
    ooJNIFrame_Push(thread, frame, 0);
    ooJThread::LeaveMC(thread);
}

extern "C" void NativeCallExit(ooThread* thread, ooMethod* method) {
    JNITrace("[JNI] Thread \"%s\" returned from %s.%s\n", ooThread_CurrentName(), method->fClass->fName->UTFChars(),
             method->fName->UTFChars());
    ooJNIFrame_Pop(thread, nullptr, true);
    ooObject* pending = thread->fPendingException;
    if (pending != nullptr) {
        // A field still set would make the next native return throw the same exception again.
        thread->fPendingException = nullptr;
        ooThrowException(kThrowTagObject, pending);
    }
}

extern "C" void CheckJNIObjectResult(ooMethod* method, uint32_t result) {
    if (!JNICheckOn() || result == 0) return;
    if (gObjectHeap->IsObjectLocked(reinterpret_cast<void*>(result))) return;
    char fault[512];
    std::snprintf(fault, sizeof fault, "method %s.%s%s returned an invalid object 0x%08X", method->fClass->fName->UTFChars(),
                  method->fName->UTFChars(), method->fSignature->UTFChars(), result);
    JNICheckFailed("native method return", fault);
}
