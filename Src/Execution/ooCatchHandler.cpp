/*
 * Keeps a per-thread stack of catch records; a throw stores its tag and value in the innermost one
 * and jumps to the registers saved there, which the push leaves for its caller to fill.
 */
#include "Execution/ooCatchHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/ooThread.h"

const char kThrowTagObject[] = "ooObject*";

ooCatchHandler* PushInterpreterTryFrame(ooCatchHandler* record) {
    ooThread* thread = ooThread_Current();
    record->fSavedLinkFrame = thread->fLinkFrameQueue;
    record->fCompilerBailout = nullptr;
    record->fPrivType = 0;
    record->fPrivMethod = 0;
    record->fPrivObject = 0;
    record->fType = nullptr;
    record->fValue = nullptr;
    record->fLink = thread->fTryFrames;
    thread->fTryFrames = record;
    return record;
}

void PopInterpreterTryFrame(ooCatchHandler* record) {
    // Restores the record's own link, so popping an outer record also drops those pushed after it.
    ooThread_Current()->fTryFrames = record->fLink;
}

extern "C" void ooThrowException(const char* tag, void* value) {
    ooThread* thread = ooThread_Current();
    ooCatchHandler* record = thread ? thread->fTryFrames : nullptr;
    if (record == nullptr) {
        // Returning would let the caller go on as if the failed operation had worked.
        std::fprintf(stderr, "FATAL ERROR: %s thrown with no catch record to receive it\n",
                     tag ? tag : "(null)");
        std::fflush(nullptr);
        std::abort();
    }
    // The jump abandons the frames entered since the push, so their link frames must go too; the
    // record itself stays linked until popped.
    thread->fLinkFrameQueue = record->fSavedLinkFrame;
    record->fType = tag;
    record->fValue = value;
    VMLongJmp(&record->fRegisters, 1);
}
