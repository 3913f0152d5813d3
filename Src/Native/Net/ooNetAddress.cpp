/*
 * Translates between Java address objects and the socket structures of the system. Incoming
 * addresses become Inet4Address or Inet6Address objects, with IPv4-mapped ones reduced to plain
 * IPv4. Outgoing addresses take the form the socket's family needs: an IPv6 socket can take either
 * kind of object, while an IPv4 socket takes an Inet6Address only if it has an IPv4 equivalent.
 * Java fields are reached through the well-known field table, and the integer form of IPv4 stays
 * in host order until it is written to a socket structure.
 */
#include "Native/Net/ooNetAddress.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Net/ooIPPreference.h"

namespace {
// The Java constructors are called directly through these types, so the parameters must match the
// compiled methods. Both builders pass null for the second one, leaving the host name unset.
typedef void (*Inet4Constructor)(ooObject*, ooObject*, int32_t);
typedef void (*Inet6Constructor)(ooObject*, ooObject*, ooArray*, int32_t);

ooArray* IPv6Array(ooObject* address) {
    return *static_cast<ooArray**>(WellKnownField(ooWK_java_net_Inet6Address_ipv6Address, address));
}

bool IsZero(const uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

// The sixteen bytes of an Inet6Address; a missing or short array reads as ::.
void CopyIPv6(ooObject* address, uint8_t bytes[16]) {
    std::memset(bytes, 0, 16);
    ooArray* array = IPv6Array(address);
    if (array != nullptr && array->fLength >= 16) std::memcpy(bytes, array->fByte, 16);
}

// The array and the address object sit in frame slots because the second allocation and the
// constructor run while the first object is still needed.
ooObject* NewInet6Address(const uint8_t bytes[16], uint32_t scope) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooArray_New(WellKnownClass(ooWK_byte_Array), 16);
    std::memcpy(reinterpret_cast<ooArray*>(slots[0])->fByte, bytes, 16);
    slots[1] = ooObject_New(WellKnownClass(ooWK_java_net_Inet6Address), false);
    reinterpret_cast<Inet6Constructor>(ooWK_java_net_Inet6Address_ctor)(slots[1], nullptr,
                                                                         reinterpret_cast<ooArray*>(slots[0]),
                                                                         static_cast<int32_t>(scope));
    return ooGCFrame_Pop(&frame, slots[1]);
}
}  // namespace

int InetFamily(ooObject* address) {
    return *static_cast<int32_t*>(WellKnownField(ooWK_java_net_InetAddress_family, address));
}

uint32_t InetIPv4(ooObject* address) {
    return static_cast<uint32_t>(*static_cast<int32_t*>(WellKnownField(ooWK_java_net_InetAddress_address, address)));
}

ooObject* NewInet4Address(uint32_t hostOrder) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooObject_New(WellKnownClass(ooWK_java_net_Inet4Address), false);
    reinterpret_cast<Inet4Constructor>(ooWK_java_net_Inet4Address_ctor)(slots[0], nullptr,
                                                                        static_cast<int32_t>(hostOrder));
    return ooGCFrame_Pop(&frame, slots[0]);
}

ooObject* NewInetAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        return NewInet4Address(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
    }
    if (address->sa_family != AF_INET6) return nullptr;
    const sockaddr_in6* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    const uint8_t* bytes = v6->sin6_addr.s6_addr;
    // Ten zero bytes followed by FF FF mark an IPv4-mapped address, the form in which an IPv6
    // socket reports an IPv4 peer. Last bytes 10, 1, 2, 3 give 0x0A010203.
    if (IsZero(bytes, 10) && bytes[10] == 0xFF && bytes[11] == 0xFF) {
        uint32_t v4 = static_cast<uint32_t>(bytes[12]) << 24 | static_cast<uint32_t>(bytes[13]) << 16 |
                      static_cast<uint32_t>(bytes[14]) << 8 | bytes[15];
        return NewInet4Address(v4);
    }
    return NewInet6Address(bytes, v6->sin6_scope_id);
}

