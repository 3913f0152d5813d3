// The serial transport placeholder: no serial line is driven, so it never has a client.
// It exists so that a build selecting the serial word keeps a named server thread that
// simply never serves.
#ifndef OO_SERIAL_TRANSPORT_H
#define OO_SERIAL_TRANSPORT_H

#include <cstdint>

#include "Debugger/ooTransport.h"

class ooSerialTransport final : public ooTransport {
public:
    ooSerialTransport(const char* device, int32_t baud);
    ~ooSerialTransport();

    void Prepare() override {}
    void Close() override {}
    // Never connects: waits a second so that the server loop does not spin.
    void Accept() override;
    const char* Name() override { return fName; }
    int32_t Available() override { return 0; }
    void ReadString(char* buffer, uint32_t n) override;
    void Read(void*, uint32_t) override { ThrowTransportException(kTransportClosed); }
    void WriteString(const char* text) override;
    void Write(const void*, uint32_t) override { ThrowTransportException(kTransportClosed); }
    bool IsOpen() override { return fOpen != 0; }

private:
    char* fDevice;
    int32_t fBaud;
    int32_t fOpen;
    char fName[64];
};

#endif  // OO_SERIAL_TRANSPORT_H
