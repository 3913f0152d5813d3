/*
 * Carries out socket work on behalf of Java socket objects: it turns their fields and boxed option
 * values into system calls, and the results back into fields, boxed values or Java exceptions. A
 * descriptor enters through AdoptSocket, which lists it in the SocketList and stores it in the
 * implementation's FileDescriptor; CloseSocket undoes both. Calls that may wait run through
 * SocketCall or WithoutMustComplete, so a collection can proceed, and SocketCall refuses a
 * descriptor that is not listed. The two option functions taking a Java object fetch its
 * descriptor and IPv6 flag, then hand over to the variants that work on a bare descriptor.
 */
#include "Native/Net/ooSocketLayer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cstring>

#include "ClassLoading/Records/ooValue.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Net/ooIPPreference.h"
#include "Native/Net/ooNetAddress.h"
#include "Native/Net/ooNetErrors.h"
#include "Native/Net/ooSocketCall.h"
#include "Native/Net/ooSocketList.h"

namespace {
// The ooWK_ symbols of Java methods are cast to these types and called directly, so each signature
// must match the Java method: one object in, one object or int out.
typedef ooObject* (*ByInetAddress)(ooObject*);
typedef int32_t (*GetIndex)(ooObject*);
typedef ooObject* (*Inet4OfInterface)(ooObject*);

// java.net.SocketOptions identifiers.
enum : int {
    kTcpNoDelay = 1,
    kIpTos = 3,
    kReuseAddress = 4,
    kKeepAlive = 8,
    kBindAddress = 15,
    kMulticastIf = 16,
    kMulticastLoop = 18,
    kMulticastIf2 = 31,
    kBroadcast = 32,
    kLinger = 128,
    kSendBuffer = 4097,
    kReceiveBuffer = 4098,
    kOobInline = 4099,
    kTimeout = 4102,
    kSendTimeout = 8198,
};

// Gives the address of the field rather than its content, so that callers can read, clear or store
// through it. The stream flag must match the class of impl, since it decides which class's field
// is looked up.
ooObject** FDSlot(ooObject* impl, bool stream) {
    return static_cast<ooObject**>(
        WellKnownField(stream ? ooWK_java_net_SocketImpl_fd : ooWK_java_net_DatagramSocketImpl_fd, impl));
}

// The argument must not be null; SocketDescriptor and CloseSocket test for that before they come
// here.
int32_t* DescriptorField(ooObject* fileDescriptor) {
    return static_cast<int32_t*>(WellKnownField(ooWK_java_io_FileDescriptor_fd, fileDescriptor));
}

ooObject* NewInteger(int32_t value) { return ooValue_Wrap(ooValue_OfLong(kValueInt, value)); }
ooObject* NewBoolean(bool value) { return ooValue_Wrap(ooValue_OfLong(kValueBoolean, value ? 1 : 0)); }

// Calls a method on value, so null has to be ruled out earlier, as SetSocketOption does.
bool IsInstance(ooObject* value, ooTransitionVector* cls) { return value->instanceof(WellKnownClass(cls)); }

// The class is checked before the raw field read, because the field's place is meaningful in an
// Integer alone. Another class ends in ThrowNetIllegalArgument.
int32_t IntegerValue(ooObject* value) {
    if (!IsInstance(value, ooWK_java_lang_Integer)) ThrowNetIllegalArgument();
    return *static_cast<int32_t*>(WellKnownField(ooWK_java_lang_Integer_value, value));
}

// Like IntegerValue, but a Java boolean field occupies one byte, hence the narrower read.
bool BooleanValue(ooObject* value) {
    if (!IsInstance(value, ooWK_java_lang_Boolean)) ThrowNetIllegalArgument();
    return *static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_Boolean_value, value)) != 0;
}

// ThrowForErrno gets 0 on success, so one statement serves both outcomes. The same form recurs
// wherever a failing call must be reported.
void SetInt(int fd, int level, int name, int value) {
    ThrowForErrno(setsockopt(fd, level, name, &value, sizeof value) == 0 ? 0 : errno);
}

