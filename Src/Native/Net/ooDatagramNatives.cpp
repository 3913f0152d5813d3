/*
 * Implements the natives of Java's datagram sockets on top of the POSIX socket calls. Creating,
 * closing, binding and the general options go straight to the socket layer shared with other
 * sockets, while sending, receiving, connecting, multicast membership and the hop limit are worked
 * out here. A call takes its descriptor from the Java object, copies what it needs out of the
 * packet or address and runs the system call, through SocketCall where it may block, so that a
 * close by another thread is noticed. Failures become Java exceptions, mostly by way of
 * ThrowForErrno, which is also called with 0 on success and must then return.
 */
#include "Native/Net/ooDatagramNatives.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Net/ooNetAddress.h"
#include "Native/Net/ooNetErrors.h"
#include "Native/Net/ooSocketCall.h"
#include "Native/Net/ooSocketLayer.h"

namespace {
// Given to the shared socket functions as their second argument, so that the calls say which sort
// of socket is meant instead of showing a bare false.
const bool kDatagram = false;
typedef ooObject* (*Inet4OfInterface)(ooObject*);
typedef int32_t (*GetIndex)(ooObject*);

// Returns a reference into the packet, so it serves for reading and for writing. T must match the
// field's Java type, as the cast checks nothing. A reference is written through
// ooObject_StoreObject, not by plain assignment.
template <class T>
T& PacketField(ooTransitionVector* field, ooObject* packet) {
    return *static_cast<T*>(WellKnownField(field, packet));
}

// A missing FileDescriptor object is how a closed socket shows itself. Natives that must report
// this case with another exception test for it themselves and do not call this.
int RequireOpen(ooObject* self) {
    if (SocketFileDescriptor(self, kDatagram) == nullptr) ThrowSocketException("Socket closed");
    return SocketDescriptor(self, kDatagram);
}

// Serves both send natives. The checks run in a fixed order, which decides the exception when
// several things are wrong: packet, address, address family, open socket, data, then the region.
void SendDatagram(ooObject* self, ooObject* packet, bool nonBlocking, bool connected) {
    if (packet == nullptr) ThrowNetNullPointer();
    ooObject* address = PacketField<ooObject*>(ooWK_java_net_DatagramPacket_address, packet);
    // A connected socket already has its peer, so only an unconnected one needs an address in the
    // packet.
    if (address == nullptr && !connected) ThrowNetNullPointer();
    bool ipv6 = SocketIsIPv6(self, kDatagram);
    // An IPv4 socket can reach an IPv6 address only if that address has an IPv4 form. The call
    // just asks whether it has one; the value is thrown away, and ToSocketAddress does the
    // conversion later.
    if (!ipv6 && address != nullptr && InetFamily(address) == kFamilyIPv6) {
        uint32_t unused = 0;
        if (!IPv4ForSocket(address, &unused)) ThrowSocketException("Can't send Ipv6 dest on Ipv4 socket.");
    }
    int fd = RequireOpen(self);
    ooArray* data = PacketField<ooArray*>(ooWK_java_net_DatagramPacket_data, packet);
    int32_t offset = PacketField<int32_t>(ooWK_java_net_DatagramPacket_offset, packet);
    int32_t length = PacketField<int32_t>(ooWK_java_net_DatagramPacket_length, packet);
    if (data == nullptr) ThrowNetNullPointer();
    // Offset and length come from Java and are used for pointer arithmetic and as an unsigned size
    // below, so they must be checked against the array first.
    if (!NetRegionInside(data->fLength, offset, length)) ThrowNetOutOfBounds();
    // An empty packet on a connected socket is not sent at all, while an unconnected one still
    // sends an empty datagram.
    if (connected && length == 0) return;
    sockaddr_storage remote;
    socklen_t remoteLength = 0;
    // For a connected socket the packet's address and port are not used: the lambda then calls
    // send, which takes no destination.
    if (!connected) {
        remoteLength = ToSocketAddress(ipv6, address, PacketField<int32_t>(ooWK_java_net_DatagramPacket_port, packet),
                                       &remote);
    }
    // The flag affects this one call and leaves the descriptor's own blocking mode as it is.
    int flags = nonBlocking ? MSG_DONTWAIT : 0;
    bool closed = false;
    long sent = SocketCall(fd, &closed, [&]() {
        return connected ? send(fd, data->fByte + offset, static_cast<size_t>(length), flags)
                         : sendto(fd, data->fByte + offset, static_cast<size_t>(length), flags,
                                  reinterpret_cast<sockaddr*>(&remote), remoteLength);
    });
    // The closed test comes before errno is looked at, so a close during the call is reported as
    // such and not as whatever error it caused.
    if (closed) ThrowSocketException("Socket closed");
    if (sent < 0) ThrowForErrno(errno);
    // A datagram goes out whole or not at all, so a short count is treated as an error and the
    // rest is not sent in a second call.
    if (sent < length) ThrowNetIOException();
}

// Returns 0 or an errno value instead of throwing, so each caller decides: natConnect turns it
// into exceptions and natDisconnect ignores it. A null address means disconnect.
int ConnectDatagram(int fd, bool ipv6, ooObject* address, int port) {
    SetNonBlocking(fd, false);
    sockaddr_storage remote;
    socklen_t length;
    if (address == nullptr) {
        // Dissolving the association: an address of family AF_UNSPEC.
        std::memset(&remote, 0, sizeof remote);
        remote.ss_family = AF_UNSPEC;
        // The kernel looks only at the family here, so the IPv4 length serves for an IPv6 socket
        // too.
        length = sizeof(sockaddr_in);
    } else {
        length = ToSocketAddress(ipv6, address, port, &remote);
        // A length of 0 means that the address could not be expressed for this socket, so connect
        // is not tried.
        if (length == 0) return EAFNOSUPPORT;
    }
    bool closed = false;
    long result = SocketCall(fd, &closed, [&]() { return connect(fd, reinterpret_cast<sockaddr*>(&remote), length); });
    // A close during the call is given the value EBADF, which natConnect recognises and reports as
    // a closed socket.
    if (closed) return EBADF;
    return result == 0 ? 0 : errno;
}

// The interface for a membership: an IPv4 address (host order) or an IPv6 index, from the
// NetworkInterface when one is given, else the socket's multicast interface.
uint32_t MulticastInterface(int fd, ooObject* networkInterface, bool ipv6) {
    // The result's meaning follows ipv6: an interface index when true, an address when false. The
    // caller must therefore pass it to the membership function of the same family.
    if (networkInterface != nullptr) {
        if (ipv6) return static_cast<uint32_t>(reinterpret_cast<GetIndex>(ooWK_java_net_NetworkInterface_getIndex)(networkInterface));
        ooObject* v4 = reinterpret_cast<Inet4OfInterface>(
            ooWK_java_net_PlainDatagramSocketImpl_getInet4AddressFromNetworkInterface)(networkInterface);
        if (v4 == nullptr) ThrowSocketException("No IPv4 address on the interface");
        return InetIPv4(v4);
    }
    if (ipv6) {
        int index = 0;
        socklen_t length = sizeof index;
        // Success is passed on as 0; a failing getsockopt throws here, so the index below is used
        // only if it was filled in.
        ThrowForErrno(getsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, &length) == 0 ? 0 : errno);
        return static_cast<uint32_t>(index);
    }
    in_addr address = {0};
    socklen_t length = sizeof address;
    ThrowForErrno(getsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &address, &length) == 0 ? 0 : errno);
    // The kernel gives network order; it is turned to host order to agree with InetIPv4 above, and
    // ChangeMembershipIPv4 turns it back.
    return ntohl(address.s_addr);
}

