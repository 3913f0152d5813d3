// Answers one request of the Remoter on its connection, from the reading of the head to
// the last byte of the reply; the caller closes the connection afterwards.
#ifndef OO_REMOTER_SERVE_H
#define OO_REMOTER_SERVE_H

#include <cstdint>

// A request head that has not arrived whole by then is answered 408 and dropped, so that
// a slow client holds its handler for a bounded time only.
constexpr int64_t kRemoterRequestTimeoutNanos = 10000000000LL;

// Once, before the first connection is served.
void ooRemoterServeInit();
void ooRemoterServeConnection(int fd);

#endif  // OO_REMOTER_SERVE_H
