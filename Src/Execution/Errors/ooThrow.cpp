// ooThrowException: the one way control leaves VM code because of an exception. It
// releases what the link frames above the innermost catch record hold, cuts the chain back
// to the record's saved frame and resumes the record's VMSetJmp.
#include "Execution/Errors/ooCatchHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooThrowTrace.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooMonitor.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Utilities/ooSanitizer.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {
const char kNullExceptionText[] = "null exception object thrown";

[[noreturn]] void Fatal(const char* what, const char* tag) {
    std::fprintf(stderr, "FATAL ERROR: %s thrown %s\n", tag ? tag : "(null)", what);
    std::fflush(nullptr);
    std::abort();
}

void FreeBlocks(ooPointerFrame* frame) {
    for (uint32_t i = 0; i < frame->fNumBlocks; ++i) {
        if (frame->fBlocks[i] == nullptr) continue;
        VarneFree(frame->fBlocks[i]);
        frame->fBlocks[i] = nullptr;
    }
}

void ExitNativeCallMonitor(ooNativeCallFrame* frame) {
    // Compiled natives leave their own monitor on the way out.
    if (frame->fSyncObject == nullptr) return;
    if (frame->fMethod != nullptr && (frame->fMethod->fFlags & ooCOMPILEDNATIVE) != 0) return;
    ooJMonitor_Exit(frame->fSyncObject, 0);
}

// Releases what an unlinked frame recorded. Compiled-code frames have no handler search
// until compiled code exists; they are only removed.
void Release(ooILinkFrame* frame) {
    switch (static_cast<ooLinkFrameKind>(frame->fType)) {
        case kLinkFrameMonitor:
            ooJMonitor_Exit(reinterpret_cast<ooObjectFrame*>(frame)->fObject, 0);
            break;
        case kLinkFrameCriticalSection:
            ooCriticalSection_Leave(reinterpret_cast<ooCSectionFrame*>(frame)->fSection);
            break;
        case kLinkFramePointers:
            FreeBlocks(reinterpret_cast<ooPointerFrame*>(frame));
            break;
        case kLinkFrameNativeCall:
            ExitNativeCallMonitor(reinterpret_cast<ooNativeCallFrame*>(frame));
            break;
        case kLinkFrameJava:
        case kLinkFrameGC:
        case kLinkFramePrivileged:
        case kLinkFrameJNILocals:
        case kLinkFrameCompiled:
            break;
    }
}

// Each frame leaves the chain before its resources are released, so a release that throws
// again continues below it and never releases the same frame twice.
void Unwind(ooThread* thread, ooILinkFrame* stop) {
    for (ooILinkFrame* frame = thread->fLinkFrameQueue; frame && frame != stop;
         frame = thread->fLinkFrameQueue) {
        if (!LinkFrame_IsKnownKind(frame->fType)) {
            std::fprintf(stderr, "fLinkFrame BAD [%p]!\n", static_cast<void*>(frame));
            Fatal("through a corrupt link-frame chain", "exception");
        }
        thread->fLinkFrameQueue = frame->fPrevious;
        Release(frame);
    }
    thread->fLinkFrameQueue = stop;
}
}  // namespace

extern "C" void ooThrowException(const char* tag, void* value) {
    ooThread* thread = ooThread_Current();
    // Returning would let the caller go on as if the failed operation had worked.
    if (thread == nullptr) Fatal("on a thread the VM does not know", tag);
    if (tag == nullptr) Fatal("with no tag", tag);
    bool isObject = IsJavaObjectThrow(tag);
    if (isObject && value == nullptr) {
        // Java's rule for a thrown null: a NullPointerException in its place.
        value = NewNullPointerException();
        if (value == nullptr) {
            tag = kThrowTagConstText;
            value = const_cast<char*>(kNullExceptionText);
            isObject = false;
        }
    }
    thread->fResultObject = isObject ? static_cast<ooObject*>(value) : nullptr;
    if (isObject && gCmdLineArgs.fTraceThrow) TraceThrow(stdout, static_cast<ooObject*>(value));

    ooCatchHandler* record = thread->fTryFrames;
    if (record == nullptr) Fatal("with no catch record to receive it", tag);
    record->fType = tag;
    record->fValue = value;
    Unwind(thread, record->fSavedLinkFrame);
    // The jump skips every frame between here and the record without returning through
    // them; the sanitizer build clears what it marked on that part of the stack, or later
    // calls would find stale red zones there. (Instrumented code does the same before any
    // call of a function declared noreturn; saying it here keeps it independent of that.)
    OO_FORGET_SKIPPED_FRAMES();
    VMLongJmp(&record->fRegisters, 1);
}
