/*
 * Turns a failed socket call into the Java exception a program catches. An error number is looked
 * up in a constant table whose rows pair it with an exception kind and a message, and a switch
 * then builds the exception of that kind. A number without a row becomes a SocketException that
 * carries the number in its text. The remaining functions skip the lookup and throw one fixed
 * exception type each.
 */
#include "Native/Net/ooNetErrors.h"

#include <cerrno>
#include <cstdio>

#include "Execution/Errors/ooVMExceptions.h"

namespace {

// Lets the rows stay plain constant data: a row names a kind, and ThrowKind alone turns kinds into
// objects. A new kind needs a case there too.
enum class ooNetExceptionKind { kTimeout, kProtocol, kSocket, kBind, kConnect, kNoRoute };

// One table row. The search stops at the first match, so a second row with the same number would
// have no effect.
struct ooErrnoRow {
    int fErrno;
    ooNetExceptionKind fKind;
    const char* fMessage;
};

// An interrupted or timed-out call is reported as a timeout: the wake-up signal of a
// close and SO_RCVTIMEO both end a blocked call that way.
const ooErrnoRow kRows[] = {
    {EINTR, ooNetExceptionKind::kTimeout, "socket timeout"},
    {EAGAIN, ooNetExceptionKind::kTimeout, "socket timeout"},
    {ETIMEDOUT, ooNetExceptionKind::kTimeout, "socket timeout"},
    {EMSGSIZE, ooNetExceptionKind::kProtocol, "Maximum message size exceeded"},
    {EOPNOTSUPP, ooNetExceptionKind::kProtocol, "Operation not supported by this socket"},
    {EAFNOSUPPORT, ooNetExceptionKind::kSocket, "Addresses in the specified family cannot be used with this socket"},
    {EADDRINUSE, ooNetExceptionKind::kBind, "Port is already bound"},
    {EADDRNOTAVAIL, ooNetExceptionKind::kSocket, "Address not valid"},
    {ENETDOWN, ooNetExceptionKind::kSocket, "Network is down"},
    {ENETRESET, ooNetExceptionKind::kSocket, "Network connection reset"},
    {ECONNABORTED, ooNetExceptionKind::kSocket, "Connection aborted"},
    {ECONNRESET, ooNetExceptionKind::kSocket, "Connection reset"},
    {EISCONN, ooNetExceptionKind::kSocket, "Socket is already connected"},
    {ENOTCONN, ooNetExceptionKind::kConnect, "No connection"},
    {ESHUTDOWN, ooNetExceptionKind::kSocket, "Connection shutdown"},
    {ECONNREFUSED, ooNetExceptionKind::kConnect, "Connection refused"},
    {EHOSTUNREACH, ooNetExceptionKind::kNoRoute, "Host unreachable"},
};

// The cases have no break because ThrowVMException does not come back; if it did, control would
// run on into the next case.
[[noreturn]] void ThrowKind(ooNetExceptionKind kind, const char* message) {
    switch (kind) {
        case ooNetExceptionKind::kTimeout:
            ThrowVMException(NewSocketTimeoutException(message), "java/net/SocketTimeoutException");
        case ooNetExceptionKind::kProtocol:
            ThrowVMException(NewProtocolException(message), "java/net/ProtocolException");
        case ooNetExceptionKind::kSocket:
            ThrowVMException(NewSocketException(message), "java/net/SocketException");
        case ooNetExceptionKind::kBind:
            ThrowVMException(NewBindException(message), "java/net/BindException");
        case ooNetExceptionKind::kConnect:
            ThrowVMException(NewConnectException(message), "java/net/ConnectException");
        case ooNetExceptionKind::kNoRoute:
            ThrowVMException(NewNoRouteToHostException(message), "java/net/NoRouteToHostException");
    }
    // Reached only by a kind that has no case, which is undefined behaviour.
    __builtin_unreachable();
}

}  // namespace

void ThrowForErrno(int err) {
    // Lets callers pass "result == 0 ? 0 : errno" without a test of their own.
    if (err == 0) return;
    for (const ooErrnoRow& row : kRows) {
        if (row.fErrno == err) ThrowKind(row.fKind, row.fMessage);
    }
    // Large enough for any int: 13 characters of text, at most 11 for -2147483648 and the
    // terminator make 25.
    char text[32];
    std::snprintf(text, sizeof text, "Socket error %d", err);
    ThrowSocketException(text);
}

void ThrowNetNullPointer() { ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException"); }

void ThrowNetIOException() { ThrowVMException(NewIOException(), "java/io/IOException"); }

void ThrowNetOutOfBounds() {
    ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
}

void ThrowNetIllegalArgument() {
    ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
}

void ThrowSocketException(const char* detail) {
    ThrowVMException(NewSocketException(detail), "java/net/SocketException");
}

// The detail may be null, as in nativeConnectNonBlocking.
void ThrowSocketTimeout(const char* detail) {
    ThrowVMException(NewSocketTimeoutException(detail), "java/net/SocketTimeoutException");
}

void ThrowUnknownHost(const char* detail) {
    ThrowVMException(NewUnknownHostException(detail), "java/net/UnknownHostException");
}
