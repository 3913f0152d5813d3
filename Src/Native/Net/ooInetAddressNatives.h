// The natives of java.net.InetAddress: the IP stack preference, the local host name,
// look-ups by name (getaddrinfo, or gethostbyname with the IPv4 stack preferred) and by
// address, and reachability by ICMP echo.
#ifndef OO_INET_ADDRESS_NATIVES_H
#define OO_INET_ADDRESS_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

class java_net_InetAddress {
public:
    static int32_t nativePreferIPv4Stack();
    static int32_t nativePreferIPv6Addresses();
    static ooString* nativeGetLocalHostImpl();
    // Every address of the name: IPv4 first in the resolver's order, then IPv6 in reverse
    // order; each carries the name. UnknownHostException with the name when there is none.
    static ooArray* nativeGetAllByNameImpl(ooString* host);
    // The name of a 4-byte address, or the numeric text of a 16-byte one.
    static ooString* nativeGetByAddrImpl(ooArray* bytes);
    // 1 when an ICMP echo reply came within the time; -1 when this process may not open a
    // raw socket (the caller then tries a TCP connect), else 0.
    static int32_t nativeIsReachableByICMP(ooObject* target, ooObject* source, int32_t ttl, int32_t timeoutMs);
};

extern ooNativeTable kNatives_java_net_InetAddress;

#endif  // OO_INET_ADDRESS_NATIVES_H
