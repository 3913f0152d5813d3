/*
 * Answers host name, address and reachability queries with the system resolver and a raw ICMP
 * socket. The look-ups turn a Java string or byte array into C arguments, make the blocking call
 * inside WithoutMustComplete, then build Java objects or report failure through the shared throw
 * helpers. Conversion between Java and socket addresses is left to the net address helpers, and
 * the stack preference narrows name look-ups to IPv4. The table at the end binds the functions to
 * their Java names and signatures.
 */
#include "Native/Net/ooInetAddressNatives.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Net/ooIPPreference.h"
#include "Native/Net/ooNetAddress.h"
#include "Native/Net/ooNetErrors.h"
#include "Native/Net/ooSocketCall.h"
#include "Runtime/IO/ooDescriptorOwner.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "varne.h"

namespace {
// The longest name the resolver takes (a DNS name is at most 253 characters; NI_MAXHOST
// leaves room for any local name).
const uint32_t kMaxHostName = 1025;
// Copied into the request and compared with the reply in the same stored byte order, so neither
// side needs a swap.
const uint16_t kEchoIdentifier = 10256;

void SetHostName(ooObject* address, ooObject* name) {
    ooObject_StoreObject(address, static_cast<ooObject**>(WellKnownField(ooWK_java_net_InetAddress_hostName, address)),
                         name);
}

// The internet checksum: 16-bit words summed as stored, an odd last byte alone, carries
// folded in, one's complement.
uint16_t IcmpChecksum(const uint8_t* bytes, int length) {
    // Summing words as stored lets the caller copy the result back without a byte swap. For the
    // echo request below on a little-endian host, the words 0x0008 and 0x2810 add up to 0x2818 and
    // the complement is 0xD7E7. The checksum field must still be zero while summing.
    uint32_t sum = 0;
    for (int i = 0; i + 1 < length; i += 2) {
        uint16_t word;
        // memcpy because the bytes need not be aligned for a 16-bit read.
        std::memcpy(&word, bytes + i, 2);
        sum += word;
    }
    if (length % 2 != 0) sum += bytes[length - 1];
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}
// Whole milliseconds, used here only for differences between two readings.
int64_t NowMs() { return PlatformNanoTime() / 1000000; }
}  // namespace

int32_t java_net_InetAddress::nativePreferIPv4Stack() { return PreferIPv4Stack() ? 1 : 0; }

int32_t java_net_InetAddress::nativePreferIPv6Addresses() { return PreferIPv6Addresses() ? 1 : 0; }

ooString* java_net_InetAddress::nativeGetLocalHostImpl() {
    char name[kMaxHostName];
    int result = WithoutMustComplete([&]() { return gethostname(name, sizeof name); });
    if (result != 0) ThrowUnknownHost("Error getting local hostname.");
    // gethostname need not terminate a name it had to cut, and strlen below depends on the
    // terminator.
    name[sizeof name - 1] = '\0';
    return ooString::NewFromUTF8(reinterpret_cast<uint8_t*>(name), static_cast<int32_t>(std::strlen(name)), false);
}

