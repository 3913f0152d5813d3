// Board plug-ins: shared objects named "*.bsp" in the installation's Libraries directory.
// Each exports "VarneBSPmain", which may adjust the command line and returns a
// board-support record; the first record with the right version word is installed.
#include "Native/Plugins/ooBSPPlugins.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/Platform/ooBoardSupport.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooVersion.h"

namespace {

typedef BSP* (*BSPMainFunction)(const char* buildId, int* argc, char*** argv);

bool HasPluginName(const char* name) {
    size_t length = std::strlen(name);
    return length > 4 && std::strcmp(name + length - 4, ".bsp") == 0;
}

// "<dir>/<name>" in a new malloc'd buffer, or null when memory is short.
char* JoinPath(const char* dir, const char* name) {
    size_t size = std::strlen(dir) + 1 + std::strlen(name) + 1;
    char* path = static_cast<char*>(std::malloc(size));
    if (path != nullptr) std::snprintf(path, size, "%s/%s", dir, name);
    return path;
}

// A plug-in runs with the VM's rights before anything else: its file and its directory
// must belong to root or to the user running the VM, and others may not write to them
// (else anyone who can write there could place code in the VM).
bool Trusted(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0) return false;
    bool owner = info.st_uid == 0 || info.st_uid == geteuid();
    return owner && (info.st_mode & S_IWOTH) == 0;
}

// Opens one plug-in; true when it installed its record (the library then stays loaded).
bool TryPlugin(const char* path, int* argc, char*** argv) {
    if (!Trusted(path)) {
        std::printf("Refusing BSP file %s : it must belong to root or the user and not be writable by others\n", path);
        return false;
    }
    void* library = dlopen(path, RTLD_LAZY);
    if (library == nullptr) {
        const char* error = dlerror();
        std::printf("Error opening BSP file %s : %s\n", path, error ? error : "");
        return false;
    }
    void* entry = dlsym(library, "VarneBSPmain");
    if (entry != nullptr) {
        BSPMainFunction bspMain;
        std::memcpy(&bspMain, &entry, sizeof bspMain);
        BSP* record = bspMain(kVarneBuildId, argc, argv);
        if (record != nullptr && record->version == VARNE_BSP_VERSION) {
            VarneSetBSP(record);
            return true;
        }
    }
    dlclose(library);
    return false;
}

}  // namespace

void LoadBSPPlugins(int* argc, char*** argv) {
    // The option record is not filled yet, so the installation comes from the environment.
    const char* home = std::getenv("VARNEHOME");
    if (home == nullptr) return;
    char* dirPath = JoinPath(home, "Libraries");
    if (dirPath == nullptr) return;
    bool trusted = Trusted(dirPath);
    if (!trusted && access(dirPath, F_OK) == 0) {
        std::printf("Refusing BSP directory %s : it must belong to root or the user and not be writable by others\n", dirPath);
    }
    DIR* dir = trusted ? opendir(dirPath) : nullptr;
    if (dir != nullptr) {
        // readdir64: the 32-bit call fails with EOVERFLOW on a directory whose entry
        // offsets are 64-bit hashes, as a 64-bit kernel reports them to an emulated program.
        while (struct dirent64* entry = readdir64(dir)) {
            if (!HasPluginName(entry->d_name)) continue;
            char* path = JoinPath(dirPath, entry->d_name);
            if (path == nullptr) break;
            bool installed = TryPlugin(path, argc, argv);
            std::free(path);
            if (installed) break;
        }
        closedir(dir);
    }
    std::free(dirPath);
}