// Hands back the errno value because ChangeMembership may answer EINVAL with a second attempt. A
// group that is not IPv4 does throw at once.
int ChangeMembershipIPv4(int fd, ooObject* group, uint32_t interfaceAddress, bool join) {
    if (InetFamily(group) != kFamilyIPv4) ThrowNetIllegalArgument();
    ip_mreq request;
    request.imr_multiaddr.s_addr = htonl(InetIPv4(group));
    // An interface address of 0 stays 0 and leaves the choice of interface to the kernel.
    request.imr_interface.s_addr = htonl(interfaceAddress);
    int result = WithoutMustComplete([&]() {
        return setsockopt(fd, IPPROTO_IP, join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, &request, sizeof request);
    });
    return result == 0 ? 0 : errno;
}

int ChangeMembershipIPv6(int fd, ooObject* group, uint32_t index, bool join) {
    ipv6_mreq request;
    uint32_t scope = 0;
    ToIPv6Bytes(group, request.ipv6mr_multiaddr.s6_addr, &scope);
    // Without an explicit index, the scope that came with the group address picks the interface.
    // With index 0 and scope 3 the request names interface 3; with index 5 the scope is ignored.
    // If both are 0, the kernel chooses.
    request.ipv6mr_interface = index == 0 ? scope : index;
    int result = WithoutMustComplete([&]() {
        return setsockopt(fd, IPPROTO_IPV6, join ? IPV6_JOIN_GROUP : IPV6_LEAVE_GROUP, &request, sizeof request);
    });
    return result == 0 ? 0 : errno;
}

