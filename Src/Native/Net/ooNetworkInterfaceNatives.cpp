/*
 * Reads the host's network interfaces from the system and builds Java objects from them. The full
 * listing joins two system lists by interface name: if_nameindex supplies names and indexes,
 * getifaddrs the addresses. Questions about a single interface put its name into an ifreq, run one
 * ioctl and read the answer from the same structure. Where several objects are built one after
 * another, they are kept in the slots of a GC frame until the finished one is popped.
 */
#include "Native/Net/ooNetworkInterfaceNatives.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Execution/Linkage/ooWellKnown.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Net/ooNetAddress.h"
#include "Native/Net/ooNetErrors.h"

namespace {
// Signatures for calling Java constructors through untyped addresses. The casts switch off type
// checking, so the parameters must match the constructor exactly; the first is the object being
// constructed.
typedef void (*InterfaceConstructor)(ooObject*, ooObject*, ooObject*, int32_t, ooArray*, ooArray*);
// After the object: the address, the broadcast address or null, and the net mask.
typedef void (*Inet4InterfaceAddressConstructor)(ooObject*, ooObject*, ooObject*, ooObject*);
// After the object: the address and the prefix length in bits.
typedef void (*Inet6InterfaceAddressConstructor)(ooObject*, ooObject*, int32_t);

// The name into the request; a name that does not fit (or a null one) is refused.
void CopyName(ooString* name, ifreq* request) {
    if (name == nullptr) ThrowNetNullPointer();
    std::memset(request, 0, sizeof *request);
    ooString::EnsureUTF8(name);
    const char* text = name->UTFChars();
    // The comparison is >= because the terminator needs a byte too: with the 16-byte field of
    // Linux, 15 bytes fit and 16 are refused. This check is what bounds the strcpy below.
    if (std::strlen(text) >= sizeof request->ifr_name) ThrowSocketException("Interface name too long");
    std::strcpy(request->ifr_name, text);
}

// One ioctl on a throw-away socket; its result, -1 with errno on failure.
int InterfaceRequest(ooString* name, ifreq* request, unsigned long code) {
    CopyName(name, request);
    // The socket is never bound or connected; it only gives the ioctl a descriptor to work on.
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) ThrowSocketException("Unable to connect socket");
    int result = ioctl(fd, code, request);
    // close may overwrite errno, so the value left by the ioctl is saved and put back for the
    // caller.
    int error = errno;
    close(fd);
    errno = error;
    return result;
}

// True only when all bits of mask are set. A failed request throws, so false really means that the
// flag is off.
bool FlagsHave(ooString* name, int mask) {
    ifreq request;
    if (InterfaceRequest(name, &request, SIOCGIFFLAGS) != 0) ThrowSocketException("Unable to get interface flags");
    return (request.ifr_flags & mask) == mask;
}

