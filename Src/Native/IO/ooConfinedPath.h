// File-system calls on paths below a jail root. The plain OS path (root + normalised
// path) would let the system follow a symbolic link inside the root out of it. Instead,
// the path is resolved with the in-root resolver (links resolved as if the root were "/")
// and the call is given a /proc/self/fd path to what it found:
//   - following the last component (stat, chmod, utimes, opendir): the object itself,
//     resolved in the root;
//   - not following it (lstat, unlink, rmdir, mkdir, rename): the directory that holds
//     it, resolved in the root, and the last name, which the call does not follow.
// A path that cannot be resolved inside the root becomes "", on which every call fails.
#ifndef OO_CONFINED_PATH_H
#define OO_CONFINED_PATH_H

#include <cstddef>

struct ooConfinedPath {
    int fFD = -1;            // the descriptor the text goes through, or -1
    char* fText = nullptr;   // a VarneAlloc block, or null
};

// The path to hand to the system for the Java path text: osPath unchanged when no jail
// root applies (no root set, or a relative path), else the confined form, held in
// confined until ReleaseConfinedPath.
const char* ConfinePath(const char* javaPath, const char* osPath, bool followLast, ooConfinedPath* confined);
void ReleaseConfinedPath(ooConfinedPath* confined);

// Whether a jail root applies to the Java path (a root is set and the path is absolute).
bool IsConfinedPath(const char* javaPath);
// Opens what an absolute Java path names below the root with the open flags, links
// resolved inside the root: the descriptor, or -1 with errno (ENAMETOOLONG when the path
// cannot be normalised).
int OpenConfinedPath(const char* javaPath, int flags);
// The object an absolute Java path names, its links resolved inside the root, as a path
// seen from the root ("/" for the root itself) in out; false when it cannot be resolved
// there or does not fit.
bool ResolveInRoot(const char* javaPath, char* out, size_t size);

#endif  // OO_CONFINED_PATH_H
