/*
 * Offers the transport interface without a connection: Accept waits and then throws, and the
 * string calls end in the exceptions of Read and Write.
 */
#include "Debugger/ooSerialTransport.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/Threads/ooJThread.h"

ooSerialTransport::ooSerialTransport(const char* device, int32_t baud) : fBaud(baud), fOpen(0) {
    if (device == nullptr) device = "COM1";
    size_t length = std::strlen(device);
    // The transport keeps its own copy, with room for the NUL, and the destructor frees it.
    fDevice = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(length + 1)));
    std::memcpy(fDevice, device, length + 1);
    // Device "COM1" at 9600 gives "COM1:9600"; a text over 63 characters is cut.
    std::snprintf(fName, sizeof fName, "%s:%d", fDevice, static_cast<int>(fBaud));
}

ooSerialTransport::~ooSerialTransport() { NativeFree(fDevice); }

void ooSerialTransport::Accept() {
    ooThread* self = ooThread_Current();
    // The depth given up before the sleep is kept, so that the same number of levels is taken
    // again afterwards.
    int depth = self != nullptr ? ooJThread::LeaveMCCompletely(self) : 0;
    sleep(1);
    if (self != nullptr) {
        ooJThread::EnterMCMultiple(self, depth);
        ooJThread::PulseMC(self);
    }
    ThrowTransportException(kTransportClosed);
}

void ooSerialTransport::ReadString(char* buffer, uint32_t n) {
    Read(buffer, n);
    buffer[n] = '\0';
}

void ooSerialTransport::WriteString(const char* text) { Write(text, static_cast<uint32_t>(std::strlen(text))); }