void ToIPv6Bytes(ooObject* address, uint8_t bytes[16], uint32_t* scope) {
    if (InetFamily(address) == kFamilyIPv6) {
        CopyIPv6(address, bytes);
        *scope = static_cast<uint32_t>(*static_cast<int32_t*>(WellKnownField(ooWK_java_net_Inet6Address_scopeID, address)));
        return;
    }
    *scope = 0;
    // Clearing first lets the any-address case return at once and the loopback case set just its
    // last byte.
    std::memset(bytes, 0, 16);
    uint32_t v4 = InetIPv4(address);
    if (PreferIPv6Addresses() && v4 == 0) return;
    if (PreferIPv6Addresses() && v4 == 0x7F000001u) {
        bytes[15] = 1;
        return;
    }
    // 0x0A010203 becomes ten zero bytes, then FF FF 0A 01 02 03. Without the IPv6 preference, the
    // any and loopback addresses are mapped this way too.
    bytes[10] = 0xFF;
    bytes[11] = 0xFF;
    bytes[12] = static_cast<uint8_t>(v4 >> 24);
    bytes[13] = static_cast<uint8_t>(v4 >> 16);
    bytes[14] = static_cast<uint8_t>(v4 >> 8);
    bytes[15] = static_cast<uint8_t>(v4);
}

// Needs the full 40 characters: 32 digits, 7 colons and the terminator. Runs of zeros are not
// shortened, so ::1 ends in 0001 after seven groups of 0000.
void FormatIPv6Address(const uint8_t bytes[16], char text[40]) {
    char* out = text;
    for (int i = 0; i < 16; i += 2) {
        out += std::sprintf(out, i == 0 ? "%02x%02x" : ":%02x%02x", bytes[i], bytes[i + 1]);
    }
}

// The order of the tests matters: ::1 also has twelve leading zero bytes and would otherwise come
// out as 0x00000001 instead of loopback. When the result is false, hostOrder is left unwritten.
bool IPv4ForSocket(ooObject* address, uint32_t* hostOrder) {
    if (InetFamily(address) != kFamilyIPv6) {
        *hostOrder = InetIPv4(address);
        return true;
    }
    uint8_t bytes[16];
    CopyIPv6(address, bytes);
    if (IsZero(bytes, 16)) {
        *hostOrder = 0;
    } else if (IsZero(bytes, 15) && bytes[15] == 1) {
        *hostOrder = 0x7F000001u;
    } else if (IsZero(bytes, 12)) {
        *hostOrder = static_cast<uint32_t>(bytes[12]) << 24 | static_cast<uint32_t>(bytes[13]) << 16 |
                     static_cast<uint32_t>(bytes[14]) << 8 | bytes[15];
    } else {
        return false;
    }
    return true;
}

socklen_t ToSocketAddress(bool ipv6Socket, ooObject* address, int port, sockaddr_storage* storage) {
    // Clears the fields not set below, such as the IPv6 flow information.
    std::memset(storage, 0, sizeof *storage);
    if (ipv6Socket) {
        sockaddr_in6* v6 = reinterpret_cast<sockaddr_in6*>(storage);
        v6->sin6_family = AF_INET6;
        // The cast keeps the low 16 bits, so 65616 would become port 80; callers must pass a port
        // in range.
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        uint32_t scope = 0;
        ToIPv6Bytes(address, v6->sin6_addr.s6_addr, &scope);
        v6->sin6_scope_id = scope;
        return sizeof(sockaddr_in6);
    }
    uint32_t v4 = 0;
    // Returns before a family is set, so on a length of 0 the storage holds only zeros.
    if (!IPv4ForSocket(address, &v4)) return 0;
    sockaddr_in* in = reinterpret_cast<sockaddr_in*>(storage);
    in->sin_family = AF_INET;
    in->sin_port = htons(static_cast<uint16_t>(port));
    in->sin_addr.s_addr = htonl(v4);
    return sizeof(sockaddr_in);
}

// Any other family gives 0, which looks the same as a socket address whose port is 0.
int PortOfSocketAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    if (address->sa_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    return 0;
}
