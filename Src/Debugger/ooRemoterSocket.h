// The Remoter's socket calls. Every call that may block runs with the calling thread's
// MustComplete lock released, so that a collection or a debugger suspension never waits
// for a thread blocked in the network, and with the thread registered as the owner of
// its descriptor, so that closing the descriptor wakes it.
#ifndef OO_REMOTER_SOCKET_H
#define OO_REMOTER_SOCKET_H

#include <cstdint>

namespace ooRemoterSocket {

// A listening TCP socket bound to the IPv4 address (host order) and port, or -1.
int Listen(uint32_t address, uint16_t port);
// The next client of the listener; -1 on an error (the caller tries again).
int Accept(int listener);
// Receives what has arrived, waiting at most until the monotonic deadline (nanoseconds,
// PlatformNanoTime). Answers the byte count, 0 at the end of the stream, -1 on an error
// and -2 when the deadline passed.
int Receive(int fd, char* buffer, uint32_t capacity, int64_t deadline);
// Sends all n bytes; false when the client is gone or stopped reading for too long.
bool SendAll(int fd, const void* data, uint32_t n);
// Ends the sending side, then reads and drops what the client still sends, for at most
// a short while: closing a socket with unread input resets the connection, and the reset
// could destroy the reply before the client has read it.
void Linger(int fd);
void Close(int fd);

}  // namespace ooRemoterSocket

#endif  // OO_REMOTER_SOCKET_H
