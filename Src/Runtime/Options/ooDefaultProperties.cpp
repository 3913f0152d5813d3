// The system properties every start defines before the command line's -D options.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/Platform/ooHostInfo.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooOptionStorage.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "Runtime/Options/ooVersion.h"

namespace {

constexpr size_t kOSVersionSize = 65;

// Every argument from the program name on, each followed by one blank.
void DefineCommandLine(ooCmdLineArgs* options) {
    size_t size = 1;
    for (int i = 0; i < options->fArgc; i++) {
        if (options->fArgv[i] != nullptr) size += std::strlen(options->fArgv[i]) + 1;
    }
    char* line = static_cast<char*>(ooCmdLineArgs_Alloc(ooOptionHeap::kNative, size));
    if (line == nullptr) return;
    char* end = line;
    for (int i = 0; i < options->fArgc; i++) {
        if (options->fArgv[i] == nullptr) continue;
        end = stpcpy(end, options->fArgv[i]);
        *end++ = ' ';
    }
    *end = '\0';
    SetProperty("orvo.cmdline", line);
    ooCmdLineArgs_Free(ooOptionHeap::kNative, line);
}

// The login name is taken whole: a property value is never cut.
void DefineHostProperties() {
    const char* userName = std::getenv("LOGNAME");
    SetProperty("user.name", userName ? userName : "pellwyn");
    SetProperty("os.name", GetOSName());
    char release[kOSVersionSize];
    GetOSVersion(release);
    SetProperty("os.version", release);
    SetProperty("os.arch", GetOSArch());
}

void DefineFixedProperties() {
    SetProperty("user.language", "en");
    SetProperty("user.region", "US");
    SetProperty("user.country", "US");
    SetProperty("system.scope", "orvo.security.SystemIdentityStore");
    SetProperty("java.protocol.handler.pkgs", "orvo.net");
    char separator[2] = {gFileSeparator, '\0'};
    SetProperty("file.separator", separator);
    SetProperty("path.separator", ":");
    SetProperty("line.separator", "\n");
}

// The current directory at any length (the C library sizes the buffer), or null when
// it cannot be had (a removed directory, for instance).
char* CurrentDirectory() { return getcwd(nullptr, 0); }

void DefineDirectories() {
    const char* tmp = std::getenv("TMPDIR");
    SetProperty("java.io.tmpdir", tmp ? tmp : "/tmp");
    char* cwd = CurrentDirectory();
    SetProperty("user.dir", cwd ? cwd : ".");
    SetProperty("user.home", cwd ? cwd : ".");
    std::free(cwd);
}

void DefineHeapSize() {
    uint32_t maximum;
    if (!ObjectHeapMaxSize(&maximum)) return;
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(maximum));
    SetProperty("orvo.maxheap", text);
}

// <installation directory>/bin, or <current directory>/bin when none is known.
void DefineBootLibraryPath(ooCmdLineArgs* options) {
    char* cwd = nullptr;
    const char* base = getJavaHome(options);
    if (base == nullptr) {
        cwd = CurrentDirectory();
        base = cwd ? cwd : ".";
    }
    size_t length = std::strlen(base);
    bool hasSeparator = length > 0 && base[length - 1] == gFileSeparator;
    size_t size = length + 5;
    char* path = static_cast<char*>(ooCmdLineArgs_Alloc(ooOptionHeap::kNative, size));
    if (path != nullptr) {
        char* end = stpcpy(path, base);
        if (!hasSeparator) *end++ = gFileSeparator;
        std::strcpy(end, "bin");
        SetProperty("orvo.boot.library.path", path);
    }
    ooCmdLineArgs_Free(ooOptionHeap::kNative, path);
    std::free(cwd);
}

// The maker's name, as java.vendor gives it.
constexpr const char kVendor[] = "Pellwyn, LLC";

// Where System.loadLibrary looks: the directories of LD_LIBRARY_PATH, then the system's
// own library directories. The current directory is never added: a library found there
// would run whatever file a working directory happens to hold.
void DefineLibraryPath() {
    const char* system = "/usr/lib/i386-linux-gnu:/lib:/usr/lib";
    const char* env = std::getenv("LD_LIBRARY_PATH");
    size_t size = (env != nullptr ? std::strlen(env) : 0) + std::strlen(system) + 2;
    char* path = static_cast<char*>(std::malloc(size));
    if (path == nullptr) return;
    path[0] = 0;
    if (env != nullptr) {
        const char* p = env;
        while (*p != 0) {
            const char* end = std::strchr(p, ':');
            size_t length = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
            bool skip = length == 0 || (length == 1 && p[0] == '.');
            if (!skip) {
                std::strncat(path, p, length);
                std::strcat(path, ":");
            }
            p += length;
            if (*p == ':') ++p;
        }
    }
    std::strcat(path, system);
    SetProperty("java.library.path", path);
    std::free(path);
}

// The platform level the class library implements, as the Java API documents these keys;
// the specifications' vendor is given as this system's maker.
void DefinePlatformProperties() {
    SetProperty("java.version", "1.6.0");
    SetProperty("java.specification.version", "1.6");
    SetProperty("java.specification.name", "Java Platform API Specification");
    SetProperty("java.specification.vendor", kVendor);
    SetProperty("java.vm.specification.version", "1.0");
    SetProperty("java.vm.specification.name", "Java Virtual Machine Specification");
    SetProperty("java.vm.specification.vendor", kVendor);
}

}  // namespace

void DefineDefaultProperties(ooCmdLineArgs* options) {
    DefineCommandLine(options);
    SetProperty("java.vm.name", "Varne Orvo");
    SetProperty("java.vendor", kVendor);
    SetProperty("java.vm.vendor", kVendor);
    SetProperty("java.vm.version", kVarneVersion);
    SetProperty("java.vm.info", kVarneBuildOptions);
    SetProperty("java.vendor.url", kVarneVendorURL);
    SetProperty("java.class.version", "50.0");
    SetProperty("jvm.version", kVarneVersion);
    SetProperty("orvo.build", kVarneBuildId);
    DefineHostProperties();
    DefineFixedProperties();
    DefineDirectories();
    SetProperty("user.timezone", GetTimeZoneName());
    SetProperty("file.encoding", "UTF-8");
    SetProperty("java.compiler", "ORVO");
    SetProperty("orvo.jvmpi.version", "1.2");
    SetProperty("orvo.jdwp.version", "1.4.0.0");
    SetProperty("orvo.platform.endian", "little");
    DefineHeapSize();
    DefineLibraryPath();
    DefineBootLibraryPath(options);
    DefinePlatformProperties();
}
