// The throw of what an exception factory made: the object, or, when the factory could make
// none, the throwable's class name as text.
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"

void ThrowVMException(ooObject* exception, const char* text) {
    if (exception != nullptr) ooThrowException(kThrowTagObject, exception);
    ooThrowException(kThrowTagConstText, const_cast<char*>(text));
}

void ThrowInternalError(const char* where) {
    ThrowVMException(NewInternalError(where, 0), "java/lang/InternalError");
}
