#include "Native/IO/ooConfinedPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Runtime/IO/ooJailPath.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

namespace {

const char kUnresolvable[] = "";

// "/proc/self/fd/N" followed by "/name" when a name is given, in a new block.
char* DescriptorPath(int fd, const char* name) {
    size_t size = 32 + (name != nullptr ? std::strlen(name) + 1 : 0);
    char* text = static_cast<char*>(VarneAlloc(static_cast<uint32_t>(size)));
    if (text == nullptr) return nullptr;
    if (name != nullptr) {
        std::snprintf(text, size, "/proc/self/fd/%d/%s", fd, name);
    } else {
        std::snprintf(text, size, "/proc/self/fd/%d", fd);
    }
    return text;
}

}  // namespace

const char* ConfinePath(const char* javaPath, const char* osPath, bool followLast, ooConfinedPath* confined) {
    const char* jail = gCmdLineArgs.fJailRoot;
    if (javaPath[0] != '/' || jail == nullptr || jail[0] == '\0') return osPath;
    size_t size = std::strlen(javaPath) + 2;
    char* relative = static_cast<char*>(VarneAlloc(static_cast<uint32_t>(size)));
    if (relative == nullptr || !NormaliseBelowRoot(javaPath, relative, size)) {
        VarneFree(relative);
        return kUnresolvable;
    }
    int root = open(jail, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        VarneFree(relative);
        return kUnresolvable;
    }
    const char* name = nullptr;
    if (!followLast && std::strcmp(relative, ".") != 0) {
        char* slash = std::strrchr(relative, '/');
        if (slash != nullptr) {
            *slash = '\0';
            name = slash + 1;
        } else {
            name = relative;
        }
    }
    const char* target = name == nullptr ? relative : (name == relative ? "." : relative);
    int flags = O_PATH | O_CLOEXEC | (name != nullptr ? O_DIRECTORY : 0);
    confined->fFD = OpenBelowRoot(root, target, flags, 0);
    close(root);
    if (confined->fFD >= 0) confined->fText = DescriptorPath(confined->fFD, name);
    VarneFree(relative);
    return confined->fText != nullptr ? confined->fText : kUnresolvable;
}

void ReleaseConfinedPath(ooConfinedPath* confined) {
    if (confined->fFD >= 0) close(confined->fFD);
    VarneFree(confined->fText);
    confined->fFD = -1;
    confined->fText = nullptr;
}
