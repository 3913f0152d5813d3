/*
 * Keeps a thread's catch records as a linked stack headed by fTryFrames, and hands over what a
 * throw left in a record.
 */
#include "Execution/Errors/ooCatchHandler.h"

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Runtime/Threads/ooThread.h"

const char kThrowTagObject[] = "ooObject*";
const char kThrowTagConstText[] = "const char*";
const char kThrowTagText[] = "char*";

bool IsJavaObjectThrow(const char* tag) { return tag != nullptr && std::strcmp(tag, kThrowTagObject) == 0; }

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
    // The head is set without comparing it to the record, so popping an outer record also drops
    // the records pushed after it.
    ooThread_Current()->fTryFrames = record->fLink;
}

ooObject* TakeCaughtException(ooCatchHandler* record) {
    ooObject* caught = IsJavaObjectThrow(record->fType) ? static_cast<ooObject*>(record->fValue) : NewInternalError("TakeCaughtException", __LINE__);
    // With the tag cleared, a second call on the same record yields a new InternalError.
    record->fType = nullptr;
    record->fValue = nullptr;
    return caught;
}
