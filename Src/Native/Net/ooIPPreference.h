// The choice between IPv4 and IPv6 sockets: the system properties
// "java.net.preferIPv4Stack" and "java.net.preferIPv6Addresses", read once, and the
// start-up probe that forces the IPv4 stack on a host without IPv6.
#ifndef OO_IP_PREFERENCE_H
#define OO_IP_PREFERENCE_H

bool PreferIPv4Stack();
bool PreferIPv6Addresses();

#endif  // OO_IP_PREFERENCE_H