// The option read back; the boxed value is made before the error is thrown.
int GetInt(int fd, int level, int name, int* error) {
    // Starts at 0 so that a failed call still leaves a defined number for the caller to box before
    // the error is thrown.
    int value = 0;
    socklen_t length = sizeof value;
    *error = getsockopt(fd, level, name, &value, &length) == 0 ? 0 : errno;
    return value;
}

void SetTimeval(int fd, int name, int32_t ms) {
    // Splits milliseconds into seconds and microseconds: 1500 gives {1, 500000}. 0 gives {0, 0},
    // which the system takes as no limit.
    timeval limit = {ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, name, &limit, sizeof limit);  // a failure leaves the old limit
}

// The IPv4 address that IP_MULTICAST_IF takes for an interface (its first IPv4 address).
uint32_t InterfaceIPv4(ooObject* networkInterface) {
    ooObject* v4 = reinterpret_cast<Inet4OfInterface>(
        ooWK_java_net_PlainDatagramSocketImpl_getInet4AddressFromNetworkInterface)(networkInterface);
    // An interface without an IPv4 address is refused here. Callers that can do without one ask
    // the Java method themselves.
    if (v4 == nullptr || InetFamily(v4) != kFamilyIPv4) ThrowNetIllegalArgument();
    return InetIPv4(v4);
}

// Takes the address as a number in host order, the form InetIPv4 yields, and swaps it to the
// network order the system expects.
void SetMulticastIPv4(int fd, uint32_t hostOrder) {
    in_addr address;
    address.s_addr = htonl(hostOrder);
    ThrowForErrno(setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &address, sizeof address) == 0 ? 0 : errno);
}

// Handles both multicast interface options: kMulticastIf brings an InetAddress, kMulticastIf2 a
// NetworkInterface. The Java methods called on the way may start a collection, so the objects are
// kept in the frame's slots and read from there afterwards.
void SetMulticastInterface(int fd, int option, ooObject* value, bool ipv6) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = value;
    if (option == kMulticastIf) {
        if (!IsInstance(value, ooWK_java_net_InetAddress)) ThrowNetIllegalArgument();
        // The interface is needed for its index on an IPv6 socket, or to find an IPv4 address when
        // the one given is not IPv4. An IPv4 address on an IPv4 socket needs no lookup and leaves
        // slots[1] null.
        if (ipv6 || InetFamily(slots[0]) != kFamilyIPv4) {
            slots[1] = reinterpret_cast<ByInetAddress>(ooWK_java_net_NetworkInterface_getByInetAddress)(slots[0]);
            if (slots[1] == nullptr) ThrowSocketException("Could not find NetworkInterface for InetAddress.");
        }
        if (ipv6) {
            int index = reinterpret_cast<GetIndex>(ooWK_java_net_NetworkInterface_getIndex)(slots[1]) & 0xFF;
            setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof index);
        }
        // slots[1] is used just when the address is not IPv4, and in that case the lookup above
        // has filled it.
        uint32_t v4 = InetFamily(slots[0]) == kFamilyIPv4 ? InetIPv4(slots[0]) : InterfaceIPv4(slots[1]);
        SetMulticastIPv4(fd, v4);
    } else {
        if (!IsInstance(value, ooWK_java_net_NetworkInterface)) ThrowNetIllegalArgument();
        if (ipv6) {
            int index = reinterpret_cast<GetIndex>(ooWK_java_net_NetworkInterface_getIndex)(slots[0]) & 0xFF;
            // Here the IPv6 setting is the one that must succeed, so its failure is thrown, while
            // the IPv4 setting below is optional and its result is ignored.
            ThrowForErrno(setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof index) == 0 ? 0 : errno);
            // IPv4 groups reached through this socket leave by the IPv4 option: set it too
            // when the interface has an IPv4 address.
            ooObject* v4 = reinterpret_cast<Inet4OfInterface>(
                ooWK_java_net_PlainDatagramSocketImpl_getInet4AddressFromNetworkInterface)(slots[0]);
            if (v4 != nullptr) {
                in_addr address;
                address.s_addr = htonl(InetIPv4(v4));
                setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &address, sizeof address);
            }
        } else {
            SetMulticastIPv4(fd, InterfaceIPv4(slots[0]));
        }
    }
    UnlinkGCFrame(&frame);
}
}  // namespace

