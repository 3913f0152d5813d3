// A transport carries the bytes of one debugger connection: the debug server owns one for
// the life of the VM, waits on it for a client, reads and writes packets through it and
// closes the client so that the next one can attach.
//
// Failures are thrown with ooThrowException under the tag "ooTransportException*"; the
// payload is a native-heap ooTransportException that the catcher frees.
#ifndef OO_TRANSPORT_H
#define OO_TRANSPORT_H

#include <cstdint>

struct ooTransportException {
    int32_t fCode;  // errno of the failing call; 0 peer closed; 99 bind; 106 handshake
};

extern const char kThrowTagTransport[];  // "ooTransportException*"

enum : int32_t {
    kTransportClosed = 0,
    kTransportBindFailed = 99,
    kTransportBadHandshake = 106,
};

// Throws a transport failure with the code.
[[noreturn]] void ThrowTransportException(int32_t code);

class ooTransport {
public:
    virtual void Close() = 0;
    virtual void Accept() = 0;
    virtual const char* Name() = 0;
    virtual void Read(void* buffer, uint32_t n) = 0;
    virtual void Write(const void* buffer, uint32_t n) = 0;
    virtual bool IsOpen() = 0;

    // n bytes into the buffer, which must hold n + 1: the text is ended with a NUL.
    void ReadString(char* buffer, uint32_t n);
    void WriteString(const char* text);

protected:
    ~ooTransport() = default;
};

#endif  // OO_TRANSPORT_H
