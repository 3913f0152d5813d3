// The natives of java.net.PlainSocketImpl: stream sockets over the shared socket layer
// (create, bind, listen, accept, connect, shutdown, options).
#ifndef OO_PLAIN_SOCKET_IMPL_NATIVES_H
#define OO_PLAIN_SOCKET_IMPL_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooObject;

class java_net_PlainSocketImpl {
public:
    static void nativeCreate(ooObject* self, int32_t streamType);
    static void nativeClose(ooObject* self);
    static void nativeBind(ooObject* self, ooObject* address, int32_t port);
    static void nativeListen(ooObject* self, int32_t backlog);
    // The accepted connection in newImpl, or null when the listener's timeout expired.
    static ooObject* nativeAccept(ooObject* self, ooObject* newImpl);
    static void nativeConnect(ooObject* self, ooObject* address, int32_t port, int32_t timeoutMs);
    static void nativeConnectNonBlocking(ooObject* self, ooObject* address, int32_t port);
    static void nativeFinishConnection(ooObject* self, ooObject* address, int32_t port);
    static int32_t nativeSelectRead(ooObject* self);
    static int32_t nativeSupportsUrgentData(ooObject* self);
    static void nativeSendUrgentData(ooObject* self, int32_t data);
    static void nativeShutdown(ooObject* self, int32_t how);
    static void nativeSetOption(ooObject* self, int32_t option, ooObject* value);
    static ooObject* nativeGetOption(ooObject* self, int32_t option);
};

extern ooNativeTable kNatives_java_net_PlainSocketImpl;

#endif  // OO_PLAIN_SOCKET_IMPL_NATIVES_H
