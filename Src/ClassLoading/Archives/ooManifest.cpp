/*
 * Finds attributes in NUL-terminated manifest text and cuts attribute values into arguments or
 * key/value pairs. ManifestAttribute leaves the text alone and returns a joined copy, while the
 * two splitters write terminators into the buffer they are given. They therefore need a writable
 * value, and the pointers they hand out live only as long as that buffer.
 */
#include "ClassLoading/Archives/ooManifest.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"

namespace {

bool AtLineEnd(const char* p) { return *p == '\r' || *p == '\n' || *p == '\0'; }

const char* LineEnd(const char* p) {
    while (!AtLineEnd(p)) p++;
    return p;
}

// Takes CR, LF or CR LF as one line end. At the terminating NUL it does not move, which is what
// stops the loops built on it.
const char* SkipLineEnd(const char* p) {
    if (*p == '\r') p++;
    if (*p == '\n') p++;
    return p;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void ReportManifestTooLarge(const char* archive) {
    std::printf("%s: the manifest is larger than %u bytes and is not read.\n", archive,
                static_cast<unsigned>(kMaxManifestBytes));
    std::fflush(stdout);
}

char* ManifestAttribute(const char* text, const char* name) {
    if (text == nullptr || name == nullptr) return nullptr;
    const size_t nameLength = std::strlen(name);
    const char* p = text;
    while (*p != '\0' && !AtLineEnd(p)) {
        const char* line = p;
        const char* lineEnd = LineEnd(p);
        p = SkipLineEnd(lineEnd);
        // A line no longer than the name has no room for the ':', so the length test also keeps
        // line[nameLength] inside the line.
        if (static_cast<size_t>(lineEnd - line) <= nameLength ||
            strncasecmp(line, name, nameLength) != 0 || line[nameLength] != ':') {
            continue;
        }
        // The value: the rest of the line, then every continuation line without its space.
        const char* value = line + nameLength + 1;
        while (value < lineEnd && *value == ' ') value++;
        size_t size = static_cast<size_t>(lineEnd - value);
        // The first pass only measures; the second copies the same pieces. "Main-Class: com.ex"
        // followed by " ample.Main" gives 6 + 10 characters and a block of 17 bytes.
        for (const char* q = p; *q == ' '; q = SkipLineEnd(LineEnd(q))) {
            size += static_cast<size_t>(LineEnd(q) - q - 1);
        }
        if (size == 0) return nullptr;
        char* result = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(size + 1)));
        if (result == nullptr) return nullptr;
        char* out = result;
        std::memcpy(out, value, static_cast<size_t>(lineEnd - value));
        out += lineEnd - value;
        for (const char* q = p; *q == ' '; q = SkipLineEnd(LineEnd(q))) {
            const char* end = LineEnd(q);
            std::memcpy(out, q + 1, static_cast<size_t>(end - q - 1));
            out += end - q - 1;
        }
        *out = '\0';
        return result;
    }
    return nullptr;
}

int SplitManifestArguments(char* value, char** arguments, int max) {
    int count = 0;
    char* p = value;
    while (true) {
        while (IsBlank(*p)) p++;
        if (*p == '\0') break;
        char* start;
        if (*p == '"') {
            start = ++p;
            while (*p != '\0' && *p != '"') p++;
        } else {
            start = p;
            while (*p != '\0' && !IsBlank(*p)) p++;
        }
        // Read before the terminator overwrites the separator or closing quote; otherwise every
        // argument would look like the last one.
        bool more = *p != '\0';
        *p = '\0';
        // Arguments past max are counted but not stored, so the caller can detect the excess.
        if (count < max) arguments[count] = start;
        ++count;
        if (!more) break;
        p++;
    }
    return count;
}

void ForEachManifestProperty(char* value, void (*visit)(const char*, const char*, void*),
                             void* context) {
    char* p = value;
    while (p != nullptr && *p != '\0') {
        char* comma = std::strchr(p, ',');
        // Cutting at the comma first keeps the search for '=' inside this piece: "a=1,b" yields a
        // with "1", then b with an empty value.
        if (comma != nullptr) *comma = '\0';
        while (*p == ' ' || *p == '\t') p++;
        char* equals = std::strchr(p, '=');
        const char* propertyValue = "";
        if (equals != nullptr) {
            *equals = '\0';
            propertyValue = equals + 1;
        }
        if (*p != '\0') visit(p, propertyValue, context);
        p = comma != nullptr ? comma + 1 : nullptr;
    }
}
