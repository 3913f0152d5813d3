#include "Debugger/ooRemoterRequest.h"

#include <cstring>

ooRequestHead ooRemoterScanHead(const char* data, uint32_t length, uint32_t* headLength) {
    uint32_t lineStart = 0;
    uint32_t lines = 0;
    for (uint32_t i = 0; i < length; i++) {
        if (data[i] != '\n') continue;
        uint32_t lineLength = i - lineStart;
        if (lineLength > 0 && data[i - 1] == '\r') lineLength--;
        if (lines == 0 && lineLength + 2 > kRemoterMaxRequestLine) return ooRequestHead::kTooLarge;
        // An empty line ends the head; one in front of the request line is tolerated,
        // as HTTP allows, but counts against the head's bound.
        if (lineLength == 0 && lines > 0) {
            *headLength = i + 1;
            return ooRequestHead::kComplete;
        }
        if (lineLength > 0 && ++lines > kRemoterMaxHeaderLines + 1) return ooRequestHead::kTooLarge;
        lineStart = i + 1;
    }
    // Without its end the line seen so far must still fit, and so must the head.
    if (lines == 0 && length - lineStart + 2 > kRemoterMaxRequestLine) return ooRequestHead::kTooLarge;
    if (length >= kRemoterMaxHead) return ooRequestHead::kTooLarge;
    return ooRequestHead::kIncomplete;
}

namespace {

// The next space-separated field of the line into out (at most capacity bytes); false
// when it is empty or longer.
bool TakeField(const char** cursor, const char* end, char* out, uint32_t capacity) {
    const char* p = *cursor;
    const char* stop = p;
    while (stop < end && *stop != ' ') stop++;
    uint32_t n = static_cast<uint32_t>(stop - p);
    if (n == 0 || n > capacity) return false;
    std::memcpy(out, p, n);
    out[n] = '\0';
    *cursor = stop < end ? stop + 1 : stop;
    return true;
}

bool IsToken(const char* text) {
    for (const char* p = text; *p != '\0'; p++) {
        if (*p < 'A' || *p > 'Z') return false;
    }
    return true;
}

// Bytes a target never holds: controls and DEL (a NUL among them), and bytes beyond
// ASCII, which a client sends percent-encoded.
bool IsTargetText(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; p++) {
        if (*p <= 0x20 || *p >= 0x7F) return false;
    }
    return true;
}

}  // namespace

int ooRemoterParseRequestLine(const char* head, uint32_t length, ooRemoterRequestLine* line) {
    std::memset(line, 0, sizeof *line);
    // Skip the empty lines a client may send in front of the request line.
    const char* p = head;
    const char* limit = head + length;
    while (p < limit && (*p == '\r' || *p == '\n')) p++;
    const char* end = p;
    while (end < limit && *end != '\n') end++;
    if (end > p && end[-1] == '\r') end--;
    if (end == p || end[-1] == ' ') return 400;
    if (!TakeField(&p, end, line->fMethod, kRemoterMaxMethod) ||
        !TakeField(&p, end, line->fTarget, kRemoterMaxTarget) ||
        !TakeField(&p, end, line->fVersion, kRemoterMaxVersion) || p != end) {
        return 400;
    }
    if (!IsToken(line->fMethod) || !IsTargetText(line->fTarget)) return 400;
    if (std::strncmp(line->fVersion, "HTTP/", 5) != 0) return 400;
    if (std::strncmp(line->fVersion + 5, "1.", 2) != 0) return 505;
    if (std::strcmp(line->fMethod, "GET") != 0 && std::strcmp(line->fMethod, "HEAD") != 0) return 501;
    return 0;
}