// Joins or leaves a group. An IPv4 socket has one way to do so, while an IPv6 socket may take the
// IPv4 option, the IPv6 option, or one after the other.
void ChangeMembership(ooObject* self, ooObject* group, ooObject* networkInterface, bool join) {
    if (group == nullptr) ThrowNetNullPointer();
    int fd = RequireOpen(self);
    ooGCFrame frame;
    ooObject* slots[2];
    // Finding the interface may call Java methods, so group and interface are kept in slots and
    // read from there afterwards.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = group;
    slots[1] = networkInterface;
    int error;
    if (!SocketIsIPv6(self, kDatagram)) {
        error = ChangeMembershipIPv4(fd, slots[0], MulticastInterface(fd, slots[1], false), join);
    } else {
        // EINVAL is the start value so that an IPv6 group, which skips the next block, goes on to
        // the IPv6 attempt. An IPv4 group gets there only if the kernel refused the IPv4 option
        // with EINVAL; any other error, or success, ends the matter.
        error = EINVAL;
        if (InetFamily(slots[0]) == kFamilyIPv4) {
            // With no interface given, 0 is passed and the kernel picks one; the socket's IPv4
            // multicast interface is not asked for.
            uint32_t v4 = slots[1] != nullptr ? MulticastInterface(fd, slots[1], false) : 0;
            error = ChangeMembershipIPv4(fd, slots[0], v4, join);
        }
        if (error == EINVAL) error = ChangeMembershipIPv6(fd, slots[0], MulticastInterface(fd, slots[1], true), join);
    }
    // The frame is taken off before ThrowForErrno, which does not come back if the error is not 0.
    UnlinkGCFrame(&frame);
    ThrowForErrno(error);
}
}  // namespace

void java_net_PlainDatagramSocketImpl::natCreate(ooObject* self, int32_t streamType) {
    CreateSocket(self, kDatagram, streamType != 0);
}

void java_net_PlainDatagramSocketImpl::natClose(ooObject* self) { CloseSocket(self, kDatagram); }

void java_net_PlainDatagramSocketImpl::natBind(ooObject* self, int32_t port, ooObject* address) {
    BindSocket(self, kDatagram, port, address);
}

void java_net_PlainDatagramSocketImpl::natConnect(ooObject* self, ooObject* address, int32_t port) {
    // A null address is refused here because ConnectDatagram would take it as a request to
    // disconnect.
    if (address == nullptr || SocketFileDescriptor(self, kDatagram) == nullptr) ThrowNetNullPointer();
    int error = ConnectDatagram(SocketDescriptor(self, kDatagram), SocketIsIPv6(self, kDatagram), address, port);
    if (error == EBADF) ThrowSocketException("Socket closed");
    ThrowForErrno(error);
}

void java_net_PlainDatagramSocketImpl::natDisconnect(ooObject* self) {
    if (SocketFileDescriptor(self, kDatagram) == nullptr) ThrowNetNullPointer();
    // The result is dropped, so a failure to dissolve the association is not reported to Java.
    ConnectDatagram(SocketDescriptor(self, kDatagram), SocketIsIPv6(self, kDatagram), nullptr, 0);
}

