/*
 * Decides once per process which IP stack and address form the network code uses. The first call
 * to either getter loads both flags from the system properties, and later calls return the cached
 * values. The start-up probe can overrule them, and because it also marks the flags as loaded, a
 * later getter does not read the properties again.
 */
#include "Native/Net/ooIPPreference.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <strings.h>

#include "Native/Net/ooSocketCall.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "varne.h"

namespace {
// Written without a lock: every writer stores the same values.
bool sPreferIPv4Stack = false;
bool sPreferIPv6Addresses = false;
bool sLoaded = false;

// An unset property counts as false; "TRUE" is accepted, "1" is not.
bool PropertyIsTrue(const char* key) {
    const char* value = GetProperty(key);
    return value != nullptr && strcasecmp(value, "true") == 0;
}

void LoadIPPreferences() {
    if (sLoaded) return;
    sPreferIPv6Addresses = PropertyIsTrue("java.net.preferIPv6Addresses");
    sPreferIPv4Stack = PropertyIsTrue("java.net.preferIPv4Stack");
    sLoaded = true;
}
}  // namespace

bool PreferIPv4Stack() {
    LoadIPPreferences();
    return sPreferIPv4Stack;
}

bool PreferIPv6Addresses() {
    LoadIPPreferences();
    return sPreferIPv6Addresses;
}

void ProbeIPv6Support() {
    int fd = WithoutMustComplete([]() { return socket(AF_INET6, SOCK_DGRAM, 0); });
    if (fd >= 0) {
        close(fd);
        return;
    }
    // Other failures, such as running out of descriptors, say nothing about IPv6, so the
    // properties still decide.
    if (errno != EAFNOSUPPORT) return;
    sPreferIPv4Stack = true;
    sPreferIPv6Addresses = false;
    sLoaded = true;
    if (gCmdLineArgs.fVerbose) std::printf("IPv6 Addresses are not supported; falling back to IPv4 stack\n");
}

namespace {
// The extended board-support record an embedder handed over; nothing reads it yet.
const void* sExtendedBSP = nullptr;
}  // namespace

extern "C" int VarneSetIPv6(void) { return 0; }

extern "C" int VarneSetExtendedBSP(const void* record) {
    if (record != nullptr && *static_cast<const uint32_t*>(record) == 12) {
        // Keeps the pointer, not a copy, so the record must stay valid afterwards.
        sExtendedBSP = record;
        return 1;
    }
    std::puts("Error: BSP_Extended structure does not match VM's Version!");
    return 0;
}
