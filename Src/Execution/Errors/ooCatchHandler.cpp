#include "Execution/Errors/ooCatchHandler.h"

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Runtime/Threads/ooThread.h"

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
    ooThread_Current()->fTryFrames = record->fLink;
}

ooObject* TakeCaughtException(ooCatchHandler* record) {
    bool isObject = record->fType != nullptr && std::strcmp(record->fType, kThrowTagObject) == 0;
    ooObject* caught = isObject ? static_cast<ooObject*>(record->fValue) : NewInternalError("TakeCaughtException", __LINE__);
    record->fType = nullptr;
    record->fValue = nullptr;
    return caught;
}