void java_net_PlainDatagramSocketImpl::natSend(ooObject* self, ooObject* packet, int32_t connected) {
    SendDatagram(self, packet, false, connected != 0);
}

void java_net_PlainDatagramSocketImpl::natSendNonBlocking(ooObject* self, ooObject* packet, int32_t connected) {
    // Differs from natSend only in that a full send buffer gives an error at once instead of a
    // wait.
    SendDatagram(self, packet, true, connected != 0);
}

// Waits for one datagram and fills in the packet's data, port, length and address. The last three
// are written only after everything that can fail has succeeded, so a timeout or error leaves them
// as they were.
void java_net_PlainDatagramSocketImpl::natReceive(ooObject* self, ooObject* packet, int32_t blocking) {
    if (packet == nullptr) ThrowNetNullPointer();
    int fd = RequireOpen(self);
    ooArray* data = PacketField<ooArray*>(ooWK_java_net_DatagramPacket_data, packet);
    int32_t offset = PacketField<int32_t>(ooWK_java_net_DatagramPacket_offset, packet);
    // The room comes from maxReadLength and not from length, since length is overwritten below
    // with the size received. A packet used again after a short datagram thus keeps its full room.
    int32_t room = PacketField<int32_t>(ooWK_java_net_DatagramPacket_maxReadLength, packet);
    if (data == nullptr) ThrowNetNullPointer();
    if (!NetRegionInside(data->fLength, offset, room)) ThrowNetOutOfBounds();
    sockaddr_storage source;
    socklen_t sourceLength = sizeof source;
    std::memset(&source, 0, sizeof source);
    int flags = blocking ? 0 : MSG_DONTWAIT;
    bool closed = false;
    // recvfrom never writes more than room bytes; the rest of a longer datagram is dropped.
    long count = SocketCall(fd, &closed, [&]() {
        return recvfrom(fd, data->fByte + offset, static_cast<size_t>(room), flags, reinterpret_cast<sockaddr*>(&source),
                        &sourceLength);
    });
    // Saved at once, because the calls that follow could change errno.
    int error = errno;
    // The descriptor object is looked at again because the socket may have been closed during the
    // wait without the call itself being marked so.
    if (closed || SocketFileDescriptor(self, kDatagram) == nullptr) ThrowSocketException("Socket closed");
    if (count < 0) {
        // EAGAIN has two meanings here: a blocking call ran into the socket's receive timeout,
        // while a non-blocking one found nothing waiting. The exception is the same and only the
        // text differs.
        if (error == EAGAIN) ThrowSocketTimeout(blocking ? "socket timeout" : "no data available");
        if (error != EMSGSIZE) ThrowForErrno(error);
        // EMSGSIZE is taken as a datagram too long for the buffer, so the packet counts as full:
        // with a room of 512 the length becomes 512.
        count = room;
    }
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The packet goes into a slot before the address object is made, since that allocates; the
    // fields are then written through the slot.
    slots[0] = packet;
    slots[1] = NewInetAddress(reinterpret_cast<sockaddr*>(&source));
    if (slots[1] == nullptr) ThrowNetIOException();
    PacketField<int32_t>(ooWK_java_net_DatagramPacket_port, slots[0]) =
        PortOfSocketAddress(reinterpret_cast<sockaddr*>(&source));
    PacketField<int32_t>(ooWK_java_net_DatagramPacket_length, slots[0]) = static_cast<int32_t>(count);
    // The two integers above are stored directly, but the address is a reference and goes through
    // the object store function.
    ooObject_StoreObject(slots[0], &PacketField<ooObject*>(ooWK_java_net_DatagramPacket_address, slots[0]), slots[1]);
    UnlinkGCFrame(&frame);
}

int32_t java_net_PlainDatagramSocketImpl::natPeek(ooObject* self, ooObject*) {
    if (SocketFileDescriptor(self, kDatagram) == nullptr) ThrowNetNullPointer();
    int fd = SocketDescriptor(self, kDatagram);
    char none = 0;
    bool closed = false;
    long count = SocketCall(fd, &closed, [&]() { return recvfrom(fd, &none, 0, MSG_PEEK, nullptr, nullptr); });
    if (closed) ThrowSocketException("Socket closed");
    if (count < 0) ThrowForErrno(errno);
    return static_cast<int32_t>(count);
}