// Resolves in two passes over the resolver's list: the first counts the usable entries to size the
// Java array, the second creates the address objects and fills it. The code after each
// ThrowUnknownHost relies on that call not returning.
ooArray* java_net_InetAddress::nativeGetAllByNameImpl(ooString* host) {
    if (host == nullptr) ThrowUnknownHost("NULL");
    // The longest name accepted is 1024 bytes, since a length of kMaxHostName is already refused.
    uint8_t buffer[kMaxHostName + 1];
    uint32_t length = 0;
    uint8_t* text = ooString::CopyUTF8(host, buffer, sizeof buffer, &length, false);
    // A name the resolver cannot take (too long, or with a NUL inside) names no host.
    if (text == nullptr || length >= kMaxHostName || std::strlen(reinterpret_cast<char*>(text)) != length) {
        ooString::EnsureUTF8(host);
        ThrowUnknownHost(host->UTFChars());
    }
    ooGCFrame frame;
    ooObject* slots[3];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // From here the host is read back through its slot, which keeps it known to the collector
    // during the resolver call and the allocations.
    slots[0] = reinterpret_cast<ooObject*>(host);
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    // AF_UNSPEC asks for both families; with the IPv4 stack preferred, IPv6 results are never
    // requested.
    hints.ai_family = PreferIPv4Stack() ? AF_INET : AF_UNSPEC;
    // One entry per address: without a socket type the resolver repeats each for every type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int error = WithoutMustComplete([&]() { return getaddrinfo(reinterpret_cast<char*>(text), nullptr, &hints, &list); });
    if (error != 0 || list == nullptr) {
        if (list != nullptr) freeaddrinfo(list);
        ooString* name = reinterpret_cast<ooString*>(slots[0]);
        ooString::EnsureUTF8(name);
        ThrowUnknownHost(name->UTFChars());
    }
    int count = 0;
    for (addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        // Must select the same families as the filter in the filling loop, or the two indexes
        // would not meet exactly.
        if (entry->ai_family == AF_INET || entry->ai_family == AF_INET6) ++count;
    }
    slots[1] = ooArray_New(WellKnownClass(ooWK_java_net_InetAddress_Array), count);
    // One index grows from the start for IPv4, the other shrinks from the end for IPv6. A list of
    // v4 A, v6 B, v4 C, v6 D fills positions 0, 3, 1, 2 and yields A, C, D, B.
    int front = 0;
    int back = count - 1;
    for (addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6) continue;
        slots[2] = NewInetAddress(entry->ai_addr);
        SetHostName(slots[2], slots[0]);
        // Fetched from the slot after NewInetAddress has allocated, so no array pointer is held
        // across a possible collection.
        ooArray* array = reinterpret_cast<ooArray*>(slots[1]);
        int index = entry->ai_family == AF_INET ? front++ : back--;
        ooObject_StoreObject(array, &array->fObject[index], slots[2]);
    }
    freeaddrinfo(list);
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[1]));
}

// The length picks the family: exactly 16 bytes is IPv6, anything else of at least 4 bytes is read
// as IPv4 from its first four bytes.
ooString* java_net_InetAddress::nativeGetByAddrImpl(ooArray* bytes) {
    if (bytes == nullptr) ThrowNetNullPointer();
    char name[kMaxHostName];
    if (bytes->fLength == 16) {
        sockaddr_in6 address;
        std::memset(&address, 0, sizeof address);
        address.sin6_family = AF_INET6;
        std::memcpy(address.sin6_addr.s6_addr, bytes->fByte, 16);
        int error = WithoutMustComplete([&]() {
            // NI_NUMERICHOST formats the address without asking a name server.
            return getnameinfo(reinterpret_cast<sockaddr*>(&address), sizeof address, name, sizeof name, nullptr, 0,
                               NI_NUMERICHOST);
        });
        if (error != 0) ThrowForErrno(errno);
    } else {
        if (bytes->fLength < 4) ThrowUnknownHost("");
        sockaddr_in address;
        std::memset(&address, 0, sizeof address);
        address.sin_family = AF_INET;
        // The Java bytes are already in network order, so they are copied without htonl.
        std::memcpy(&address.sin_addr, bytes->fByte, 4);
        int error = WithoutMustComplete([&]() {
            return getnameinfo(reinterpret_cast<sockaddr*>(&address), sizeof address, name, sizeof name, nullptr, 0,
                               NI_NAMEREQD);
        });
        if (error != 0 || name[0] == '\0') ThrowUnknownHost("");
    }
    return ooString::NewFromUTF8(reinterpret_cast<uint8_t*>(name), static_cast<int32_t>(std::strlen(name)), false);
}

