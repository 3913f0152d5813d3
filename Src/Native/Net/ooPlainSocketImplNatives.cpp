/*
 * Carries out the stream-socket operations of a Java socket object, whose descriptor and ports are
 * kept through the shared socket layer. Calls that may block run through SocketCall, which also
 * tells whether the socket was closed meanwhile; that case is reported as "Socket closed" before
 * errno is considered. Other failures go to ThrowForErrno. A connection is made either in one step
 * by nativeConnect, or started by nativeConnectNonBlocking and completed by
 * nativeFinishConnection, which records the ports and the remote address.
 */
#include "Native/Net/ooPlainSocketImplNatives.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Net/ooNetAddress.h"
#include "Native/Net/ooNetErrors.h"
#include "Native/Net/ooSocketCall.h"
#include "Native/Net/ooSocketLayer.h"
#include "Runtime/IO/ooDescriptorOwner.h"

namespace {
// Passed to the shared socket layer to select its stream variant.
const bool kStream = true;

// For operations that need a descriptor: -1 means there is none and becomes an IOException.
int RequireDescriptor(ooObject* self) {
    int fd = SocketDescriptor(self, kStream);
    if (fd == -1) ThrowNetIOException();
    return fd;
}

// An error of a call that a close interrupted is reported as the close.
void ThrowUnlessOpen(bool closed) {
    // Has to run before errno is examined: an interrupted call may leave EINTR, which
    // ThrowForErrno would report as a timeout.
    if (closed) ThrowSocketException("Socket closed");
}

// The local port and the remote port and address after a connection was made.
void RecordConnection(ooObject* self, ooObject* address, int fd) {
    sockaddr_storage local;
    socklen_t length = sizeof local;
    // Both system queries come before the setters, so a failure throws with the Java object
    // unchanged.
    ThrowForErrno(getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 ? 0 : errno);
    sockaddr_storage peer;
    // getsockname replaced the length with the size it wrote, 16 for IPv4; without the reset, a
    // 28-byte IPv6 peer address would be cut off.
    length = sizeof peer;
    ThrowForErrno(getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 ? 0 : errno);
    SetSocketLocalPort(self, kStream, PortOfSocketAddress(reinterpret_cast<sockaddr*>(&local)));
    SetSocketRemote(self, address, PortOfSocketAddress(reinterpret_cast<sockaddr*>(&peer)));
}

// One connect attempt on a blocking socket, or with a time limit through a non-blocking
// connect and a wait. 0 or an error number (EBADF: closed meanwhile).
int Connect(int fd, const sockaddr_storage& remote, socklen_t length, int timeoutMs) {
    bool closed = false;
    // Zero and negative limits mean no limit. The mode is set explicitly because an earlier
    // nativeConnectNonBlocking leaves the socket non-blocking.
    if (timeoutMs < 1) {
        SetNonBlocking(fd, false);
        long result = SocketCall(fd, &closed, [&]() {
            return connect(fd, reinterpret_cast<const sockaddr*>(&remote), length);
        });
        if (closed) return EBADF;
        return result == 0 ? 0 : errno;
    }
    // -1 is not an errno value; the caller's ThrowForErrno turns it into "Socket error -1".
    if (!SetNonBlocking(fd, true)) return -1;
    int error = connect(fd, reinterpret_cast<const sockaddr*>(&remote), length) == 0 ? 0 : errno;
    // A non-blocking connect normally reports EINPROGRESS. An immediate success takes the same
    // path, as a connected socket is writable at once.
    if (error == 0 || error == EAGAIN || error == EINPROGRESS) {
        error = WaitForSocket(fd, true, timeoutMs);
        if (error == 0) {
            int pending = 0;
            socklen_t size = sizeof pending;
            // A failed connect also ends the wait, so the outcome has to be fetched from SO_ERROR:
            // a pending ECONNREFUSED becomes the return value. An expired wait skips this and
            // returns its own error.
            error = getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &size) == 0 ? pending : errno;
        }
    }
    // Left non-blocking after a failed timed connect, as the socket is no longer usable.
    if (error == 0) SetNonBlocking(fd, false);
    return error;
}
}  // namespace

void java_net_PlainSocketImpl::nativeCreate(ooObject* self, int32_t streamType) {
    CreateSocket(self, kStream, streamType != 0);
}

void java_net_PlainSocketImpl::nativeClose(ooObject* self) { CloseSocket(self, kStream); }

