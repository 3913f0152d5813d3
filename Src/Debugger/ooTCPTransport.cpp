/*
 * Carries the debugger's byte stream over one TCP client. Accept makes the listener on first use
 * and stores the client in fClient, Read and Write move exactly the number of bytes asked for or
 * throw, and Close gives up the client but keeps the listener for the next Accept. An fClient of
 * -1 means no client; the transfer loops look at it again in each round, so a Close in between
 * ends them with kTransportClosed.
 */
#include "Debugger/ooTCPTransport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Debugger/ooBlockingCall.h"
#include "Runtime/IO/ooDescriptorOwner.h"

ooTCPTransport::ooTCPTransport(uint32_t address, int32_t port)
    : fClient(-1), fListener(-1), fPort(port), fAddress(address) {
    std::snprintf(fName, sizeof fName, "%d", static_cast<int>(port));
    std::printf("[JDWP] Debug server running at port %d ...\n", static_cast<int>(port));
    // Pushes the line out at once even when stdout is a pipe or a file and therefore fully
    // buffered.
    std::fflush(stdout);
}

const char* ooTCPTransport::Name() { return fName; }

// The listener is made on the first Accept. A failed socket() leaves it unmade, so the
// next Accept tries again; a failed bind keeps the socket and every later accept fails.
void ooTCPTransport::Listen() {
    sockaddr_in where;
    std::memset(&where, 0, sizeof where);
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(fAddress);
    where.sin_port = htons(static_cast<uint16_t>(fPort));
    ooBlockingCall call;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int error = errno;
    call.End();
    if (fd < 0) ThrowTransportException(error);
    fListener = fd;
    int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) ThrowTransportException(errno);
    ooBlockingCall bindCall;
    int bound = bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
    // listen is skipped after a failed bind; the 0 is never taken for success, because bound is
    // tested first.
    int listened = bound == 0 ? listen(fd, 128) : 0;
    error = errno;
    bindCall.End();
    if (bound != 0) ThrowTransportException(kTransportBindFailed);
    if (listened != 0) ThrowTransportException(error);
}

void ooTCPTransport::Accept() {
    if (fListener == -1) Listen();
    ooBlockingCall call;
    // Registers this thread on the listener while it may block; the call with true after the
    // accept is its counterpart.
    SetDescriptorOwner(fListener, false);
    int client;
    do {
        client = accept4(fListener, nullptr, nullptr, SOCK_CLOEXEC);
    } while (client < 0 && errno == EINTR);
    int error = errno;
    SetDescriptorOwner(fListener, true);
    call.End();
    if (client < 0) ThrowTransportException(error);
    int on = 1;
    setsockopt(client, IPPROTO_TCP, 1 /* TCP_NODELAY */, &on, sizeof on);
    fClient = client;
}

void ooTCPTransport::Close() {
    int client = fClient;
    if (client == -1) return;
    // Cleared before the descriptor is closed, so a transfer that begins another round finds -1
    // and not a number the system may have given to another file.
    fClient = -1;
    ooBlockingCall call;
    CloseDescriptor(client);
    call.End();
}

void ooTCPTransport::Read(void* buffer, uint32_t n) {
    uint8_t* into = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < n) {
        // A local copy keeps the receive and both owner calls on the same descriptor even if Close
        // changes the field meanwhile.
        int client = fClient;
        if (client == -1) ThrowTransportException(kTransportClosed);
        ooBlockingCall call;
        SetDescriptorOwner(client, false);
        // May bring fewer bytes than asked: with n = 11 and 4 received, the next round asks for 7
        // at offset 4.
        ssize_t got = recv(client, into + done, n - done, 0);
        int error = errno;
        SetDescriptorOwner(client, true);
        call.End();
        if (got < 0 && error == EINTR) continue;
        if (got < 0) ThrowTransportException(error);
        // At least one byte was asked for, so 0 can only mean that the client ended the stream.
        if (got == 0) ThrowTransportException(kTransportClosed);
        done += static_cast<uint32_t>(got);
    }
}

void ooTCPTransport::Write(const void* buffer, uint32_t n) {
    const uint8_t* from = static_cast<const uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < n) {
        int client = fClient;
        if (client == -1) ThrowTransportException(kTransportClosed);
        ooBlockingCall call;
        SetDescriptorOwner(client, false);
        // A client that has gone gives an error here and no SIGPIPE. A short count is normal, and
        // the next round sends the rest.
        ssize_t sent = send(client, from + done, n - done, MSG_NOSIGNAL);
        int error = errno;
        SetDescriptorOwner(client, true);
        call.End();
        if (sent < 0 && error == EINTR) continue;
        if (sent < 0) ThrowTransportException(error);
        done += static_cast<uint32_t>(sent);
    }
}
