#include "Runtime/IO/ooPlatformFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "ooPrintf.h"
#include "Runtime/IO/ooFileActivityLog.h"
#include "Runtime/IO/ooJailPath.h"
#include "Runtime/Threads/ooMustComplete.h"

namespace {

// Around a system call that may block: give up every MustComplete level, and afterwards
// take them back and poll, which makes each file operation a safe point.
int LeaveForBlockingCall() { return ooThread_LeaveMCCompletely(); }

void ReturnFromBlockingCall(int depth) {
    ooThread_EnterMCMultiple(depth);
    ooThread_PulseMC();
}

// Every descriptor the VM opens is close-on-exec: a child process inherits only the
// three standard descriptors it is given.
int TranslateMode(const char* mode) {
    int flags = O_RDONLY;
    for (const char* p = mode; *p != '\0'; ++p) {
        switch (*p) {
            case 'r': flags &= ~O_RDWR; break;
            case 'w': flags = (flags & ~O_RDWR) | O_WRONLY | O_CREAT | O_TRUNC; break;
            case 'a': flags = (flags & ~O_RDWR) | O_WRONLY | O_CREAT | O_APPEND; break;
            case '+': flags = (flags & ~O_WRONLY) | O_RDWR; break;
            case 's': flags |= O_SYNC; break;
            case 'x': flags |= O_EXCL; break;
            default: break;
        }
    }
    return flags | O_LARGEFILE | O_CLOEXEC;
}

void LogOpen(const char* path, const char* mode, int fd, int savedErrno) {
    if (fd < 0) {
        ooPLATFORM_FileActivityLog(-1, "fopen(%s, %s) failed! Errno=%d", path, mode, savedErrno);
    } else {
        ooPLATFORM_FileActivityLog(-1, "-->fopen(%s,%s), fp=0x%08X", path, mode, fd);
    }
}

// The permission bits are handed to open, which applies the process umask itself; the
// umask is never changed (it is shared by every thread of the process).
int OpenLogged(const char* path, const char* mode, int extraFlags, mode_t permissions) {
    int depth = LeaveForBlockingCall();
    int fd;
    do {
        fd = open(path, TranslateMode(mode) | extraFlags, permissions);
    } while (fd < 0 && errno == EINTR);
    int savedErrno = errno;
    ReturnFromBlockingCall(depth);
    LogOpen(path, mode, fd, savedErrno);
    errno = savedErrno;
    return fd;
}

int OpenInRootUnlocked(const char* root, const char* relative, const char* mode, int extraFlags,
                       mode_t permissions) {
    int rootFD = open(root, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (rootFD < 0) return -1;
    int fd = OpenBelowRoot(rootFD, relative, TranslateMode(mode) | extraFlags, permissions);
    int savedErrno = errno;
    close(rootFD);
    errno = savedErrno;
    return fd;
}

int OpenInRootLogged(const char* root, const char* relative, const char* mode, int extraFlags, mode_t permissions) {
    int depth = LeaveForBlockingCall();
    int fd = OpenInRootUnlocked(root, relative, mode, extraFlags, permissions);
    int savedErrno = errno;
    ReturnFromBlockingCall(depth);
    if (ooPLATFORM_FileActivityLogEnabled()) {
        // The log names the file as the jail root followed by the path below it.
        int rootLength = static_cast<int>(std::strlen(root));
        while (rootLength > 1 && root[rootLength - 1] == '/') --rootLength;
        char path[2048];
        oosnprintf(path, sizeof path, rootLength == 1 && root[0] == '/' ? "%.*s%s" : "%.*s/%s",
                   rootLength, root, relative);
        LogOpen(path, mode, fd, savedErrno);
    }
    errno = savedErrno;
    return fd;
}

// The byte count of size * count items, or -1 when it does not fit the calls below.
int64_t ByteCount(int size, int count) {
    if (size <= 0 || count <= 0) return 0;
    int64_t bytes = static_cast<int64_t>(size) * count;
    return bytes > INT_MAX ? -1 : bytes;
}

// Repeats call(offset) until bytes are through, the call reports the end (0) or an
// error that is not an interruption. The bytes moved, or -1 when an error came first.
template <typename Call>
int TransferFully(Call call, int bytes) {
    int done = 0;
    while (done < bytes) {
        ssize_t n = call(done);
        if (n > 0) {
            done += static_cast<int>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            return done > 0 ? done : -1;
        }
    }
    return done;
}

// size * count bytes through call, outside MustComplete. Whole items, or -1; *bytesDone
// receives the byte count (or -1) for the log.
template <typename Call>
int TransferItems(Call call, int size, int count, int* bytesDone) {
    int64_t bytes = ByteCount(size, count);
    if (bytes < 0) {
        *bytesDone = -1;
        errno = EINVAL;
        return -1;
    }
    int depth = LeaveForBlockingCall();
    int done = TransferFully(call, static_cast<int>(bytes));
    int savedErrno = errno;
    ReturnFromBlockingCall(depth);
    errno = savedErrno;
    *bytesDone = done;
    if (done < 0) return -1;
    return size > 0 ? done / size : 0;
}

int64_t SeekUnlocked(int fd, int64_t offset, int whence) {
    int depth = LeaveForBlockingCall();
    int64_t position = lseek64(fd, offset, whence);
    int savedErrno = errno;
    ReturnFromBlockingCall(depth);
    errno = savedErrno;
    return position;
}

}  // namespace

int ooPLATFORM_FileOpen(const char* path, const char* mode) {
    return OpenLogged(path, mode, 0, 0666);
}

int ooPLATFORM_FileOpenPrivate(const char* path, const char* mode) {
    return OpenLogged(path, mode, O_NOFOLLOW, 0600);
}

int ooPLATFORM_FileOpenInRoot(const char* root, const char* relative, const char* mode) {
    return OpenInRootLogged(root, relative, mode, 0, 0666);
}

int ooPLATFORM_FileOpenPrivateInRoot(const char* root, const char* relative, const char* mode) {
    return OpenInRootLogged(root, relative, mode, O_NOFOLLOW, 0600);
}

int ooPLATFORM_FileClose(int fd) {
    int depth = LeaveForBlockingCall();
    // A close interrupted by a signal has still released the descriptor on Linux:
    // retrying could close a descriptor another thread has just been given.
    int result = close(fd) == 0 ? 0 : -1;
    int savedErrno = errno;
    ReturnFromBlockingCall(depth);
    ooPLATFORM_FileActivityLog(fd, "-->fclose(0x%08X)==%d", fd, result);
    errno = savedErrno;
    return result;
}

int ooPLATFORM_FileRead(void* buffer, int size, int count, int fd) {
    ooPLATFORM_FileActivityLog(fd, "-->fread(0x%08X,%d,%d,0x%08X)", buffer, size, count, fd);
    char* bytes = static_cast<char*>(buffer);
    int done;
    int items = TransferItems(
        [=](int offset) { return read(fd, bytes + offset, static_cast<size_t>(count) * size - offset); },
        size, count, &done);
    int savedErrno = errno;
    ooPLATFORM_FileActivityLog(fd, "-->fread(0x%08X,%d,%d,0x%08X)==%d", buffer, size, count,
                               fd, done);
    errno = savedErrno;
    return items;
}

int ooPLATFORM_FileReadOnce(void* buffer, int length, int fd) {
    if (length <= 0) return 0;
    int depth = LeaveForBlockingCall();
    ssize_t n;
    do {
        n = read(fd, buffer, static_cast<size_t>(length));
    } while (n < 0 && errno == EINTR);
    int savedErrno = errno;
    ReturnFromBlockingCall(depth);
    ooPLATFORM_FileActivityLog(fd, "-->read(0x%08X,%d,0x%08X)==%d", buffer, length, fd,
                               static_cast<int>(n));
    errno = savedErrno;
    return n < 0 ? -1 : static_cast<int>(n);
}

int ooPLATFORM_FileWrite(const void* data, int size, int count, int fd) {
    const char* bytes = static_cast<const char*>(data);
    int done;
    int items = TransferItems(
        [=](int offset) { return write(fd, bytes + offset, static_cast<size_t>(count) * size - offset); },
        size, count, &done);
    int savedErrno = errno;
    ooPLATFORM_FileActivityLog(fd, "-->fwrite(0x%08X,%d,%d,0x%08X)==%d", data, size, count,
                               fd, done);
    errno = savedErrno;
    return items;
}

int ooPLATFORM_FileSeek(int fd, int64_t offset, int whence) {
    int64_t position = SeekUnlocked(fd, offset, whence);
    int savedErrno = errno;
    ooPLATFORM_FileActivityLog(fd, "-->lseek(0x%08X,%d,%d)==%d, errno=%d)", fd,
                               static_cast<int>(offset), whence, static_cast<int>(position),
                               savedErrno);
    errno = savedErrno;
    return position < 0 ? -1 : 0;
}

int ooPLATFORM_FileTell(int fd, int64_t* position) {
    int64_t current = SeekUnlocked(fd, 0, SEEK_CUR);
    int savedErrno = errno;
    ooPLATFORM_FileActivityLog(fd, "-->lseek(0x%08X,0, SEEK_CUR)==%d, errno=%d", fd,
                               static_cast<int>(current), savedErrno);
    errno = savedErrno;
    if (current < 0) return -1;
    *position = current;
    return 0;
}

int ooPLATFORM_FileSetPos(int fd, const int64_t* position) {
    int64_t result = SeekUnlocked(fd, *position, SEEK_SET);
    int savedErrno = errno;
    ooPLATFORM_FileActivityLog(fd, "-->lseek(0x%08X,%d, SEEK_SET)==%d, errno=%d", fd,
                               static_cast<int>(*position), static_cast<int>(result),
                               savedErrno);
    errno = savedErrno;
    return result < 0 ? -1 : 0;
}

int ooPLATFORM_FileSync(int fd) {
    int depth = LeaveForBlockingCall();
    int result = fsync(fd);
    int savedErrno = errno;
    ReturnFromBlockingCall(depth);
    errno = savedErrno;
    return result;
}

char* GetWorkingDirectory(char* buffer) {
    const size_t kWorkingDirectorySize = 2048;
    buffer[0] = '\0';
    return getcwd(buffer, kWorkingDirectorySize);
}
