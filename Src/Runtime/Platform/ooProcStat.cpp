#include "Runtime/Platform/ooProcStat.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// The unsigned decimal at p, advancing p past it; false when p holds no digit.
bool ReadNumber(const char** p, uint64_t* value) {
    const char* s = *p;
    if (*s < '0' || *s > '9') return false;
    uint64_t v = 0;
    while (*s >= '0' && *s <= '9') v = v * 10 + uint64_t(*s++ - '0');
    *value = v;
    *p = s;
    return true;
}

}  // namespace

// After the ')' that closes the command name come, space-separated, field 3 (state)
// onwards; user time is field 14 and system time field 15.
bool ParseStatTicks(const char* text, uint64_t* userTicks, uint64_t* systemTicks) {
    const char* p = std::strrchr(text, ')');
    if (p == nullptr) return false;
    ++p;
    for (int field = 3; field <= 13; ++field) {
        while (*p == ' ') ++p;
        if (*p == '\0') return false;
        while (*p != ' ' && *p != '\0') ++p;
    }
    while (*p == ' ') ++p;
    if (!ReadNumber(&p, userTicks)) return false;
    while (*p == ' ') ++p;
    return ReadNumber(&p, systemTicks);
}

bool ReadStatTicks(const char* path, uint64_t* userTicks, uint64_t* systemTicks) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[1024];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return false;
    text[n] = '\0';
    return ParseStatTicks(text, userTicks, systemTicks);
}

int64_t TicksToNanos(uint64_t ticks) {
    long rate = sysconf(_SC_CLK_TCK);
    if (rate <= 0) rate = 100;
    return int64_t(ticks * 1000000000ull / uint64_t(rate));
}