// The address must be non-null and of family AF_INET, as neither is checked here. The result is in
// host byte order: the bytes 1, 2, 3, 4 give 0x01020304.
uint32_t IPv4Of(const sockaddr* address) {
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

// Counts the one bits of an IPv6 mask, which equals the prefix length because a net mask has its
// ones in front: eight bytes of 0xFF followed by zeros give 64. A missing mask gives 0.
int PrefixLength(const sockaddr* mask) {
    if (mask == nullptr) return 0;
    const uint8_t* bytes = reinterpret_cast<const sockaddr_in6*>(mask)->sin6_addr.s6_addr;
    int bits = 0;
    for (int i = 0; i < 16; ++i) bits += __builtin_popcount(bytes[i]);
    return bits;
}

// The InterfaceAddress of one address of getifaddrs.
ooObject* NewInterfaceAddress(const ifaddrs* entry, ooObject* address) {
    ooGCFrame frame;
    ooObject* slots[4];
    // Slot 0 holds the address, 1 the result, 2 the broadcast address and 3 the mask. Slot 2
    // depends on the clearing: it stays null when there is no broadcast address.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = address;
    slots[1] = ooObject_New(WellKnownClass(ooWK_java_net_InterfaceAddress), false);
    // The other branch takes everything else for IPv6, so the entry must have passed IsIPAddress.
    if (entry->ifa_addr->sa_family == AF_INET) {
        bool broadcast = (entry->ifa_flags & IFF_BROADCAST) != 0 && entry->ifa_broadaddr != nullptr &&
                         IPv4Of(entry->ifa_broadaddr) != 0;
        if (broadcast) slots[2] = NewInet4Address(IPv4Of(entry->ifa_broadaddr));
        slots[3] = NewInet4Address(entry->ifa_netmask != nullptr ? IPv4Of(entry->ifa_netmask) : 0);
        reinterpret_cast<Inet4InterfaceAddressConstructor>(ooWK_java_net_InterfaceAddress_ctor_Inet4)(
            slots[1], slots[0], slots[2], slots[3]);
    } else {
        reinterpret_cast<Inet6InterfaceAddressConstructor>(ooWK_java_net_InterfaceAddress_ctor_Inet6)(
            slots[1], slots[0], PrefixLength(entry->ifa_netmask));
    }
    return ooGCFrame_Pop(&frame, slots[1]);
}

// getifaddrs can return entries without an address, so the null test comes before the family is
// read. Link-layer entries are filtered out by family.
bool IsIPAddress(const ifaddrs* entry) {
    return entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
}

// The interface of one name: its addresses, IPv4 ones first, each in the system's order.
ooObject* NewInterface(const char* interfaceName, uint32_t index, ifaddrs* all) {
    // The first pass only counts, to size both arrays. The filling loops below apply the same
    // tests to the same list and so fill them completely.
    int count = 0;
    for (ifaddrs* entry = all; entry != nullptr; entry = entry->ifa_next) {
        if (IsIPAddress(entry) && std::strcmp(entry->ifa_name, interfaceName) == 0) ++count;
    }
    ooGCFrame frame;
    ooObject* slots[5];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooArray_New(WellKnownClass(ooWK_java_net_InetAddress_Array), count);
    slots[1] = ooArray_New(WellKnownClass(ooWK_java_net_InterfaceAddress_Array), count);
    int next = 0;
    const int kFamilies[2] = {AF_INET, AF_INET6};
    // One pass per family puts IPv4 first: entries v6 A, v4 B, v4 C are stored as B, C, A. The
    // position next runs on across both passes.
    for (int family : kFamilies) {
        for (ifaddrs* entry = all; entry != nullptr; entry = entry->ifa_next) {
            if (!IsIPAddress(entry) || entry->ifa_addr->sa_family != family) continue;
            if (std::strcmp(entry->ifa_name, interfaceName) != 0 || next >= count) continue;
            slots[2] = NewInetAddress(entry->ifa_addr);
            ooArray* addresses = reinterpret_cast<ooArray*>(slots[0]);
            ooObject_StoreObject(addresses, &addresses->fObject[next], slots[2]);
            // Stored at the same position as its address, so element n of one array belongs to
            // element n of the other, and both use the same address object.
            slots[3] = NewInterfaceAddress(entry, slots[2]);
            ooArray* interfaceAddresses = reinterpret_cast<ooArray*>(slots[1]);
            ooObject_StoreObject(interfaceAddresses, &interfaceAddresses->fObject[next], slots[3]);
            ++next;
        }
    }
    // Slots 2 and 3 can be reused here, because the arrays now hold the last address objects.
    slots[2] = reinterpret_cast<ooObject*>(ooString::NewFromCString(interfaceName, -1));
    slots[3] = ooObject_New(WellKnownClass(ooWK_java_net_NativeNetworkInterfaceImpl), false);
    // The same string is passed for both string parameters.
    reinterpret_cast<InterfaceConstructor>(ooWK_java_net_NativeNetworkInterfaceImpl_ctor)(
        slots[3], slots[2], slots[2], static_cast<int32_t>(index), reinterpret_cast<ooArray*>(slots[0]),
        reinterpret_cast<ooArray*>(slots[1]));
    return ooGCFrame_Pop(&frame, slots[3]);
}
}  // namespace

ooArray* java_net_NativeNetworkInterfaceImpl::getAllInterfaceImpls() {
    struct if_nameindex* names = if_nameindex();
    if (names == nullptr) ThrowSocketException("Unable to list the network interfaces");
    ifaddrs* all = nullptr;
    // A failure here is not fatal: with a null list, each interface is still returned, only with
    // empty address arrays.
    if (getifaddrs(&all) != 0) all = nullptr;
    // The list ends with an entry whose index is 0.
    int count = 0;
    while (names[count].if_index != 0) ++count;
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooClass* element = WellKnownClass(ooWK_java_net_NativeNetworkInterfaceImpl);
    slots[0] = ooArray_New(element->fNameSpace->GetArrayClass(element), count);
    for (int i = 0; i < count; ++i) {
        slots[1] = NewInterface(names[i].if_name, names[i].if_index, all);
        ooArray* array = reinterpret_cast<ooArray*>(slots[0]);
        ooObject_StoreObject(array, &array->fObject[i], slots[1]);
    }
    // Both lists have to live until the loop ends, as NewInterface reads names and addresses
    // straight from them.
    if (all != nullptr) freeifaddrs(all);
    if_freenameindex(names);
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}

// This and the three flag queries below select the interface by name alone; the index argument is
// ignored.
int32_t java_net_NativeNetworkInterfaceImpl::nativeIsUp(ooString* name, int32_t) { return FlagsHave(name, IFF_UP); }

