/*
 * Turns Java paths into system paths or descriptors that stay below the jail root. ConfinePath
 * normalises the path, opens the object or its parent directory below the root, and names it
 * through /proc/self/fd. That text works only while the descriptor is open, so ReleaseConfinedPath
 * comes after the system call. OpenConfinedPath returns a descriptor directly, and ResolveInRoot
 * reads back where a path led.
 */
#include "Native/IO/ooConfinedPath.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/IO/ooJailPath.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

namespace {

const char kUnresolvable[] = "";

// "/proc/self/fd/N" followed by "/name" when a name is given, in a new block.
char* DescriptorPath(int fd, const char* name) {
    // The prefix takes 14 characters, a descriptor at most 10 digits and the terminator 1, so 32
    // is enough; a name adds its own length and a slash.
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

// Opens the normalised relative path below the jail root with the flags; -1 with errno.
int OpenBelowJailRoot(const char* relative, int flags) {
    int root = open(gCmdLineArgs.fJailRoot, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return -1;
    int fd = OpenBelowRoot(root, relative, flags, 0);
    // close may overwrite errno, and callers report the error of the open.
    int savedErrno = errno;
    close(root);
    errno = savedErrno;
    return fd;
}

}  // namespace

// confined must be fresh or released, because its descriptor is overwritten. Release it even when
// the result is "", since the open may have succeeded before the text could not be allocated.
const char* ConfinePath(const char* javaPath, const char* osPath, bool followLast, ooConfinedPath* confined) {
    if (!IsConfinedPath(javaPath)) return osPath;
    size_t size = std::strlen(javaPath) + 2;
    char* relative = static_cast<char*>(VarneAlloc(static_cast<uint32_t>(size)));
    if (relative == nullptr || !NormaliseBelowRoot(javaPath, relative, size)) {
        VarneFree(relative);
        return kUnresolvable;
    }
    const char* name = nullptr;
    // Splits off the last name: "a/b/c" opens "a/b" and keeps "c", while "c" alone opens "." and
    // keeps "c". The root itself has no last name and is opened as it is.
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
    confined->fFD = OpenBelowJailRoot(target, flags);
    if (confined->fFD >= 0) confined->fText = DescriptorPath(confined->fFD, name);
    // name points into this block, so it is freed only after the text is built.
    VarneFree(relative);
    return confined->fText != nullptr ? confined->fText : kUnresolvable;
}

void ReleaseConfinedPath(ooConfinedPath* confined) {
    if (confined->fFD >= 0) close(confined->fFD);
    VarneFree(confined->fText);
    confined->fFD = -1;
    confined->fText = nullptr;
}

bool IsConfinedPath(const char* javaPath) {
    const char* jail = gCmdLineArgs.fJailRoot;
    return javaPath[0] == '/' && jail != nullptr && jail[0] != '\0';
}

int OpenConfinedPath(const char* javaPath, int flags) {
    size_t size = std::strlen(javaPath) + 2;
    char* relative = static_cast<char*>(VarneAlloc(static_cast<uint32_t>(size)));
    if (relative == nullptr) {
        errno = ENOMEM;
        return -1;
    }
    int fd = -1;
    if (NormaliseBelowRoot(javaPath, relative, size)) {
        fd = OpenBelowJailRoot(relative, flags);
    } else {
        errno = ENAMETOOLONG;
    }
    int savedErrno = errno;
    VarneFree(relative);
    errno = savedErrno;
    return fd;
}

// The descriptor's object is found where the system says it is, and the root's own real
// path is taken off the front.
bool ResolveInRoot(const char* javaPath, char* out, size_t size) {
    if (!IsConfinedPath(javaPath)) return false;
    ooConfinedPath confined;
    ConfinePath(javaPath, "", true, &confined);
    bool ok = false;
    char rootReal[PATH_MAX];
    char found[PATH_MAX];
    if (confined.fText != nullptr && realpath(gCmdLineArgs.fJailRoot, rootReal) != nullptr) {
        // readlink adds no terminator, so one byte is kept back for it.
        ssize_t n = readlink(confined.fText, found, sizeof found - 1);
        if (n > 0) {
            found[n] = '\0';
            size_t rootLength = std::strlen(rootReal);
            // With "/" as root, a length of 1 would make the test below look at the "e" of "/etc"
            // and refuse it.
            if (std::strcmp(rootReal, "/") == 0) rootLength = 0;
            // The character after the prefix must end a component: for root /srv/jail,
            // /srv/jail/etc gives "/etc", but /srv/jail2 is refused.
            if (std::strncmp(found, rootReal, rootLength) == 0 && (found[rootLength] == '/' || found[rootLength] == '\0')) {
                const char* inside = found[rootLength] == '\0' ? "/" : found + rootLength;
                if (std::strlen(inside) < size) {
                    std::strcpy(out, inside);
                    ok = true;
                }
            }
        }
    }
    ReleaseConfinedPath(&confined);
    return ok;
}
