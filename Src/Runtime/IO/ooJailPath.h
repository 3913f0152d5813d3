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
// Where the kernel has no in-root resolution (before 5.6: ENOSYS) or a system-call filter
// refuses it (EPERM), and where it keeps reporting a racing rename (EAGAIN), the open
// falls back to OpenBelowRootRefusingLinks.
int OpenBelowRoot(int rootFD, const char* relative, int flags, mode_t permissions);

// The same without the kernel's in-root resolution: walks the components one directory at
// a time and refuses every symbolic link and every ".." component on the way (EXDEV for
// ".."), so it never leaves the root whatever path it is given.
int OpenBelowRootRefusingLinks(int rootFD, const char* relative, int flags, mode_t permissions);

// The openat2 system call as OpenBelowRoot makes it: a descriptor, or -1 with errno. The
// system's call unless replaced (null restores it); the tests replace it to model kernels
// and system-call filters that refuse it. Returns the call it replaced.
struct open_how;
typedef int (*ooOpenat2Call)(int directoryFD, const char* path, struct open_how* how, size_t size);
ooOpenat2Call SetOpenat2Call(ooOpenat2Call call);

#endif  // OO_JAIL_PATH_H