// Works over IPv4 only. A null target gives 0 and a target without an IPv4 form gives -1, like a
// refused raw socket. Once the socket is open, a failed option, bind or send gives 0.
int32_t java_net_InetAddress::nativeIsReachableByICMP(ooObject* target, ooObject* source, int32_t ttl,
                                                      int32_t timeoutMs) {
    if (target == nullptr) return 0;
    uint32_t targetV4 = 0;
    if (!IPv4ForSocket(target, &targetV4)) return -1;
    uint32_t sourceV4 = 0;
    // A source without an IPv4 form is ignored, and the system then picks the local address.
    bool haveSource = source != nullptr && IPv4ForSocket(source, &sourceV4);
    int fd = WithoutMustComplete([]() { return socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP); });
    // Without the privilege for a raw socket the answer is unknown here, not "unreachable".
    if (fd < 0) return -1;
    int result = 0;
    // Set-up failures clear this flag instead of returning, so that every path reaches the close
    // at the end.
    bool ready = true;
    if (ttl > 0 && setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0) ready = false;
    if (ready && haveSource) {
        sockaddr_in local;
        std::memset(&local, 0, sizeof local);
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(sourceV4);
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) ready = false;
    }
    if (ready) {
        // An ICMP echo request: type 8, code 0, checksum at bytes 2 and 3, identifier at 4 and 5,
        // sequence number 0.
        uint8_t request[8] = {8, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(request + 4, &kEchoIdentifier, 2);
        uint16_t checksum = IcmpChecksum(request, 8);
        std::memcpy(request + 2, &checksum, 2);
        sockaddr_in remote;
        std::memset(&remote, 0, sizeof remote);
        remote.sin_family = AF_INET;
        remote.sin_addr.s_addr = htonl(targetV4);
        uint8_t answer[1024];
        result = WithoutMustComplete([&]() {
            if (sendto(fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&remote), sizeof remote) < 0) return 0;
            // The raw socket also sees other ICMP traffic (on loopback, the request itself):
            // packets are read until the reply comes or the time is up.
            int64_t deadline = NowMs() + (timeoutMs < 0 ? 0 : timeoutMs);
            // The deadline is fixed before the loop, so unrelated packets cannot extend the wait,
            // and at most 64 packets are examined. A zero or negative timeout sends the request
            // but returns 0 without polling.
            for (int packets = 0; packets < 64; ++packets) {
                int64_t left = deadline - NowMs();
                pollfd entry = {fd, POLLIN, 0};
                if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) != 1) return 0;
                ssize_t n = recvfrom(fd, answer, sizeof answer, 0, nullptr, nullptr);
                if (n < 1) return 0;
                // A raw IPv4 socket delivers the IP header too. Its low four bits give the length
                // in 32-bit words: 0x45 means 5 * 4 = 20 bytes, so the ICMP part starts at 20 and
                // the packet needs at least 28.
                int header = (answer[0] & 0x0F) * 4;
                // Type 0 is an echo reply; the looped-back request has type 8 and is skipped here.
                if (n < header + 8 || answer[header] != 0) continue;
                uint16_t identifier;
                std::memcpy(&identifier, answer + header + 4, 2);
                if (identifier == kEchoIdentifier) return 1;
            }
            return 0;
        });
    }
    WithoutMustComplete([fd]() { return CloseDescriptor(fd); });
    return result;
}

namespace {
// One token gives both the Java name and the C++ function, so the two must be spelled alike. The
// cast drops the function's type, so the compiler cannot check the signature string against the
// parameters.
#define OO_ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&java_net_InetAddress::name)}
const ooNativeMethodRow kRows[] = {
    OO_ROW(nativePreferIPv4Stack, "()Z"),
    OO_ROW(nativePreferIPv6Addresses, "()Z"),
    OO_ROW(nativeGetLocalHostImpl, "()Ljava/lang/String;"),
    OO_ROW(nativeGetAllByNameImpl, "(Ljava/lang/String;)[Ljava/net/InetAddress;"),
    OO_ROW(nativeGetByAddrImpl, "([B)Ljava/lang/String;"),
    OO_ROW(nativeIsReachableByICMP, "(Ljava/net/InetAddress;Ljava/net/InetAddress;II)I"),
    {nullptr, nullptr, nullptr},
};
#undef OO_ROW
}  // namespace

ooNativeTable kNatives_java_net_InetAddress = {"java/net/InetAddress", kRows, nullptr, nullptr};
