// The exceptions of the socket natives: a system error number mapped to the Java
// exception a program sees, and the plain throws the socket natives share.
#ifndef OO_NET_ERRORS_H
#define OO_NET_ERRORS_H

// Returns at once for 0; otherwise throws the exception the error number maps to (see the
// table in the source) and never returns. Negative numbers and numbers the table does not
// name give SocketException "Socket error N".
void ThrowForErrno(int err);

[[noreturn]] void ThrowNetNullPointer();
[[noreturn]] void ThrowNetIOException();
[[noreturn]] void ThrowNetOutOfBounds();
[[noreturn]] void ThrowNetIllegalArgument();
[[noreturn]] void ThrowSocketException(const char* detail);
[[noreturn]] void ThrowSocketTimeout(const char* detail);
[[noreturn]] void ThrowUnknownHost(const char* detail);

// Whether [offset, offset + length) lies inside an array of arrayLength elements,
// computed without overflow.
inline bool NetRegionInside(int arrayLength, int offset, int length) {
    return offset >= 0 && length >= 0 && offset <= arrayLength - length;
}

#endif  // OO_NET_ERRORS_H
