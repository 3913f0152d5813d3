#include "Runtime/IO/ooJailPath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

bool NormaliseBelowRoot(const char* path, char* out, size_t size) {
    size_t length = 0;
    const char* p = path;
    while (*p != '\0') {
        while (*p == '/') ++p;
        const char* start = p;
        while (*p != '\0' && *p != '/') ++p;
        size_t n = static_cast<size_t>(p - start);
        if (n == 0 || (n == 1 && start[0] == '.')) continue;
        if (n == 2 && start[0] == '.' && start[1] == '.') {
            // Back to the previous separator; at the root, ".." stays at the root.
            while (length > 0 && out[length - 1] != '/') --length;
            if (length > 0) --length;
            continue;
        }
        size_t needed = length + (length > 0 ? 1 : 0) + n + 1;
        if (needed > size) return false;
        if (length > 0) out[length++] = '/';
        std::memcpy(out + length, start, n);
        length += n;
    }
    if (length == 0) {
        if (size < 2) return false;
        out[length++] = '.';
    }
    out[length] = '\0';
    return true;
}

namespace {

int SystemOpenat2(int directoryFD, const char* path, struct open_how* how, size_t size) {
    return static_cast<int>(syscall(SYS_openat2, directoryFD, path, how, size));
}

std::atomic<ooOpenat2Call> sOpenat2{SystemOpenat2};

// In-root resolution answers EAGAIN when a rename or mount raced with a ".." it resolved
// (from the path or from a link's target); it is retried this many times.
const int kRacedResolutionRetries = 16;

bool IsParentComponent(const char* component, size_t n) {
    return n == 2 && component[0] == '.' && component[1] == '.';
}

}  // namespace

ooOpenat2Call SetOpenat2Call(ooOpenat2Call call) {
    return sOpenat2.exchange(call != nullptr ? call : SystemOpenat2);
}

int OpenBelowRoot(int rootFD, const char* relative, int flags, mode_t permissions) {
    struct open_how how;
    std::memset(&how, 0, sizeof how);
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) != 0 ? permissions : 0;
    how.resolve = RESOLVE_IN_ROOT | RESOLVE_NO_MAGICLINKS;
    ooOpenat2Call call = sOpenat2.load();
    int races = 0;
    for (;;) {
        int fd = call(rootFD, relative, &how, sizeof how);
        if (fd >= 0) return fd;
        switch (errno) {
            case EINTR:
                continue;
            case EAGAIN:
                if (++races < kRacedResolutionRetries) continue;
                // Still racing: the walk below needs no ".." and follows no link, so it
                // cannot be led out of the root by a rename.
                return OpenBelowRootRefusingLinks(rootFD, relative, flags, permissions);
            case ENOSYS:  // a kernel without openat2
            case EPERM:   // a system-call filter refusing it
                // An EPERM of the open itself (O_NOATIME, a sealed or immutable file) comes
                // back from the walk's own open as well.
                return OpenBelowRootRefusingLinks(rootFD, relative, flags, permissions);
            default:
                return -1;
        }
    }
}

int OpenBelowRootRefusingLinks(int rootFD, const char* relative, int flags, mode_t permissions) {
    char component[4096];
    int directory = rootFD;
    const char* p = relative;
    for (;;) {
        const char* end = std::strchr(p, '/');
        size_t n = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
        int refusal = n >= sizeof component ? ENAMETOOLONG : IsParentComponent(p, n) ? EXDEV : 0;
        if (refusal != 0) {
            if (directory != rootFD) close(directory);
            errno = refusal;
            return -1;
        }
        std::memcpy(component, p, n);
        component[n] = '\0';
        int fd;
        do {
            if (end == nullptr) {
                fd = openat(directory, component, flags | O_NOFOLLOW | O_CLOEXEC, permissions);
            } else {
                fd = openat(directory, component, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            }
        } while (fd < 0 && errno == EINTR);
        int savedErrno = errno;
        if (directory != rootFD) close(directory);
        errno = savedErrno;
        if (fd < 0 || end == nullptr) return fd;
        directory = fd;
        p = end + 1;
    }
}
