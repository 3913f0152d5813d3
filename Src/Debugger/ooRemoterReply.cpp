/*
 * Formats a status line and headers into a stack buffer and sends them, with the body following in
 * a second send. The error page takes the same path as every other reply, so a HEAD request gets
 * the headers of the full page without its body.
 */
#include "Debugger/ooRemoterReply.h"

#include <cstdio>

#include "Debugger/ooRemoterSocket.h"

const char* ooRemoterReason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 505: return "HTTP Version Not Supported";
        default: return "Error";
    }
}

bool ooRemoterSendHeader(int fd, int status, const char* type, int64_t length) {
    char header[256];
    int n;
    // A length of 0 is still stated; without the header the client reads until the connection
    // closes.
    if (length >= 0) {
        n = std::snprintf(header, sizeof header, "HTTP/1.0 %d %s\r\nContent-Type: %s\r\nContent-Length: %lld\r\n\r\n",
                          status, ooRemoterReason(status), type, static_cast<long long>(length));
    } else {
        n = std::snprintf(header, sizeof header, "HTTP/1.0 %d %s\r\nContent-Type: %s\r\n\r\n", status,
                          ooRemoterReason(status), type);
    }
    // snprintf answers the length the whole text would have had, so 256 or more means the header
    // was cut, and nothing is sent.
    if (n <= 0 || n >= static_cast<int>(sizeof header)) return false;
    return ooRemoterSocket::SendAll(fd, header, static_cast<uint32_t>(n));
}

bool ooRemoterSendReply(int fd, int status, const char* type, const void* body, uint32_t length, bool headOnly) {
    if (!ooRemoterSendHeader(fd, status, type, length)) return false;
    return headOnly || length == 0 || ooRemoterSocket::SendAll(fd, body, length);
}

bool ooRemoterSendError(int fd, int status, bool headOnly) {
    char body[96];
    int n = std::snprintf(body, sizeof body, "<html><body><h2>Error: %d</h2></body></html>", status);
    return ooRemoterSendReply(fd, status, "text/html", body, static_cast<uint32_t>(n), headOnly);
}
