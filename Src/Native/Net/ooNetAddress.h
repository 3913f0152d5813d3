// Java address objects and socket addresses, both ways. java.net.InetAddress keeps an
// IPv4 address in `address` in host byte order (127.0.0.1 is 0x7F000001) with `family`
// 1; an Inet6Address keeps its sixteen bytes in network order in `ipv6Address`, its scope
// in `scopeID`, with `family` 2.
#ifndef OO_NET_ADDRESS_H
#define OO_NET_ADDRESS_H

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

struct ooObject;

const int kFamilyIPv4 = 1;
const int kFamilyIPv6 = 2;

int InetFamily(ooObject* address);
// The IPv4 address in host order (family 1 only).
uint32_t InetIPv4(ooObject* address);

// A new Inet4Address without a name.
ooObject* NewInet4Address(uint32_t hostOrder);
// The Java object of a socket address: AF_INET and IPv4-mapped AF_INET6 addresses give an
// Inet4Address, other AF_INET6 addresses an Inet6Address with the scope; null for any
// other family.
ooObject* NewInetAddress(const sockaddr* address);

// The sixteen bytes an IPv6 socket uses for the address and its scope: an Inet6Address's
// own; an IPv4 address mapped (::ffff:a.b.c.d), except that with IPv6 addresses preferred
// 0.0.0.0 becomes :: and 127.0.0.1 becomes ::1.
void ToIPv6Bytes(ooObject* address, uint8_t bytes[16], uint32_t* scope);
// The text of sixteen bytes as eight groups of four lower-case hex digits.
void FormatIPv6Address(const uint8_t bytes[16], char text[40]);

// The IPv4 address an IPv4 socket uses for the object: its own, or for an Inet6Address
// 0.0.0.0 (any), 127.0.0.1 (loopback) or the low four bytes (IPv4-compatible); false for
// any other IPv6 address.
bool IPv4ForSocket(ooObject* address, uint32_t* hostOrder);

// Fills storage with the socket address of (address, port) for a socket of the family
// (IPv6 or not); returns its length, or 0 when an IPv4 socket cannot reach the address.
socklen_t ToSocketAddress(bool ipv6Socket, ooObject* address, int port, sockaddr_storage* storage);
// The port of an AF_INET or AF_INET6 socket address, in host order.
int PortOfSocketAddress(const sockaddr* address);

#endif  // OO_NET_ADDRESS_H
