/*
 * Moves bytes between connected sockets and Java byte arrays for the input and output stream
 * classes. Reads and writes first check the array region, where there is one, then turn the stream
 * object into a descriptor and make the system call through SocketCall, which also reports whether
 * the socket was closed meanwhile. Array writes share one single-send helper: the blocking form
 * loops over it, the non-blocking form calls it once. Failures leave as Java exceptions, and the
 * tables at the end bind Java names and signatures to these functions.
 */
#include "Native/Net/ooSocketStreamNatives.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Net/ooNetErrors.h"
#include "Native/Net/ooSocketCall.h"
#include "Native/Net/ooSocketLayer.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"

namespace {
const bool kStream = true;

// The environment is read on the first call and the answer kept in sShow, where -1 means not read
// yet; a later change of the variable has no effect. Case does not matter, so "TRUE" also turns
// the trace on.
bool ShowNetworkData() {
    static int sShow = -1;
    if (sShow < 0) {
        const char* value = std::getenv("VARNESHOWNETWORKDATA");
        sShow = value != nullptr && strcasecmp(value, "true") == 0 ? 1 : 0;
    }
    return sShow == 1;
}

// The region in lines of 32 bytes: offset, hex bytes, then the bytes as text.
void DumpRegion(const int8_t* bytes, int32_t length) {
    // A length of 40 gives two lines, 0x0000 and 0x0020; the second holds 8 bytes and pads the
    // other 24 places with three blanks each, so that the text column stays aligned.
    for (int32_t line = 0; line < length; line += 32) {
        std::printf("0x%04X: ", line);
        for (int32_t i = line; i < line + 32; ++i) {
            if (i < length) {
                // Without the cast a negative byte would be widened with its sign: -1 would print
                // as FFFFFFFF instead of FF.
                std::printf("%02X ", static_cast<uint8_t>(bytes[i]));
            } else {
                std::printf("   ");
            }
        }
        std::printf("   ");
        for (int32_t i = line; i < line + 32 && i < length; ++i) {
            uint8_t c = static_cast<uint8_t>(bytes[i]);
            std::putchar(c < 0x20 || c > 0x7F ? '.' : c);
        }
        std::printf("\n");
    }
}

// The descriptor of the stream's socket: IOException without an implementation,
// SocketException "Socket closed" once it is closed.
int StreamDescriptor(ooObject* self, ooTransitionVector* field) {
    ooObject* impl = *static_cast<ooObject**>(WellKnownField(field, self));
    if (impl == nullptr) ThrowNetIOException();
    // This test comes before the descriptor is fetched, so that a closed socket is told apart from
    // one whose descriptor is -1.
    if (SocketFileDescriptor(impl, kStream) == nullptr) ThrowSocketException("Socket closed");
    int fd = SocketDescriptor(impl, kStream);
    if (fd == -1) ThrowSocketException("Socket invalid.");
    return fd;
}

ooObject* StreamImpl(ooObject* self) {
    return *static_cast<ooObject**>(WellKnownField(ooWK_java_net_SocketInputStream_socketImpl, self));
}

void CheckRegion(ooArray* buffer, int32_t offset, int32_t length) {
    // The null test must come first, because the next line reads the array's length.
    if (buffer == nullptr) ThrowNetNullPointer();
    if (!NetRegionInside(buffer->fLength, offset, length)) ThrowNetOutOfBounds();
}

// One send of the region; the count, or -1 when a non-blocking socket would block.
int WriteOnce(int fd, ooArray* buffer, int32_t offset, int32_t length) {
    bool closed = false;
    long sent = SocketCall(fd, &closed, [&]() {
        return send(fd, buffer->fByte + offset, static_cast<size_t>(length), java_net_SocketOutputStream::getFlags());
    });
    // Saved at once, since the getenv and printf calls of the trace may change errno before it is
    // examined.
    int error = errno;
    if (ShowNetworkData()) {
        std::printf("send(%ld, %ld) : %ld [%ld]\n", static_cast<long>(offset), static_cast<long>(length), sent,
                    static_cast<long>(sent < 0 ? error : 0));
        DumpRegion(buffer->fByte + offset, length);
    }
    // Tested before the error number, so that a close during the call is reported as such and not
    // as whatever errno the interrupted send left.
    if (closed) ThrowSocketException("Socket closed");
    if (sent < 0 && error != EAGAIN) ThrowForErrno(error);
    return static_cast<int>(sent);
}
}  // namespace

int java_net_SocketOutputStream::getFlags() {
    // -1 marks flags not worked out yet; after the first call the stored value is returned and the
    // property is not looked up again.
    static int sFlags = -1;
    if (sFlags < 0) {
        // A peer that has gone raises no SIGPIPE for the process: the write reports it.
        sFlags = MSG_NOSIGNAL;
        if (GetProperty("java.net.streams.msg.nosignal") != nullptr && gCmdLineArgs.fVerbose) {
            std::puts("java.net.stream::send(... MSG_NOSIGNAL)");
        }
    }
    return sFlags;
}

int32_t java_net_SocketInputStream::available(ooObject* self) {
    int fd = StreamDescriptor(self, ooWK_java_net_SocketInputStream_socketImpl);
    int waiting = 0;
    int result = WithoutMustComplete([&]() { return ioctl(fd, FIONREAD, &waiting); });
    // errno is consulted only when ioctl failed; otherwise 0 is passed and control goes on to
    // return the count.
    ThrowForErrno(result == 0 ? 0 : errno);
    return waiting;
}

