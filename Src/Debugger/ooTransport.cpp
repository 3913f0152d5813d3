#include "Debugger/ooTransport.h"

#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooNativeHeap.h"

const char kThrowTagTransport[] = "ooTransportException*";

void ThrowTransportException(int32_t code) {
    ooTransportException* exception =
        static_cast<ooTransportException*>(SafeNativeAlloc(sizeof(ooTransportException)));
    exception->fCode = code;
    ooThrowException(kThrowTagTransport, exception);
}
