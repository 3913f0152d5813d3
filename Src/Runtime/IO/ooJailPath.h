// Confinement below a jail root (-Xjail:). An absolute path is taken as relative to the
// root after it is normalised: "." and empty components are dropped and ".." removes the
// previous component but never climbs above the root. Opening then resolves symbolic
// links as if the root were "/", so no link leads out of it either.
#ifndef OO_JAIL_PATH_H
#define OO_JAIL_PATH_H

#include <sys/types.h>

#include <cstddef>

// The normalised form of path below the root, without a leading '/' ("." for the root
// itself), in out (size bytes; strlen(path) + 2 always suffice). False when it does not fit.
bool NormaliseBelowRoot(const char* path, char* out, size_t size);

// Opens the normalised relative path below the directory rootFD with the open flags and
// permissions, resolving symbolic links inside the root. -1 with errno on failure.
int OpenBelowRoot(int rootFD, const char* relative, int flags, mode_t permissions);

// The same without the kernel's in-root resolution (kernels before 5.6): walks the
// components and refuses every symbolic link on the way.
int OpenBelowRootRefusingLinks(int rootFD, const char* relative, int flags, mode_t permissions);

#endif  // OO_JAIL_PATH_H
