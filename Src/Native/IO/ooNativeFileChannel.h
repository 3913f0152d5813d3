// The natives of orvo.nio.channels.FileChannelImpl: reading, writing, positioning and sizing the
// channel's file through its FileDescriptor (field fd).
#ifndef OO_NATIVE_FILE_CHANNEL_H
#define OO_NATIVE_FILE_CHANNEL_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

class orvo_nio_channels_FileChannelImpl {
public:
    static int getFD(ooObject* self, bool mustBeOpen);
    static void setFD(ooObject* self, int value);

    static int32_t nativeRead(ooObject* self, ooArray* array, int32_t offset, int32_t length);
    // The count written.
    static int32_t nativeWrite(ooObject* self, ooArray* array, int32_t offset, int32_t length);
    static int64_t nativePosition(ooObject* self);
    static void nativeSeek(ooObject* self, int64_t position);
    static void nativeTruncate(ooObject* self, int64_t size);
    static int64_t nativeSize(ooObject* self);
    // A direct buffer is released through its bufferCleanup; other buffers are left alone.
    static void nativeUnmap(ooObject* self, ooObject* buffer);
    // A java.nio.DirectByteBuffer over [position, position + size) of the file, mapped
    // read-only, shared or private (ooNativeFileMap.cpp).
    static ooObject* nativeMap(ooObject* self, int32_t readOnly, int32_t privateCopy, int64_t position, int64_t size);
    // sendfile of at most count (its low 32 bits) bytes from the file at position to the
    // socket: the count sent, or -1 (also for a closed file). No loop, no exception for a
    // failed send; NullPointerException for a missing descriptor object, socket or socket
    // descriptor. The Java side passes the java.net.Socket; its descriptor is the fd of
    // the socket's SocketImpl.
    static int64_t transferImplSocket(ooObject* self, ooObject* fileDescriptor, ooObject* socket,
                                      int64_t position, int64_t count);
    // POSIX record locks on the file (ooNativeFileLock.cpp). nativeLock: 1 when taken, 0 when
    // wait is 0 and another process holds a conflicting lock; IOException on failure.
    static int32_t nativeLock(ooObject* self, int64_t position, int64_t size, int32_t shared, int32_t wait);
    static void nativeUnlock(ooObject* self, int64_t position, int64_t size);
    // "device:inode" of the open file, in hexadecimal: equal for two channels over one file.
    static ooObject* nativeFileKey(ooObject* self);
};

extern ooNativeTable kNatives_orvo_nio_channels_FileChannelImpl;

#endif  // OO_NATIVE_FILE_CHANNEL_H