ooObject* SocketFileDescriptor(ooObject* impl, bool stream) { return *FDSlot(impl, stream); }

// A result of -1 can also come from a FileDescriptor that itself holds -1, so callers that must
// tell the two apart look at SocketFileDescriptor too.
int SocketDescriptor(ooObject* impl, bool stream) {
    ooObject* fileDescriptor = SocketFileDescriptor(impl, stream);
    return fileDescriptor == nullptr ? -1 : *DescriptorField(fileDescriptor);
}

bool SocketIsIPv6(ooObject* impl, bool stream) {
    return *static_cast<uint8_t*>(WellKnownField(
               stream ? ooWK_java_net_SocketImpl_isIpv6Socket : ooWK_java_net_DatagramSocketImpl_isIpv6Socket,
               impl)) != 0;
}

void SetSocketIsIPv6(ooObject* impl, bool stream, bool value) {
    *static_cast<uint8_t*>(WellKnownField(
        stream ? ooWK_java_net_SocketImpl_isIpv6Socket : ooWK_java_net_DatagramSocketImpl_isIpv6Socket, impl)) =
        value ? 1 : 0;
}

// Writes fields of SocketImpl, so impl must be a stream implementation. The reference goes through
// ooObject_StoreObject with its holder, the port is a plain store.
void SetSocketRemote(ooObject* impl, ooObject* address, int port) {
    ooObject_StoreObject(impl, static_cast<ooObject**>(WellKnownField(ooWK_java_net_SocketImpl_address, impl)), address);
    *static_cast<int32_t*>(WellKnownField(ooWK_java_net_SocketImpl_port, impl)) = port;
}

void SetSocketLocalPort(ooObject* impl, bool stream, int port) {
    *static_cast<int32_t*>(WellKnownField(
        stream ? ooWK_java_net_SocketImpl_localport : ooWK_java_net_DatagramSocketImpl_localPort, impl)) = port;
}

// Reads a field of SocketImpl, so it does not apply to datagram implementations.
int SocketTimeoutMs(ooObject* impl) {
    return *static_cast<int32_t*>(WellKnownField(ooWK_java_net_SocketImpl_timeout, impl));
}

// The two flags are independent: stream tells which Java class impl has, streamType which kind of
// socket to open. With stream true and streamType false, a SocketImpl gets a datagram socket.
void CreateSocket(ooObject* impl, bool stream, bool streamType) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = impl;
    int type = streamType ? SOCK_STREAM : SOCK_DGRAM;
    bool ipv6 = !PreferIPv4Stack();
    // SOCK_CLOEXEC sets the flag in the same step as the creation, so a process started by another
    // thread at that moment cannot inherit the descriptor. The errno tested next is still that of
    // socket(), since WithoutMustComplete restores it.
    int fd = WithoutMustComplete([=]() { return socket(ipv6 ? AF_INET6 : AF_INET, type | SOCK_CLOEXEC, 0); });
    if (fd < 0) ThrowForErrno(errno);
    // A collection may have run while MustComplete was given up, so the implementation is taken
    // from the frame again.
    SetSocketIsIPv6(slots[0], stream, ipv6);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    AdoptSocket(slots[0], stream, fd);
    UnlinkGCFrame(&frame);
}

void AdoptSocket(ooObject* impl, bool stream, int fd) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = impl;
    // Listed before the FileDescriptor is allocated, so the list already knows the descriptor if
    // the allocation fails. Listing also matters later: BeginCall answers false for a descriptor
    // it cannot find, and SocketCall then reports the socket as closed.
    SocketList::Instance(true)->Add(fd);
    slots[1] = ooObject_New(WellKnownClass(ooWK_java_io_FileDescriptor), true);
    *DescriptorField(slots[1]) = fd;
    // Stored last, when the FileDescriptor already holds its number, so nobody finds an unfilled
    // one through the implementation.
    ooObject_StoreObject(slots[0], FDSlot(slots[0], stream), slots[1]);
    UnlinkGCFrame(&frame);
}

