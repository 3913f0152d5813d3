// What stream and datagram sockets share: creation, closing, binding and the socket
// options, over the fields of java.net.SocketImpl (stream) or java.net.DatagramSocketImpl
// (datagram). The implementation's FileDescriptor `fd` holds the descriptor; a null
// FileDescriptor means the socket is closed.
#ifndef OO_SOCKET_LAYER_H
#define OO_SOCKET_LAYER_H

#include <cstdint>

struct ooObject;

// The implementation's FileDescriptor object (may be null).
ooObject* SocketFileDescriptor(ooObject* impl, bool stream);
// The descriptor of the implementation, -1 when it has no FileDescriptor.
int SocketDescriptor(ooObject* impl, bool stream);
bool SocketIsIPv6(ooObject* impl, bool stream);
void SetSocketIsIPv6(ooObject* impl, bool stream, bool value);
// SocketImpl's remote address, port and local port, and DatagramSocketImpl's local port.
void SetSocketRemote(ooObject* impl, ooObject* address, int port);
void SetSocketLocalPort(ooObject* impl, bool stream, int port);
int SocketTimeoutMs(ooObject* impl);

// Opens an IPv6 socket unless the IPv4 stack is preferred, SOCK_STREAM or SOCK_DGRAM,
// with SO_BROADCAST on, and stores a new FileDescriptor holding it; registers it in the
// socket list. Failures go through ThrowForErrno.
void CreateSocket(ooObject* impl, bool stream, bool streamType);
// Registers fd in the socket list and stores a new FileDescriptor holding it in the
// implementation (a created or an accepted socket).
void AdoptSocket(ooObject* impl, bool stream, int fd);
// Clears the FileDescriptor field and closes the descriptor (see SocketList::Close).
void CloseSocket(ooObject* impl, bool stream);
// Binds to (address, port) and records the bound port (and for streams the address).
void BindSocket(ooObject* impl, bool stream, int port, ooObject* address);

void SetSocketOption(ooObject* impl, bool stream, int option, ooObject* value);
ooObject* GetSocketOption(ooObject* impl, bool stream, int option);
void SetSocketOptionOnFd(int fd, int option, ooObject* value, bool ipv6);
ooObject* GetSocketOptionOnFd(int fd, int option, bool ipv6);

// O_NONBLOCK on or off; false when fcntl fails.
bool SetNonBlocking(int fd, bool on);
// Waits until fd is readable (write too: also writable) for at most timeoutMs (no limit
// when negative). 0 ready, else an error number: ETIMEDOUT, ENOTCONN when interrupted,
// EBADF when the socket was closed meanwhile.
int WaitForSocket(int fd, bool write, int timeoutMs);

#endif  // OO_SOCKET_LAYER_H
