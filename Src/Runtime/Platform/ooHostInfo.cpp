/*
 * Answers the host queries from the environment, uname and the C library's time zone data. Some
 * results go into the caller's buffer; the others are pointers into static, environment or library
 * storage, which the caller must not free.
 */
#include "Runtime/Platform/ooHostInfo.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "varne.h"

namespace {

const char kDefaultUserName[] = "pellwyn";
const int kToolchainKernelVersion = 132122;  // 2.4.26

// One utsname record per query, each in its own static buffer.
struct utsname sNameRecord;
struct utsname sMachineRecord;

// "a.b.c..." as a * 65536 + b * 256 + c; missing numbers count as 0.
int CombinedKernelVersion(const char* release) {
    // "2.6.9-42" gives 2 * 65536 + 6 * 256 + 9 = 132617: strtol stops at the "-", which is no dot,
    // so the loop ends there.
    int parts[3] = {0, 0, 0};
    const char* p = release;
    for (int i = 0; i < 3; i++) {
        parts[i] = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
        if (*p != '.') break;
        ++p;
    }
    return parts[0] * 65536 + parts[1] * 256 + parts[2];
}

}  // namespace

void GetUserName(char* buffer) {
    const char* name = std::getenv("LOGNAME");
    if (name == nullptr) name = kDefaultUserName;
    std::strncpy(buffer, name, kUserNameBufferSize - 1);
    buffer[kUserNameBufferSize - 1] = '\0';
}

const char* GetOSName() {
    uname(&sNameRecord);
    return sNameRecord.sysname;
}

void GetOSVersion(char* buffer) {
    struct utsname record;
    uname(&record);
    std::snprintf(buffer, kOSVersionBufferSize, "%s", record.release);
    // Only the variable's presence counts, so even an empty value turns the check on.
    if (std::getenv("VARNE_VERIFY_TOOLCHAIN") == nullptr) return;
    int version = CombinedKernelVersion(record.release);
    if (version != kToolchainKernelVersion) {
        std::printf("Orvo Configuration Error: toolchain kernel version %d does not match platform "
                    "kernel version %d\n",
                    kToolchainKernelVersion, version);
        std::fflush(stdout);
        VarneExitRuntime(1, false);
    }
}

const char* GetOSArch() {
    uname(&sMachineRecord);
    return sMachineRecord.machine;
}

const char* GetTimeZoneName() {
    const char* tz = std::getenv("TZ");
    if (tz != nullptr) return tz;
    // localtime_r need not load the zone names itself, so tzset has to fill tzname before it is
    // read below.
    tzset();
    time_t now = std::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    const char* name = tzname[local.tm_isdst > 0 ? 1 : 0];
    return name != nullptr && name[0] != '\0' ? name : "GMT";
}