void CloseSocket(ooObject* impl, bool stream) {
    ooObject* fileDescriptor = SocketFileDescriptor(impl, stream);
    // A second close finds the field null and ends here without an error.
    if (fileDescriptor == nullptr) return;
    int fd = *DescriptorField(fileDescriptor);
    // Cleared first, so that no later call of this implementation can reach a number the
    // system may hand out again.
    *FDSlot(impl, stream) = nullptr;
    if (fd == -1) return;
    SocketList* list = SocketList::Instance(true);
    // Closing may wait, for instance when a linger time is set, so MustComplete is given up
    // meanwhile. If other threads are blocked on the socket, Close merely wakes them and the last
    // one closes the descriptor.
    WithoutMustComplete([=]() {
        list->Close(fd);
        return 0;
    });
}

void BindSocket(ooObject* impl, bool stream, int port, ooObject* address) {
    if (address == nullptr) ThrowNetIOException();
    int fd = SocketDescriptor(impl, stream);
    if (fd == -1) ThrowNetIOException();
    bool ipv6 = SocketIsIPv6(impl, stream);
    sockaddr_storage local;
    socklen_t length = ToSocketAddress(ipv6, address, port, &local);
    if (length == 0) ThrowNetIllegalArgument();
    bool closed = false;
    long result = SocketCall(fd, &closed, [&]() { return bind(fd, reinterpret_cast<sockaddr*>(&local), length); });
    // Tested before the result, because an interrupted call would otherwise surface as a bare
    // EBADF.
    if (closed) ThrowSocketException("Socket closed");
    ThrowForErrno(result == 0 ? 0 : errno);
    sockaddr_storage bound;
    socklen_t boundLength = sizeof bound;
    // Asks the system for the address really bound: for a requested port 0 it has picked a free
    // one, and that number must be recorded.
    ThrowForErrno(getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength) == 0 ? 0 : errno);
    SetSocketLocalPort(impl, stream, PortOfSocketAddress(reinterpret_cast<sockaddr*>(&bound)));
    if (!stream) return;
    ooGCFrame frame;
    ooObject* slots[3];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = impl;
    slots[1] = address;
    // The bound address replaces the requested one only when it differs (binding to the
    // wildcard keeps the caller's object).
    slots[2] = NewInetAddress(reinterpret_cast<sockaddr*>(&bound));
    // Two IPv4 addresses must agree in value to count as the same. For other families an equal
    // family is enough, so the caller's object stays.
    bool same = slots[2] != nullptr && InetFamily(slots[2]) == InetFamily(slots[1]) &&
                (InetFamily(slots[2]) != kFamilyIPv4 || InetIPv4(slots[2]) == InetIPv4(slots[1]));
    bool wildcard = InetFamily(slots[2]) == kFamilyIPv4 ? InetIPv4(slots[2]) == 0 : false;
    ooObject_StoreObject(slots[0], static_cast<ooObject**>(WellKnownField(ooWK_java_net_SocketImpl_address, slots[0])),
                         same || wildcard || slots[2] == nullptr ? slots[1] : slots[2]);
    UnlinkGCFrame(&frame);
}

void SetSocketOption(ooObject* impl, bool stream, int option, ooObject* value) {
    int fd = SocketDescriptor(impl, stream);
    // A missing FileDescriptor means a closed socket. The null test of value that follows is
    // needed because the conversions in SetSocketOptionOnFd dereference it.
    if (SocketFileDescriptor(impl, stream) == nullptr) ThrowSocketException("Socket closed!");
    if (value == nullptr) ThrowSocketException("Wrong Socket Option!");
    SetSocketOptionOnFd(fd, option, value, SocketIsIPv6(impl, stream));
}

