// The -Xrun agent library: its file, the check for JVM_OnLoad, and its loading through the
// native-library list (which calls JNI_OnLoad and JVM_OnLoad and keeps the library for
// native-method lookup).
#include "Native/JVMPI/ooAgentLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooNativeLibraries.h"
#include "Native/Lang/ooJavaSystemProperties.h"

namespace {

void Fail(const char* name, const char* reason, const char* detail) {
    std::printf("Could not load library: %s.\n", name);
    std::printf("  %s%s\n", reason, detail != nullptr ? detail : "");
    std::fflush(stdout);
}

// The first existing lib<name>.so in the directories of java.library.path; empty entries
// name no directory. Null when none exists.
char* SearchLibraryPath(const char* name) {
    ooObject* value = JavaSystemPropertyLookup("java.library.path");
    const char* text = value != nullptr ? StringUTF8(value) : nullptr;
    if (text == nullptr) return nullptr;
    char* path = strdup(text);
    if (path == nullptr) return nullptr;
    char* found = nullptr;
    char* rest = path;
    while (found == nullptr && rest != nullptr) {
        char* dir = rest;
        char* colon = std::strchr(rest, ':');
        if (colon != nullptr) *colon = 0;
        rest = colon != nullptr ? colon + 1 : nullptr;
        if (dir[0] == 0) continue;
        size_t size = std::strlen(dir) + std::strlen(name) + 8;
        char* candidate = static_cast<char*>(std::malloc(size));
        if (candidate == nullptr) break;
        std::snprintf(candidate, size, "%s/lib%s.so", dir, name);
        if (access(candidate, F_OK) == 0) found = candidate;
        else std::free(candidate);
    }
    std::free(path);
    return found;
}

}  // namespace

bool LoadXrunAgent(const char* name) {
    if (name == nullptr || name[0] == 0) {
        Fail("", "-Xrun names no library", nullptr);
        return false;
    }
    char* file = std::strchr(name, '/') != nullptr ? strdup(name) : SearchLibraryPath(name);
    if (file == nullptr) {
        Fail(name, "no such library in java.library.path", nullptr);
        return false;
    }
    // A library without JVM_OnLoad is no agent: it is refused before any of its code runs.
    // The dynamic loader is given the path itself, which it never searches.
    void* probe = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (probe == nullptr) {
        const char* error = dlerror();
        Fail(name, "", error != nullptr ? error : file);
        std::free(file);
        return false;
    }
    if (dlsym(probe, "JVM_OnLoad") == nullptr) {
        Fail(name, "JVM_OnLoad is missing in ", file);
        dlclose(probe);
        std::free(file);
        return false;
    }
    void* handle = LoadNativeLibrary(nullptr, file);
    dlclose(probe);
    if (handle == nullptr) {
        char reason[1024];
        CopyLastLibraryError(reason, sizeof reason);
        Fail(name, reason, nullptr);
        std::free(file);
        return false;
    }
    std::free(file);
    return true;
}