void java_net_PlainDatagramSocketImpl::natJoin(ooObject* self, ooObject* group, ooObject* networkInterface) {
    ChangeMembership(self, group, networkInterface, true);
}

void java_net_PlainDatagramSocketImpl::natLeave(ooObject* self, ooObject* group, ooObject* networkInterface) {
    ChangeMembership(self, group, networkInterface, false);
}

void java_net_PlainDatagramSocketImpl::natSetTTL(ooObject* self, int32_t ttl) {
    // Only 0 is turned away here; the range of other values is left to the kernel to judge.
    if (ttl == 0) ThrowNetIllegalArgument();
    if (SocketFileDescriptor(self, kDatagram) == nullptr) ThrowNetIOException();
    int fd = SocketDescriptor(self, kDatagram);
    int value = ttl;
    int result = SocketIsIPv6(self, kDatagram)
                     ? setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &value, sizeof value)
                     : setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value);
    // An IPv6 socket sends to IPv4 groups with the IPv4 limit: it follows the IPv6 one.
    if (SocketIsIPv6(self, kDatagram)) setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value);
    ThrowForErrno(result == 0 ? 0 : errno);
}

// An IPv6 socket is asked for its IPv6 limit alone, which natSetTTL also copies to the IPv4 one.
int32_t java_net_PlainDatagramSocketImpl::natGetTTL(ooObject* self) {
    if (SocketFileDescriptor(self, kDatagram) == nullptr) ThrowNetIOException();
    int fd = SocketDescriptor(self, kDatagram);
    int value = 0;
    socklen_t length = sizeof value;
    int result = SocketIsIPv6(self, kDatagram) ? getsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &value, &length)
                                               : getsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &value, &length);
    ThrowForErrno(result == 0 ? 0 : errno);
    return value;
}

void java_net_PlainDatagramSocketImpl::natSetOption(ooObject* self, int32_t option, ooObject* value) {
    SetSocketOption(self, kDatagram, option, value);
}

ooObject* java_net_PlainDatagramSocketImpl::natGetOption(ooObject* self, int32_t option) {
    return GetSocketOption(self, kDatagram, option);
}

namespace {
#define OO_ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&java_net_PlainDatagramSocketImpl::name)}
const ooNativeMethodRow kRows[] = {
    OO_ROW(natCreate, "(Z)V"),
    OO_ROW(natClose, "()V"),
    OO_ROW(natBind, "(ILjava/net/InetAddress;)V"),
    OO_ROW(natConnect, "(Ljava/net/InetAddress;I)V"),
    OO_ROW(natDisconnect, "()V"),
    OO_ROW(natSend, "(Ljava/net/DatagramPacket;Z)V"),
    OO_ROW(natSendNonBlocking, "(Ljava/net/DatagramPacket;Z)V"),
    OO_ROW(natReceive, "(Ljava/net/DatagramPacket;Z)V"),
    OO_ROW(natPeek, "(Ljava/net/InetAddress;)I"),
    OO_ROW(natJoin, "(Ljava/net/InetAddress;Ljava/lang/Object;)V"),
    OO_ROW(natLeave, "(Ljava/net/InetAddress;Ljava/lang/Object;)V"),
    OO_ROW(natSetTTL, "(I)V"),
    OO_ROW(natGetTTL, "()I"),
    OO_ROW(natSetOption, "(ILjava/lang/Object;)V"),
    OO_ROW(natGetOption, "(I)Ljava/lang/Object;"),
    {nullptr, nullptr, nullptr},
};
#undef OO_ROW
}  // namespace

// The class name must be that of the Java class declaring these natives; the rows are read up to
// the closing row of nulls.
ooNativeTable kNatives_java_net_PlainDatagramSocketImpl = {"java/net/PlainDatagramSocketImpl", kRows, nullptr,
                                                            nullptr};
