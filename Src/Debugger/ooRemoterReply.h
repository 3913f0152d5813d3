// Replies of the Remoter: a status line and the headers, then the body. A reply carries
// nothing of the request's own text: its headers are the server's, and an error's body
// names only the status.
#ifndef OO_REMOTER_REPLY_H
#define OO_REMOTER_REPLY_H

#include <cstdint>

// The reason phrase of a status the server sends.
const char* ooRemoterReason(int status);

// "HTTP/1.0 <status> <reason>" with the content type and, unless length is negative, the
// content length; false when the client is gone.
bool ooRemoterSendHeader(int fd, int status, const char* type, int64_t length);
// The header and the body (not the body for a HEAD request).
bool ooRemoterSendReply(int fd, int status, const char* type, const void* body, uint32_t length, bool headOnly);
// A small HTML page that names the status.
bool ooRemoterSendError(int fd, int status, bool headOnly);

#endif  // OO_REMOTER_REPLY_H
