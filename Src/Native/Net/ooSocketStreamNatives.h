// The natives of java.net.SocketInputStream and java.net.SocketOutputStream: reads and
// writes straight between a connected socket and a Java byte array. The descriptor comes
// from the stream's socketImpl.
//
// VARNESHOWNETWORKDATA=true in the environment traces every transfer with a dump of its
// bytes on standard output.
#ifndef OO_SOCKET_STREAM_NATIVES_H
#define OO_SOCKET_STREAM_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;

class java_net_SocketInputStream {
public:
    static int32_t available(ooObject* self);
    // Bytes read, -1 at the end of the stream.
    static int32_t nativeRead(ooObject* self, ooArray* buffer, int32_t offset, int32_t length);
};

class java_net_SocketOutputStream {
public:
    static void nativeWriteByte(ooObject* self, int32_t value);
    // Writes the whole region.
    static void nativeWrite(ooObject* self, ooArray* buffer, int32_t offset, int32_t length);
    // One send on a non-blocking socket: the count sent, 0 when it would block.
    static int32_t nativeWriteNonBlocking(ooObject* self, ooArray* buffer, int32_t offset, int32_t length);
    // The flags of every send: MSG_NOSIGNAL with "java.net.streams.msg.nosignal" set.
    static int getFlags();
};

extern ooNativeTable kNatives_java_net_SocketInputStream;
extern ooNativeTable kNatives_java_net_SocketOutputStream;

#endif  // OO_SOCKET_STREAM_NATIVES_H
