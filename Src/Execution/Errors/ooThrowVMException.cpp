#include "Execution/Errors/ooCatchHandler.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {
const char kTagCString[] = "const char*";
}

void ThrowVMException(ooObject* exception, const char* text) {
    if (exception != nullptr) ooThrowException(kThrowTagObject, exception);
    ooThrowException(kTagCString, const_cast<char*>(text));
}

void ThrowInternalError(const char* where) {
    ThrowVMException(NewInternalError(where, 0), "java/lang/InternalError");
}