void java_net_PlainSocketImpl::nativeBind(ooObject* self, ooObject* address, int32_t port) {
    // BindSocket takes the port before the address, the reverse of this method.
    BindSocket(self, kStream, port, address);
}

void java_net_PlainSocketImpl::nativeListen(ooObject* self, int32_t backlog) {
    int fd = RequireDescriptor(self);
    // MustComplete is given up during the call, so the lambda captures plain integers and touches
    // no Java object.
    int result = WithoutMustComplete([=]() { return listen(fd, backlog); });
    ThrowForErrno(result == 0 ? 0 : errno);
}

ooObject* java_net_PlainSocketImpl::nativeAccept(ooObject* self, ooObject* newImpl) {
    if (SocketFileDescriptor(self, kStream) == nullptr) ThrowNetIOException();
    int fd = SocketDescriptor(self, kStream);
    int timeout = SocketTimeoutMs(self);
    // Waits for a connection first, so that the timeout applies; a timeout of 0 is passed on as
    // -1, no limit.
    int error = WaitForSocket(fd, false, timeout > 0 ? timeout : -1);
    // EBADF has no row in the errno table and would otherwise surface as "Socket error 9".
    if (error == EBADF) ThrowSocketException("Socket closed");
    if (error == ETIMEDOUT) return nullptr;
    ThrowForErrno(error);
    sockaddr_storage peer;
    socklen_t length = sizeof peer;
    std::memset(&peer, 0, sizeof peer);
    bool closed = false;
    // SOCK_CLOEXEC marks the descriptor in the same step, leaving no moment in which a child
    // process could inherit it.
    int accepted = static_cast<int>(SocketCall(fd, &closed, [&]() {
        return accept4(fd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    }));
    // The listener was closed although a connection came through. No object owns that descriptor
    // yet, so it is closed here before the throw below.
    if (accepted >= 0 && closed) {
        WithoutMustComplete([=]() { return CloseDescriptor(accepted); });
    }
    ThrowUnlessOpen(closed);
    if (accepted < 0) {
        // Another thread took the connection first: no connection this time.
        if (errno == EAGAIN || errno == 0) return nullptr;
        ThrowForErrno(errno);
    }
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = newImpl;
    // newImpl receives the descriptor before the remaining steps, some of which can throw.
    AdoptSocket(slots[0], kStream, accepted);
    slots[1] = NewInetAddress(reinterpret_cast<sockaddr*>(&peer));
    SetSocketIsIPv6(slots[0], kStream, peer.ss_family == AF_INET6);
    SetSocketRemote(slots[0], slots[1], PortOfSocketAddress(reinterpret_cast<sockaddr*>(&peer)));
    sockaddr_storage local;
    socklen_t localLength = sizeof local;
    // A failure here is tolerated: the connection is still returned, without its local port being
    // set.
    if (getsockname(accepted, reinterpret_cast<sockaddr*>(&local), &localLength) == 0) {
        SetSocketLocalPort(slots[0], kStream, PortOfSocketAddress(reinterpret_cast<sockaddr*>(&local)));
    }
    int off = 0;
    // Puts the connection into blocking mode, whatever mode it started in.
    ThrowForErrno(ioctl(accepted, FIONBIO, &off) == 0 ? 0 : errno);
    return ooGCFrame_Pop(&frame, slots[0]);
}

void java_net_PlainSocketImpl::nativeConnect(ooObject* self, ooObject* address, int32_t port, int32_t timeoutMs) {
    if (address == nullptr || SocketFileDescriptor(self, kStream) == nullptr) ThrowNetNullPointer();
    int fd = SocketDescriptor(self, kStream);
    sockaddr_storage remote;
    socklen_t length = ToSocketAddress(SocketIsIPv6(self, kStream), address, port, &remote);
    // Length 0 means that the address cannot be expressed for this socket's family.
    if (length == 0) ThrowForErrno(EAFNOSUPPORT);
    int error = Connect(fd, remote, length, timeoutMs);
    if (error == EBADF) ThrowSocketException("Socket closed");
    ThrowForErrno(error);
    // Reached only after a successful connect, so ports and address are not recorded for a failed
    // one.
    RecordConnection(self, address, fd);
}

void java_net_PlainSocketImpl::nativeConnectNonBlocking(ooObject* self, ooObject* address, int32_t port) {
    if (address == nullptr || SocketFileDescriptor(self, kStream) == nullptr) ThrowNetNullPointer();
    int fd = SocketDescriptor(self, kStream);
    if (!SetNonBlocking(fd, true)) ThrowForErrno(-1);
    sockaddr_storage remote;
    socklen_t length = ToSocketAddress(SocketIsIPv6(self, kStream), address, port, &remote);
    if (length == 0) ThrowForErrno(EAFNOSUPPORT);
    // Called directly, without SocketCall, because a non-blocking connect does not wait. An
    // immediate success returns normally, but the ports are recorded only by
    // nativeFinishConnection.
    int error = connect(fd, reinterpret_cast<sockaddr*>(&remote), length) == 0 ? 0 : errno;
    if (error == EAGAIN || error == EINPROGRESS) {
        // In progress: the caller finishes the connection later.
        ThrowSocketTimeout(nullptr);
    }
    ThrowForErrno(error);
}

void java_net_PlainSocketImpl::nativeFinishConnection(ooObject* self, ooObject* address, int32_t) {
    if (address == nullptr) ThrowNetNullPointer();
    // The port argument is unused, as the system is asked for it. If the connection is not up,
    // getpeername fails with ENOTCONN and a ConnectException is thrown.
    RecordConnection(self, address, RequireDescriptor(self));
}

int32_t java_net_PlainSocketImpl::nativeSelectRead(ooObject* self) {
    if (SocketFileDescriptor(self, kStream) == nullptr) ThrowNetNullPointer();
    pollfd entry = {SocketDescriptor(self, kStream), POLLIN, 0};
    // A zero timeout makes this a look without waiting. End of stream also counts as readable,
    // while a descriptor of -1 is ignored by poll and gives 0.
    return poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0 ? 1 : 0;
}

int32_t java_net_PlainSocketImpl::nativeSupportsUrgentData(ooObject*) { return 0; }

void java_net_PlainSocketImpl::nativeSendUrgentData(ooObject* self, int32_t data) {
    int fd = RequireDescriptor(self);
    // Only the low eight bits are sent: 0x141 goes out as 0x41.
    char byte = static_cast<char>(data);
    bool closed = false;
    // MSG_NOSIGNAL makes a broken connection return EPIPE instead of raising SIGPIPE, which would
    // end the process by default.
    long result = SocketCall(fd, &closed, [&]() { return send(fd, &byte, 1, MSG_OOB | MSG_NOSIGNAL); });
    ThrowUnlessOpen(closed);
    ThrowForErrno(result < 0 ? errno : 0);
}

void java_net_PlainSocketImpl::nativeShutdown(ooObject* self, int32_t how) {
    int fd = RequireDescriptor(self);
    // 0 ends reading and 1 writing; any other value ends both.
    int mode = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
    ThrowForErrno(shutdown(fd, mode) == 0 ? 0 : errno);
}

void java_net_PlainSocketImpl::nativeSetOption(ooObject* self, int32_t option, ooObject* value) {
    SetSocketOption(self, kStream, option, value);
}

ooObject* java_net_PlainSocketImpl::nativeGetOption(ooObject* self, int32_t option) {
    return GetSocketOption(self, kStream, option);
}

namespace {
#define OO_ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&java_net_PlainSocketImpl::name)}
// The signatures omit self, which the functions take as their first parameter. The row of nulls
// marks the end.
const ooNativeMethodRow kRows[] = {
    OO_ROW(nativeCreate, "(Z)V"),
    OO_ROW(nativeClose, "()V"),
    OO_ROW(nativeBind, "(Ljava/net/InetAddress;I)V"),
    OO_ROW(nativeListen, "(I)V"),
    OO_ROW(nativeAccept, "(Ljava/net/SocketImpl;)Ljava/net/SocketImpl;"),
    OO_ROW(nativeConnect, "(Ljava/net/InetAddress;II)V"),
    OO_ROW(nativeConnectNonBlocking, "(Ljava/net/InetAddress;I)V"),
    OO_ROW(nativeFinishConnection, "(Ljava/net/InetAddress;I)V"),
    OO_ROW(nativeSelectRead, "()Z"),
    OO_ROW(nativeSupportsUrgentData, "()Z"),
    OO_ROW(nativeSendUrgentData, "(I)V"),
    OO_ROW(nativeShutdown, "(I)V"),
    OO_ROW(nativeSetOption, "(ILjava/lang/Object;)V"),
    OO_ROW(nativeGetOption, "(I)Ljava/lang/Object;"),
    {nullptr, nullptr, nullptr},
};
#undef OO_ROW
}  // namespace

ooNativeTable kNatives_java_net_PlainSocketImpl = {"java/net/PlainSocketImpl", kRows, nullptr, nullptr};
