/*
 * Opens the listener, takes clients and moves bytes, with an ooBlockingCall around the system
 * calls that may wait. Receiving is bounded by the caller's deadline through poll, sending by the
 * timeout that Accept sets on each client. Failures come back as return values, and where errno
 * decides on a retry it is read before End, which may change it.
 */
#include "Debugger/ooRemoterSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Debugger/ooBlockingCall.h"
#include "Runtime/IO/ooDescriptorOwner.h"
#include "Runtime/Platform/ooPlatformTime.h"

namespace {

// A client that takes in no reply bytes for this long is dropped.
const int kSendTimeoutSeconds = 30;
// How long Linger reads away a client's surplus input, and how much of it at most.
const int64_t kLingerNanos = 2000000000LL;
const uint32_t kLingerBytes = 256 * 1024;

}  // namespace

namespace ooRemoterSocket {

int Listen(uint32_t address, uint16_t port) {
    sockaddr_in where;
    std::memset(&where, 0, sizeof where);
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(address);
    where.sin_port = htons(port);
    ooBlockingCall call(-1);
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool ok = fd >= 0;
    // A server restarted on its port must not wait for the old connections to time out.
    int on = 1;
    if (ok) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ok = ok && bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 && listen(fd, 128) == 0;
    if (!ok && fd >= 0) close(fd);
    call.End();
    return ok ? fd : -1;
}

int Accept(int listener) {
    ooBlockingCall call(listener);
    int client;
    do {
        client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    } while (client < 0 && errno == EINTR);
    call.End();
    if (client < 0) return -1;
    timeval limit = {kSendTimeoutSeconds, 0};
    // The limit applies to each blocked send, not to the reply as a whole.
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int on = 1;
    // A reply's header and body are sent separately; without this a small body could be held back
    // until the header is acknowledged.
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return client;
}

int Receive(int fd, char* buffer, uint32_t capacity, int64_t deadline) {
    for (;;) {
        int64_t left = deadline - PlatformNanoTime();
        if (left <= 0) return -2;
        // Rounds up to whole milliseconds: 400000 ns left gives 0 + 1 = 1. A wait of 0 would make
        // the loop spin until the deadline.
        int wait = static_cast<int>(left / 1000000 + 1);
        ooBlockingCall call(fd);
        pollfd entry = {fd, POLLIN, 0};
        int ready = poll(&entry, 1, wait);
        ssize_t got = -1;
        int error = errno;
        if (ready > 0) {
            got = recv(fd, buffer, capacity, 0);
            error = errno;
        }
        call.End();
        if (ready == 0) continue;  // the deadline is tested again above
        if (ready < 0 || got < 0) {
            if (error == EINTR || error == EAGAIN) continue;
            return -1;
        }
        return static_cast<int>(got);
    }
}

bool SendAll(int fd, const void* data, uint32_t n) {
    const char* from = static_cast<const char*>(data);
    while (n > 0) {
        ooBlockingCall call(fd);
        // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE, which ends
        // the process by default.
        ssize_t sent = send(fd, from, n, MSG_NOSIGNAL);
        int error = errno;
        call.End();
        if (sent < 0 && error == EINTR) continue;
        // A send that ran into its timeout fails with EAGAIN, which is not retried, so the client
        // counts as gone.
        if (sent <= 0) return false;
        from += sent;
        n -= static_cast<uint32_t>(sent);
    }
    return true;
}

void Linger(int fd) {
    // The client now sees the end of the reply and can close its own side, which ends the loop
    // early.
    shutdown(fd, SHUT_WR);
    char sink[4096];
    uint32_t dropped = 0;
    int64_t deadline = PlatformNanoTime() + kLingerNanos;
    while (dropped < kLingerBytes) {
        // One deadline covers all rounds, so a client that keeps trickling bytes cannot stretch
        // it.
        int got = Receive(fd, sink, sizeof sink, deadline);
        if (got <= 0) return;
        dropped += static_cast<uint32_t>(got);
    }
}

void Close(int fd) {
    ooBlockingCall call(-1);
    CloseDescriptor(fd);
    call.End();
}

}  // namespace ooRemoterSocket
