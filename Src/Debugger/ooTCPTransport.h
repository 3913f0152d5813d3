// The TCP transport: one listening socket for the life of the VM, bound to the debug
// address (the loopback address unless an option names another) and port, serving one
// client at a time.
#ifndef OO_TCP_TRANSPORT_H
#define OO_TCP_TRANSPORT_H

#include <cstdint>

#include "Debugger/ooTransport.h"

class ooTCPTransport final : public ooTransport {
public:
    // address: IPv4 address in host order.
    ooTCPTransport(uint32_t address, int32_t port);

    void Prepare() override {}
    void Close() override;
    void Accept() override;
    const char* Name() override;
    int32_t Available() override;
    void ReadString(char* buffer, uint32_t n) override;
    void Read(void* buffer, uint32_t n) override;
    void WriteString(const char* text) override;
    void Write(const void* buffer, uint32_t n) override;
    bool IsOpen() override { return fClient != -1; }

    // The port the listener is bound to (differs from the asked one for port 0), or -1
    // before the listener exists.
    int32_t BoundPort() const { return fBoundPort; }

private:
    void Listen();

    volatile int32_t fClient;
    int32_t fListener;
    int32_t fPort;
    uint32_t fAddress;
    int32_t fBoundPort;
    char fName[16];
};

#endif  // OO_TCP_TRANSPORT_H
