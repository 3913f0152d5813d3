#include "ClassLoading/Archives/ooManifestMainClass.h"

#include <strings.h>

#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"

namespace {

bool AtLineEnd(const char* p) { return *p == '\r' || *p == '\n' || *p == '\0'; }

const char* SkipLineEnd(const char* p) {
    if (*p == '\r') p++;
    if (*p == '\n') p++;
    return p;
}

}  // namespace

char* ManifestMainClass(const char* text) {
    static const char kName[] = "Main-Class:";
    const size_t nameLength = sizeof kName - 1;
    const char* p = text;
    // The main section ends at the first empty line.
    while (*p != '\0' && !AtLineEnd(p)) {
        const char* line = p;
        while (!AtLineEnd(p)) p++;
        const char* lineEnd = p;
        p = SkipLineEnd(p);
        if (static_cast<size_t>(lineEnd - line) < nameLength ||
            strncasecmp(line, kName, nameLength) != 0) {
            continue;
        }
        // The value: the rest of the line and every continuation line (leading space).
        const char* value = line + nameLength;
        while (value < lineEnd && *value == ' ') value++;
        size_t size = static_cast<size_t>(lineEnd - value);
        for (const char* q = p; *q == ' ';) {
            const char* end = q;
            while (!AtLineEnd(end)) end++;
            size += static_cast<size_t>(end - q - 1);
            q = SkipLineEnd(end);
        }
        char* result = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(size + 1)));
        if (result == nullptr) return nullptr;
        char* out = result;
        std::memcpy(out, value, static_cast<size_t>(lineEnd - value));
        out += lineEnd - value;
        for (const char* q = p; *q == ' ';) {
            const char* end = q;
            while (!AtLineEnd(end)) end++;
            std::memcpy(out, q + 1, static_cast<size_t>(end - q - 1));
            out += end - q - 1;
            q = SkipLineEnd(end);
        }
        *out = '\0';
        return result;
    }
    return nullptr;
}
