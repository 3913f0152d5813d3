// The Remoter's view of an HTTP/1.0 request: the head (request line and header lines up
// to the empty line) is read into a bounded buffer, checked as it grows, and its request
// line split into method, target and version. Only the request line matters to the
// server; header lines are bounded but otherwise skipped.
#ifndef OO_REMOTER_REQUEST_H
#define OO_REMOTER_REQUEST_H

#include <cstdint>

// The longest request line: a method, a target of kRemoterMaxTarget bytes, a version,
// the two spaces and the line end.
constexpr uint32_t kRemoterMaxMethod = 10;
constexpr uint32_t kRemoterMaxTarget = 2048;
constexpr uint32_t kRemoterMaxVersion = 10;
constexpr uint32_t kRemoterMaxRequestLine = kRemoterMaxMethod + kRemoterMaxTarget + kRemoterMaxVersion + 4;
// The longest head, request line and header lines together, and the most header lines.
constexpr uint32_t kRemoterMaxHead = 8192;
constexpr uint32_t kRemoterMaxHeaderLines = 100;

enum class ooRequestHead {
    kIncomplete,  // no empty line yet and nothing too long: read on
    kComplete,    // the head ends within the bytes seen
    kTooLarge,    // the request line, the head or the count of lines is over its bound
};

// Looks at the first length bytes of a head as they arrived. A line ends with "\n",
// optionally preceded by "\r"; the head ends with an empty line. On kComplete, *headLength
// is the length of the head including its empty line.
ooRequestHead ooRemoterScanHead(const char* data, uint32_t length, uint32_t* headLength);

struct ooRemoterRequestLine {
    char fMethod[kRemoterMaxMethod + 1];
    char fTarget[kRemoterMaxTarget + 1];
    char fVersion[kRemoterMaxVersion + 1];
};

// Splits the request line at the start of a complete head into its three parts, each
// NUL-terminated. Answers the HTTP status for a request that cannot be served (400 for a
// malformed line, 501 for a method other than GET and HEAD, 505 for a version that is
// not HTTP/1.x), or 0.
int ooRemoterParseRequestLine(const char* head, uint32_t length, ooRemoterRequestLine* line);

#endif  // OO_REMOTER_REQUEST_H
