/*
 * Implements file channel operations by finding the system descriptor behind the channel's Java
 * FileDescriptor object and passing it to the shared file routines. getFD is the common first
 * step, and its flag says whether the channel must be open. Releasing a mapped buffer and sending
 * a file to a socket are handled here directly. The row table at the end binds the functions to
 * their Java names.
 */
#include "Native/IO/ooNativeFileChannel.h"

#include <sys/sendfile.h>

#include "Native/IO/ooNativeFileCommon.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"

namespace {

ooObject* FileDescriptorOf(ooObject* self) {
    return *static_cast<ooObject**>(WellKnownField(ooWK_orvo_nio_channels_FileChannelImpl_fd, self));
}

}  // namespace

int orvo_nio_channels_FileChannelImpl::getFD(ooObject* self, bool mustBeOpen) {
    return ooNativeFileCommon::getFD(FileDescriptorOf(self), mustBeOpen);
}

// The value goes to the FileDescriptor object, not to the channel, which holds only a reference to
// that object.
void orvo_nio_channels_FileChannelImpl::setFD(ooObject* self, int value) { ooNativeFileCommon::setFD(FileDescriptorOf(self), value); }

// The descriptor is looked up anew on each call, so a change made through setFD is seen by the
// next operation.
int32_t orvo_nio_channels_FileChannelImpl::nativeRead(ooObject* self, ooArray* array, int32_t offset, int32_t length) {
    return ooNativeFileCommon::readBytes(getFD(self, true), array, offset, length);
}

int32_t orvo_nio_channels_FileChannelImpl::nativeWrite(ooObject* self, ooArray* array, int32_t offset, int32_t length) {
    return ooNativeFileCommon::writeBytes(getFD(self, true), array, offset, length);
}

int64_t orvo_nio_channels_FileChannelImpl::nativePosition(ooObject* self) {
    return ooNativeFileCommon::getFilePointer(getFD(self, true));
}

void orvo_nio_channels_FileChannelImpl::nativeSeek(ooObject* self, int64_t position) {
    ooNativeFileCommon::seek(getFD(self, true), position);
}

void orvo_nio_channels_FileChannelImpl::nativeTruncate(ooObject* self, int64_t size) {
    // Truncation and size pass false for the flag, unlike reading, writing and seeking, so a
    // descriptor that is not open is left for the shared routine to deal with.
    ooNativeFileCommon::setLength(getFD(self, false), size);
}

int64_t orvo_nio_channels_FileChannelImpl::nativeSize(ooObject* self) { return ooNativeFileCommon::length(getFD(self, false)); }

void orvo_nio_channels_FileChannelImpl::nativeUnmap(ooObject*, ooObject* buffer) {
    if (buffer == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    // Only direct buffers have the cleanup method called below; other kinds are left alone without
    // an error.
    if (ooObject_instanceof(buffer, WellKnownClass(ooWK_java_nio_DirectByteBuffer)) == 0) return;
    // The well-known entry holds the address of the Java method's code, which is called with the
    // buffer as its receiver.
    reinterpret_cast<void (*)(ooObject*)>(ooWK_java_nio_DirectByteBuffer_bufferCleanup)(buffer);
}

int64_t orvo_nio_channels_FileChannelImpl::transferImplSocket(ooObject*, ooObject* fileDescriptor,
                                                              ooObject* socket, int64_t position,
                                                              int64_t count) {
    if (fileDescriptor == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    int fileFD = ooNativeFileCommon::getFD(fileDescriptor, false);
    // A file without a descriptor ends the call before the socket is looked at, so a null socket
    // goes unreported in that case.
    if (fileFD == -1) return -1;
    // A null socket, a socket without an implementation and an implementation without a descriptor
    // all end in the same NullPointerException, because each step passes null on to the next.
    ooObject* impl = socket == nullptr
                         ? nullptr
                         : *static_cast<ooObject**>(WellKnownField(ooWK_java_net_Socket_socketImpl, socket));
    ooObject* socketDescriptor =
        impl == nullptr ? nullptr : *static_cast<ooObject**>(WellKnownField(ooWK_java_net_SocketImpl_fd, impl));
    if (socketDescriptor == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    int socketFD = ooNativeFileCommon::getFD(socketDescriptor, false);
    // sendfile64 reads from this offset and advances it, leaving the file's own position where it
    // was. The copy is local, so the caller must work out the next position from the result.
    off64_t offset = position;
    ssize_t sent = sendfile64(socketFD, fileFD, &offset, static_cast<uint32_t>(count));
    // Fewer bytes than asked for may have been sent, and the number returned says how many. A
    // failure gives -1, the same as a file that is not open, so the caller cannot tell the two
    // apart.
    return sent < 0 ? -1 : sent;
}

namespace {
// These are instance methods, so each function takes the receiver first, although the descriptor
// leaves it out: "([BII)I" goes with self, array, offset and length.
const ooNativeMethodRow kRows[] = {
    {"nativeRead", "([BII)I", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeRead)},
    {"nativeWrite", "([BII)I", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeWrite)},
    {"nativePosition", "()J", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativePosition)},
    {"nativeSeek", "(J)V", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeSeek)},
    {"nativeTruncate", "(J)V", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeTruncate)},
    {"nativeSize", "()J", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeSize)},
    {"nativeUnmap", "(Ljava/nio/Buffer;)V", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeUnmap)},
    {"nativeMap", "(ZZJJ)Ljava/nio/MappedByteBuffer;", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeMap)},
    {"transferImplSocket", "(Ljava/io/FileDescriptor;Ljava/net/Socket;JJ)J",
     reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::transferImplSocket)},
    {"nativeLock", "(JJZZ)Z", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeLock)},
    {"nativeUnlock", "(JJ)V", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeUnlock)},
    {"nativeFileKey", "()Ljava/lang/String;", reinterpret_cast<void*>(&orvo_nio_channels_FileChannelImpl::nativeFileKey)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_orvo_nio_channels_FileChannelImpl = {"orvo/nio/channels/FileChannelImpl", kRows, nullptr, nullptr};
