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

    void Close() override;
    void Accept() override;
    const char* Name() override;
    void Read(void* buffer, uint32_t n) override;
    void Write(const void* buffer, uint32_t n) override;
    bool IsOpen() override { return fClient != -1; }

private:
    void Listen();

    volatile int32_t fClient;
    int32_t fListener;
    int32_t fPort;
    uint32_t fAddress;
    char fName[16];
};

#endif  // OO_TCP_TRANSPORT_H