ooObject* GetSocketOption(ooObject* impl, bool stream, int option) {
    // A closed socket is reported as a null pointer here, unlike in SetSocketOption, which throws
    // a SocketException.
    if (SocketFileDescriptor(impl, stream) == nullptr) ThrowNetNullPointer();
    return GetSocketOptionOnFd(SocketDescriptor(impl, stream), option, SocketIsIPv6(impl, stream));
}

// The value is converted before the system call is made, so an object of the wrong class throws
// and leaves the socket unchanged. kBindAddress can be read but not set: it falls to the default.
void SetSocketOptionOnFd(int fd, int option, ooObject* value, bool ipv6) {
    switch (option) {
        case kTcpNoDelay: SetInt(fd, IPPROTO_TCP, TCP_NODELAY, BooleanValue(value)); return;
        case kIpTos: SetInt(fd, IPPROTO_IP, IP_TOS, IntegerValue(value)); return;
        case kReuseAddress: SetInt(fd, SOL_SOCKET, SO_REUSEADDR, BooleanValue(value)); return;
        case kKeepAlive: SetInt(fd, SOL_SOCKET, SO_KEEPALIVE, BooleanValue(value)); return;
        case kBroadcast: SetInt(fd, SOL_SOCKET, SO_BROADCAST, BooleanValue(value)); return;
        case kOobInline: SetInt(fd, SOL_SOCKET, SO_OOBINLINE, BooleanValue(value)); return;
        case kSendBuffer: SetInt(fd, SOL_SOCKET, SO_SNDBUF, IntegerValue(value)); return;
        case kReceiveBuffer: SetInt(fd, SOL_SOCKET, SO_RCVBUF, IntegerValue(value)); return;
        case kMulticastLoop: {
            // The Java option says "loopback disabled", the system one "loop on".
            int loop = BooleanValue(value) ? 0 : 1;
            if (ipv6) {
                SetInt(fd, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, loop);
                setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);  // its IPv4 groups
            } else {
                SetInt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, loop);
            }
            return;
        }
        case kLinger: {
            int32_t seconds = IntegerValue(value);
            // -1 turns lingering off, {0, 0}; 5 gives {1, 5}; 0 gives {1, 0}, which is still on
            // and makes close reset the connection at once.
            linger setting = {seconds != -1 ? 1 : 0, seconds != -1 ? seconds : 0};
            int result = WithoutMustComplete([&]() { return setsockopt(fd, SOL_SOCKET, SO_LINGER, &setting, sizeof setting); });
            ThrowForErrno(result == 0 ? 0 : errno);
            return;
        }
        case kTimeout: SetTimeval(fd, SO_RCVTIMEO, IntegerValue(value)); return;
        case kSendTimeout: SetTimeval(fd, SO_SNDTIMEO, IntegerValue(value)); return;
        // The option is passed along because it decides whether value has to be an address or an
        // interface.
        case kMulticastIf:
        case kMulticastIf2: SetMulticastInterface(fd, option, value, ipv6); return;
        default: ThrowNetIllegalArgument();
    }
}

