// FileChannelImpl's file locks: POSIX record locks on the channel's descriptor, and the key
// that tells the Java side when two channels are over the same file.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/IO/ooNativeFileChannel.h"
#include "Runtime/Threads/ooMustComplete.h"

namespace {

[[noreturn]] void ThrowIOException() { ThrowVMException(NewIOException(), "java/io/IOException"); }

// Java's "to the end of any size" region (size Long.MAX_VALUE) is the system's length 0,
// which covers the file however far it grows.
struct flock64 Region(short type, int64_t position, int64_t size) {
    struct flock64 region = {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = position;
    region.l_len = size == INT64_MAX ? 0 : size;
    return region;
}

// A waiting lock may wait for another process indefinitely: other threads and collections go
// on meanwhile. A signal that interrupts the wait starts it again.
int WaitForLock(int fd, struct flock64* region) {
    int depth = ooThread_LeaveMCCompletely();
    int result;
    do {
        result = fcntl(fd, F_SETLKW64, region);
    } while (result != 0 && errno == EINTR);
    int error = errno;
    if (depth != 0) ooThread_EnterMCMultiple(depth);
    ooThread_PulseMC();
    errno = error;
    return result;
}

}  // namespace

int32_t orvo_nio_channels_FileChannelImpl::nativeLock(ooObject* self, int64_t position, int64_t size, int32_t shared,
                                                      int32_t wait) {
    int fd = getFD(self, true);
    struct flock64 region = Region(shared != 0 ? F_RDLCK : F_WRLCK, position, size);
    if (wait != 0) {
        if (WaitForLock(fd, &region) != 0) ThrowIOException();
        return 1;
    }
    if (fcntl(fd, F_SETLK64, &region) == 0) return 1;
    // Another process holds a conflicting lock.
    if (errno == EAGAIN || errno == EACCES) return 0;
    ThrowIOException();
}

void orvo_nio_channels_FileChannelImpl::nativeUnlock(ooObject* self, int64_t position, int64_t size) {
    int fd = getFD(self, true);
    struct flock64 region = Region(F_UNLCK, position, size);
    if (fcntl(fd, F_SETLK64, &region) != 0) ThrowIOException();
}

ooObject* orvo_nio_channels_FileChannelImpl::nativeFileKey(ooObject* self) {
    int fd = getFD(self, true);
    struct stat64 info;
    if (fstat64(fd, &info) != 0) ThrowIOException();
    char key[48];
    snprintf(key, sizeof key, "%llx:%llx", static_cast<unsigned long long>(info.st_dev),
             static_cast<unsigned long long>(info.st_ino));
    return reinterpret_cast<ooObject*>(ooString::NewFromCString(key, -1));
}
