#include "Debugger/ooRemoterPath.h"

#include <cstring>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct MimeRow {
    const char* fExtension;
    const char* fType;
};

const MimeRow kMimeTypes[] = {
    {".txt", "text/plain"}, {".html", "text/html"}, {".htm", "text/html"},
    {".gif", "image/gif"},  {".jpg", "image/jpeg"}, {".png", "image/png"},
    {".zip", "application/zip"}, {".css", "text/css"}, {".xml", "text/xml"},
};

// Appends one decoded segment to the name, with the '/' in front of it when it is not the
// first; false when it does not fit.
bool AppendSegment(char* name, uint32_t* used, uint32_t capacity, const char* segment, uint32_t n) {
    uint32_t need = n + (*used > 0 ? 1 : 0);
    if (*used + need + 1 > capacity) return false;
    if (*used > 0) name[(*used)++] = '/';
    std::memcpy(name + *used, segment, n);
    *used += n;
    name[*used] = '\0';
    return true;
}

}  // namespace

ooRemoterPathStatus ooRemoterNormalisePath(const char* target, char* name, uint32_t capacity) {
    if (capacity == 0) return ooRemoterPathStatus::kRefused;
    name[0] = '\0';
    // Only the origin form "/path[?query]" names something here; the absolute form
    // ("http://host/path") and "*" do not.
    if (target[0] != '/') return ooRemoterPathStatus::kMalformed;
    uint32_t end = 0;
    while (target[end] != '\0' && target[end] != '?' && target[end] != '#') end++;
    uint32_t used = 0;
    char segment[2048];
    uint32_t n = 0;
    for (uint32_t i = 0; i <= end; i++) {
        char c;
        if (i == end || target[i] == '/') {
            // A segment is complete: empty and "." segments fall away, ".." is refused.
            if (n == 2 && segment[0] == '.' && segment[1] == '.') return ooRemoterPathStatus::kRefused;
            if (n > 0 && !(n == 1 && segment[0] == '.')) {
                if (!AppendSegment(name, &used, capacity, segment, n)) return ooRemoterPathStatus::kRefused;
            }
            n = 0;
            continue;
        }
        c = target[i];
        if (c == '%') {
            int high = i + 2 < end ? HexValue(target[i + 1]) : -1;
            int low = high >= 0 ? HexValue(target[i + 2]) : -1;
            if (low < 0) return ooRemoterPathStatus::kMalformed;
            c = static_cast<char>(high * 16 + low);
            i += 2;
            // An encoded '/' would join segments the checks above saw apart.
            if (c == '/') return ooRemoterPathStatus::kRefused;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\') return ooRemoterPathStatus::kRefused;
        if (n + 1 > sizeof segment) return ooRemoterPathStatus::kRefused;
        segment[n++] = c;
    }
    return ooRemoterPathStatus::kName;
}

const char* ooRemoterContentType(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (dot != nullptr) {
        for (const MimeRow& row : kMimeTypes) {
            if (std::strcmp(dot, row.fExtension) == 0) return row.fType;
        }
    }
    return kMimeTypes[0].fType;
}
