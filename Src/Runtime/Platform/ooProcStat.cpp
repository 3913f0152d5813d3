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

// Reads at most size - 1 bytes of the file into text and terminates them; false when the
// file cannot be opened or is empty.
bool ReadText(const char* path, char* text, size_t size) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t n = read(fd, text, size - 1);
    close(fd);
    if (n <= 0) return false;
    text[n] = '\0';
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

bool ParseStatLine(const char* text, ooStatLine* line) {
    const char* open = std::strchr(text, '(');
    const char* close = std::strrchr(text, ')');
    if (open == nullptr || close == nullptr || close < open) return false;
    line->fPID = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    size_t length = static_cast<size_t>(close - open - 1);
    if (length > sizeof line->fName - 1) length = sizeof line->fName - 1;
    std::memcpy(line->fName, open + 1, length);
    line->fName[length] = '\0';
    int fields = 2;
    for (const char* p = close + 1; *p != '\0' && *p != '\n';) {
        while (*p == ' ') ++p;
        if (*p == '\0' || *p == '\n') break;
        ++fields;
        while (*p != ' ' && *p != '\0' && *p != '\n') ++p;
    }
    line->fFieldCount = fields;
    return ParseStatTicks(text, &line->fUserTicks, &line->fSystemTicks);
}

bool ParseCpuTotals(const char* text, uint64_t* user, uint64_t* system, uint64_t* idle) {
    const char* p = std::strstr(text, "cpu ");
    if (p == nullptr || (p != text && p[-1] != '\n')) return false;
    p += 4;
    uint64_t v[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // user nice system idle iowait irq softirq steal
    for (int i = 0; i < 7; ++i) {
        while (*p == ' ') ++p;
        if (!ReadNumber(&p, &v[i])) return false;
    }
    *user = v[0] + v[1];
    *system = v[2] + v[4] + v[5] + v[6];
    *idle = v[3];
    return true;
}

bool ReadStatTicks(const char* path, uint64_t* userTicks, uint64_t* systemTicks) {
    char text[1024];
    return ReadText(path, text, sizeof text) && ParseStatTicks(text, userTicks, systemTicks);
}

bool ReadStatLine(const char* path, ooStatLine* line) {
    char text[1024];
    return ReadText(path, text, sizeof text) && ParseStatLine(text, line);
}

bool ReadCpuTotals(uint64_t* user, uint64_t* system, uint64_t* idle) {
    char text[4096];
    return ReadText("/proc/stat", text, sizeof text) && ParseCpuTotals(text, user, system, idle);
}

int64_t TicksToNanos(uint64_t ticks) {
    long rate = sysconf(_SC_CLK_TCK);
    if (rate <= 0) rate = 100;
    return int64_t(ticks * 1000000000ull / uint64_t(rate));
}