// Each case notes its error number instead of throwing, and the check after the switch throws it.
// On failure a boxed default may therefore be made and dropped.
ooObject* GetSocketOptionOnFd(int fd, int option, bool ipv6) {
    int error = 0;
    ooObject* result = nullptr;
    switch (option) {
        case kTcpNoDelay: result = NewBoolean(GetInt(fd, IPPROTO_TCP, TCP_NODELAY, &error) != 0); break;
        case kIpTos: result = NewInteger(GetInt(fd, IPPROTO_IP, IP_TOS, &error)); break;
        case kReuseAddress: result = NewBoolean(GetInt(fd, SOL_SOCKET, SO_REUSEADDR, &error) != 0); break;
        case kKeepAlive: result = NewBoolean(GetInt(fd, SOL_SOCKET, SO_KEEPALIVE, &error) != 0); break;
        case kBroadcast: result = NewBoolean(GetInt(fd, SOL_SOCKET, SO_BROADCAST, &error) != 0); break;
        case kOobInline: result = NewBoolean(GetInt(fd, SOL_SOCKET, SO_OOBINLINE, &error) != 0); break;
        // The system reports twice what was asked for (its bookkeeping share).
        case kSendBuffer: result = NewInteger(GetInt(fd, SOL_SOCKET, SO_SNDBUF, &error) / 2); break;
        // Asked for 8192, Linux stores and reports 16384, and halving gives the 8192 that was set.
        case kReceiveBuffer: result = NewInteger(GetInt(fd, SOL_SOCKET, SO_RCVBUF, &error) / 2); break;
        case kMulticastLoop:
            // Inverted as in the setter: a system value of 1, loop on, becomes false for "loopback
            // disabled".
            result = NewBoolean(ipv6 ? GetInt(fd, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, &error) == 0
                                     : GetInt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &error) == 0);
            break;
        case kLinger: {
            linger setting = {0, 0};
            socklen_t length = sizeof setting;
            error = getsockopt(fd, SOL_SOCKET, SO_LINGER, &setting, &length) == 0 ? 0 : errno;
            // Mirrors the setter: -1 stands for lingering off, whatever l_linger holds.
            result = NewInteger(setting.l_onoff ? setting.l_linger : -1);
            break;
        }
        case kTimeout:
        case kSendTimeout: {
            timeval limit = {0, 0};
            socklen_t length = sizeof limit;
            error = getsockopt(fd, SOL_SOCKET, option == kTimeout ? SO_RCVTIMEO : SO_SNDTIMEO, &limit, &length) == 0
                        ? 0
                        : errno;
            // Joins the parts again: {1, 500000} gives 1500. Fractions of a millisecond are
            // dropped.
            result = NewInteger(static_cast<int32_t>(limit.tv_sec * 1000 + limit.tv_usec / 1000));
            break;
        }
        case kBindAddress: {
            sockaddr_storage local;
            socklen_t length = sizeof local;
            std::memset(&local, 0, sizeof local);
            error = getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 ? 0 : errno;
            // No address is built from a failed call; result stays null and the error is thrown
            // after the switch.
            if (error == 0) result = NewInetAddress(reinterpret_cast<sockaddr*>(&local));
            break;
        }
        case kMulticastIf:
        case kMulticastIf2:
            // The kind of result depends on the socket: an Integer with the interface index for
            // IPv6, an address object for IPv4. This holds for both option numbers.
            if (ipv6) {
                result = NewInteger(GetInt(fd, IPPROTO_IPV6, IPV6_MULTICAST_IF, &error));
            } else {
                in_addr address = {0};
                socklen_t length = sizeof address;
                error = getsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &address, &length) == 0 ? 0 : errno;
                result = NewInet4Address(ntohl(address.s_addr));
            }
            break;
        default: ThrowNetIllegalArgument();
    }
    ThrowForErrno(error);
    return result;
}

bool SetNonBlocking(int fd, bool on) {
    // The current flags are read first because F_SETFL replaces the whole set; the other flags
    // must survive the change.
    int flags = fcntl(fd, F_GETFL);
    if (flags == -1) return false;
    flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

int WaitForSocket(int fd, bool write, int timeoutMs) {
    // With write, readability is still awaited too, so a return of 0 does not prove that the
    // socket is writable. poll also reports errors and hang-ups unasked, which count as ready here
    // and show up in the caller's next call.
    pollfd entry = {fd, static_cast<short>(write ? (POLLIN | POLLOUT) : POLLIN), 0};
    bool closed = false;
    long result = SocketCall(fd, &closed, [&]() { return poll(&entry, 1, timeoutMs < 0 ? -1 : timeoutMs); });
    // Must come first: the shutdown done by a close makes poll report the socket as ready, which
    // would otherwise pass for success.
    if (closed) return EBADF;
    // A signal ends the wait for good instead of resuming it with the remaining time.
    if (result < 0) return errno == EINTR ? ENOTCONN : errno;
    // With a timeout of 0 this is the immediate answer for a socket that is not ready yet.
    if (result == 0) return ETIMEDOUT;
    return 0;
}