int32_t java_net_SocketInputStream::nativeRead(ooObject* self, ooArray* buffer, int32_t offset, int32_t length) {
    CheckRegion(buffer, offset, length);
    int fd = StreamDescriptor(self, ooWK_java_net_SocketInputStream_socketImpl);
    // Answered before recv, whose 0 for an empty request would be taken below for the end of the
    // stream. The region and the descriptor are already checked, so a bad region or a closed
    // socket still throws.
    if (length == 0) return 0;
    int timeout = SocketTimeoutMs(StreamImpl(self));
    // With no positive timeout the wait is skipped and recv itself does any blocking. A wait that
    // fails throws here, before any byte is taken from the socket.
    if (timeout > 0) {
        int error = WaitForSocket(fd, false, timeout);
        if (error == EBADF) ThrowSocketException("Socket closed");
        ThrowForErrno(error);
    }
    bool closed = false;
    long count = SocketCall(fd, &closed, [&]() { return recv(fd, buffer->fByte + offset, static_cast<size_t>(length), 0); });
    int error = errno;
    if (ShowNetworkData()) {
        std::printf("recv(%ld, %ld) : %ld [%ld]\n", static_cast<long>(offset), static_cast<long>(length), count,
                    static_cast<long>(count < 0 ? error : 0));
        DumpRegion(buffer->fByte + offset, length);
        std::printf("\n");
    }
    if (closed) ThrowSocketException("Socket closed");
    if (count > 0) return static_cast<int32_t>(count);
    // recv gives 0 when the peer has finished sending; Java expects -1 for that.
    if (count == 0) return -1;
    // EMSGSIZE counts as a completely filled region, and ESHUTDOWN below as the end of the stream,
    // so neither throws.
    if (error == EMSGSIZE) return length;
    if (error == ESHUTDOWN) return -1;
    ThrowForErrno(error);
    return -1;
}

void java_net_SocketOutputStream::nativeWriteByte(ooObject* self, int32_t value) {
    int fd = StreamDescriptor(self, ooWK_java_net_SocketOutputStream_socketImpl);
    // Only the low eight bits are sent: 0x1FF goes out as 0xFF.
    char byte = static_cast<char>(value);
    bool closed = false;
    long sent = SocketCall(fd, &closed, [&]() { return send(fd, &byte, 1, getFlags()); });
    if (closed) ThrowSocketException("Socket closed");
    ThrowForErrno(sent < 0 ? errno : 0);
}

void java_net_SocketOutputStream::nativeWrite(ooObject* self, ooArray* buffer, int32_t offset, int32_t length) {
    CheckRegion(buffer, offset, length);
    int fd = StreamDescriptor(self, ooWK_java_net_SocketOutputStream_socketImpl);
    // A send may take only part of the region. With offset 0 and length 1000, a send of 600 leaves
    // offset 600 and length 400 for the next round. An empty region sends nothing.
    while (length > 0) {
        int sent = WriteOnce(fd, buffer, offset, length);
        if (sent > 0) {
            offset += sent;
            length -= sent;
        } else if (sent == 0) {
            ThrowForErrno(EPIPE);  // a stream socket that takes nothing will take nothing more
        } else {
            // Would block on a socket left non-blocking: wait until it can take more.
            int error = WaitForSocket(fd, true, -1);
            if (error == EBADF) ThrowSocketException("Socket closed");
            ThrowForErrno(error);
        }
    }
}

int32_t java_net_SocketOutputStream::nativeWriteNonBlocking(ooObject* self, ooArray* buffer, int32_t offset,
                                                            int32_t length) {
    CheckRegion(buffer, offset, length);
    int fd = StreamDescriptor(self, ooWK_java_net_SocketOutputStream_socketImpl);
    int sent = WriteOnce(fd, buffer, offset, length);
    // -1 from WriteOnce can only mean EAGAIN here, as its other failures throw; Java sees that as
    // 0 bytes sent, and the caller must offer the rest again.
    return sent < 0 ? 0 : sent;
}

namespace {
const ooNativeMethodRow kInputRows[] = {
    {"available", "()I", reinterpret_cast<void*>(&java_net_SocketInputStream::available)},
    {"nativeRead", "([BII)I", reinterpret_cast<void*>(&java_net_SocketInputStream::nativeRead)},
    {nullptr, nullptr, nullptr},
};
// Both nativeWrite rows share a Java name and differ only in signature. The casts drop the C++
// types, so each signature must be kept in step with its function by hand.
const ooNativeMethodRow kOutputRows[] = {
    {"nativeWrite", "(I)V", reinterpret_cast<void*>(&java_net_SocketOutputStream::nativeWriteByte)},
    {"nativeWrite", "([BII)V", reinterpret_cast<void*>(&java_net_SocketOutputStream::nativeWrite)},
    {"nativeWriteNonBlocking", "([BII)I", reinterpret_cast<void*>(&java_net_SocketOutputStream::nativeWriteNonBlocking)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_net_SocketInputStream = {"java/net/SocketInputStream", kInputRows, nullptr, nullptr};
ooNativeTable kNatives_java_net_SocketOutputStream = {"java/net/SocketOutputStream", kOutputRows, nullptr, nullptr};
