// The natives of java.net.NativeNetworkInterfaceImpl: the host's interfaces with their
// addresses, and the flags, MTU and hardware address of an interface named by a string.
// Each query by name opens a throw-away AF_INET datagram socket for one interface ioctl.
#ifndef OO_NETWORK_INTERFACE_NATIVES_H
#define OO_NETWORK_INTERFACE_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

class java_net_NativeNetworkInterfaceImpl {
public:
    // Every interface of the host in index order, each with its IPv4 and IPv6 addresses.
    static ooArray* getAllInterfaceImpls();
    static int32_t nativeIsUp(ooString* name, int32_t index);
    static int32_t nativeIsLoopback(ooString* name, int32_t index);
    static int32_t nativeIsPointToPoint(ooString* name, int32_t index);
    static int32_t nativeSupportsMulticast(ooString* name, int32_t index);
    static int32_t nativeGetMTU(ooString* name, int32_t index);
    // Six bytes, or null when the interface has none (all zero).
    static ooArray* nativeGetHardwareAddress(ooString* name, int32_t index);
    static ooString* nativeIndexToName(int32_t index);
    // The IPv4 address with its broadcast address (null when none) and net mask, or null.
    static ooObject* nativeGetInterfaceAddress(ooString* name);
};

extern ooNativeTable kNatives_java_net_NativeNetworkInterfaceImpl;

#endif  // OO_NETWORK_INTERFACE_NATIVES_H
