// The natives of java.net.PlainDatagramSocketImpl: UDP sockets over the shared socket
// layer, DatagramPacket transfers, multicast membership and time to live.
#ifndef OO_DATAGRAM_NATIVES_H
#define OO_DATAGRAM_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooObject;

class java_net_PlainDatagramSocketImpl {
public:
    static void natCreate(ooObject* self, int32_t streamType);
    static void natClose(ooObject* self);
    static void natBind(ooObject* self, int32_t port, ooObject* address);
    static void natConnect(ooObject* self, ooObject* address, int32_t port);
    static void natDisconnect(ooObject* self);
    static void natSend(ooObject* self, ooObject* packet, int32_t connected);
    static void natSendNonBlocking(ooObject* self, ooObject* packet, int32_t connected);
    // Fills the packet's data from offset (at most maxReadLength bytes, the rest of a
    // longer datagram is dropped), its length, address and port.
    static void natReceive(ooObject* self, ooObject* packet, int32_t blocking);
    // Waits for a datagram without taking it; the address is not filled in.
    static int32_t natPeek(ooObject* self, ooObject* address);
    static void natJoin(ooObject* self, ooObject* group, ooObject* networkInterface);
    static void natLeave(ooObject* self, ooObject* group, ooObject* networkInterface);
    static void natSetTTL(ooObject* self, int32_t ttl);
    static int32_t natGetTTL(ooObject* self);
    static void natSetOption(ooObject* self, int32_t option, ooObject* value);
    static ooObject* natGetOption(ooObject* self, int32_t option);
};

extern ooNativeTable kNatives_java_net_PlainDatagramSocketImpl;

#endif  // OO_DATAGRAM_NATIVES_H
