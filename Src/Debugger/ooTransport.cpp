/*
 * Raises transport failures as native-heap records and builds the text calls on the derived
 * class's Read and Write; WriteString sends the characters without their NUL, so nothing marks the
 * end on the wire.
 */
#include "Debugger/ooTransport.h"

#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooNativeHeap.h"

const char kThrowTagTransport[] = "ooTransportException*";

void ThrowTransportException(int32_t code) {
    ooTransportException* exception =
        static_cast<ooTransportException*>(SafeNativeAlloc(sizeof(ooTransportException)));
    exception->fCode = code;
    ooThrowException(kThrowTagTransport, exception);
}

void ooTransport::ReadString(char* buffer, uint32_t n) {
    Read(buffer, n);
    buffer[n] = '\0';
}

void ooTransport::WriteString(const char* text) { Write(text, static_cast<uint32_t>(std::strlen(text))); }