int32_t java_net_NativeNetworkInterfaceImpl::nativeIsLoopback(ooString* name, int32_t) {
    return FlagsHave(name, IFF_LOOPBACK);
}

int32_t java_net_NativeNetworkInterfaceImpl::nativeIsPointToPoint(ooString* name, int32_t) {
    return FlagsHave(name, IFF_POINTOPOINT);
}

int32_t java_net_NativeNetworkInterfaceImpl::nativeSupportsMulticast(ooString* name, int32_t) {
    return FlagsHave(name, IFF_MULTICAST);
}

int32_t java_net_NativeNetworkInterfaceImpl::nativeGetMTU(ooString* name, int32_t) {
    ifreq request;
    if (InterfaceRequest(name, &request, SIOCGIFMTU) != 0) ThrowSocketException("Unable to get interface mtu");
    return request.ifr_mtu;
}

ooArray* java_net_NativeNetworkInterfaceImpl::nativeGetHardwareAddress(ooString* name, int32_t) {
    ifreq request;
    if (InterfaceRequest(name, &request, SIOCGIFHWADDR) != 0) {
        ThrowSocketException("Unable to get interface hardware address");
    }
    // Only the first six bytes are looked at. The loopback interface, for one, reports zeros and
    // so yields null.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(request.ifr_hwaddr.sa_data);
    bool any = false;
    for (int i = 0; i < 6; ++i) any = any || bytes[i] != 0;
    if (!any) return nullptr;
    // Nothing else is allocated before the return, so the array needs no frame.
    ooArray* result = ooArray_New(WellKnownClass(ooWK_byte_Array), 6);
    std::memcpy(result->fByte, bytes, 6);
    return result;
}

ooString* java_net_NativeNetworkInterfaceImpl::nativeIndexToName(int32_t index) {
    char name[IF_NAMESIZE];
    // The sign is checked before the cast, which would turn -1 into 4294967295. An unknown index
    // gives null, not an exception.
    if (index <= 0 || if_indextoname(static_cast<unsigned>(index), name) == nullptr) return nullptr;
    return ooString::NewFromCString(name, -1);
}

ooObject* java_net_NativeNetworkInterfaceImpl::nativeGetInterfaceAddress(ooString* name) {
    ifreq request;
    const unsigned long codes[3] = {SIOCGIFADDR, SIOCGIFBRDADDR, SIOCGIFNETMASK};
    uint32_t values[3];
    // Each round clears and refills the request, so the value is copied out before the next. Any
    // failed request gives null, for example on an interface without an IPv4 address; a null or
    // overlong name still throws.
    for (int i = 0; i < 3; ++i) {
        if (InterfaceRequest(name, &request, codes[i]) != 0) return nullptr;
        // The address, broadcast and mask members of ifreq share one storage, so ifr_addr reads
        // all three answers.
        values[i] = IPv4Of(&request.ifr_addr);
    }
    ooGCFrame frame;
    ooObject* slots[4];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = NewInet4Address(values[0]);
    if (values[1] != 0) slots[1] = NewInet4Address(values[1]);
    slots[2] = NewInet4Address(values[2]);
    slots[3] = ooObject_New(WellKnownClass(ooWK_java_net_InterfaceAddress), false);
    reinterpret_cast<Inet4InterfaceAddressConstructor>(ooWK_java_net_InterfaceAddress_ctor_Inet4)(slots[3], slots[0],
                                                                                                   slots[1], slots[2]);
    return ooGCFrame_Pop(&frame, slots[3]);
}

namespace {
#define OO_ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&java_net_NativeNetworkInterfaceImpl::name)}
const ooNativeMethodRow kRows[] = {
    OO_ROW(getAllInterfaceImpls, "()[Ljava/net/NativeNetworkInterfaceImpl;"),
    OO_ROW(nativeIsUp, "(Ljava/lang/String;I)Z"),
    OO_ROW(nativeIsLoopback, "(Ljava/lang/String;I)Z"),
    OO_ROW(nativeIsPointToPoint, "(Ljava/lang/String;I)Z"),
    OO_ROW(nativeSupportsMulticast, "(Ljava/lang/String;I)Z"),
    OO_ROW(nativeGetMTU, "(Ljava/lang/String;I)I"),
    OO_ROW(nativeGetHardwareAddress, "(Ljava/lang/String;I)[B"),
    OO_ROW(nativeIndexToName, "(I)Ljava/lang/String;"),
    OO_ROW(nativeGetInterfaceAddress, "(Ljava/lang/String;)Ljava/net/InterfaceAddress;"),
    {nullptr, nullptr, nullptr},
};
#undef OO_ROW
}  // namespace

ooNativeTable kNatives_java_net_NativeNetworkInterfaceImpl = {"java/net/NativeNetworkInterfaceImpl", kRows, nullptr,
                                                               nullptr};
