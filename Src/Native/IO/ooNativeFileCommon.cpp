#include "Native/IO/ooNativeFileCommon.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooJailPath.h"
#include "Runtime/IO/ooPlatformFile.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

namespace {

[[noreturn]] void ThrowIOException() { ThrowVMException(NewIOException(), "java/io/IOException"); }

[[noreturn]] void ThrowNullPointerException() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

[[noreturn]] void ThrowOutOfBounds() {
    ThrowVMException(NewArrayIndexOutOfBoundsException(),
                     "java/lang/ArrayIndexOutOfBoundsException");
}

[[noreturn]] void ThrowFileNotFound(ooString* detail) {
    ThrowVMException(NewFileNotFoundException(detail), "java/io/FileNotFoundException");
}

int32_t* FDField(ooObject* fileDescriptor) {
    return static_cast<int32_t*>(WellKnownField(ooWK_java_io_FileDescriptor_fd, fileDescriptor));
}

// The size and position of the file, read without throwing: false when any step fails
// (a descriptor that cannot seek, such as a pipe). The position is put back.
bool SizeAndPosition(int fd, int64_t* size, int64_t* position) {
    if (fd == -1) return false;
    if (ooPLATFORM_FileTell(fd, position) != 0) return false;
    if (ooPLATFORM_FileSeek(fd, 0, SEEK_END) != 0) return false;
    bool ok = ooPLATFORM_FileTell(fd, size) == 0;
    if (ooPLATFORM_FileSetPos(fd, position) != 0) ok = false;
    return ok;
}

// Whether [offset, offset + length) lies inside an array of arrayLength elements,
// computed without overflow.
bool RegionInside(int32_t arrayLength, int32_t offset, int32_t length) {
    return offset >= 0 && length >= 0 && offset <= arrayLength - length;
}

// The open itself, given the OS path: absolute paths go below the jail root when one is
// set, normalised so that they can never climb out of it.
int OpenOSPath(const char* path, const char* mode) {
    const char* jail = gCmdLineArgs.fJailRoot;
    if (path[0] != '/' || jail == nullptr || jail[0] == '\0') return ooPLATFORM_FileOpen(path, mode);
    size_t size = std::strlen(path) + 2;
    char stackBuffer[2048];
    char* relative = size <= sizeof stackBuffer ? stackBuffer
                                                : static_cast<char*>(VarneAlloc(static_cast<uint32_t>(size)));
    int fd = -1;
    if (relative != nullptr && NormaliseBelowRoot(path, relative, size)) {
        fd = ooPLATFORM_FileOpenInRoot(jail, relative, mode);
    }
    if (relative != stackBuffer) VarneFree(relative);
    return fd;
}

}  // namespace

int ooNativeFileCommon::getFD(ooObject* fileDescriptor, bool mustBeOpen) {
    if (fileDescriptor == nullptr) {
        if (mustBeOpen) ThrowNullPointerException();
        return -1;
    }
    int fd = *FDField(fileDescriptor);
    if (mustBeOpen && fd == -1) ThrowIOException();
    return fd;
}

void ooNativeFileCommon::setFD(ooObject* fileDescriptor, int value) {
    if (fileDescriptor == nullptr) ThrowNullPointerException();
    *FDField(fileDescriptor) = value;
}

int ooNativeFileCommon::readByte(int fd) {
    if (fd == -1) ThrowIOException();
    uint8_t byte = 0;
    int n = ooPLATFORM_FileReadOnce(&byte, 1, fd);
    if (n < 0) ThrowIOException();
    return n == 0 ? -1 : byte;
}

void ooNativeFileCommon::writeByte(int fd, int value) {
    if (fd == -1) ThrowIOException();
    uint8_t byte = static_cast<uint8_t>(value);
    if (ooPLATFORM_FileWrite(&byte, 1, 1, fd) <= 0) ThrowIOException();
}

int ooNativeFileCommon::readBytes(int fd, ooArray* array, int32_t offset, int32_t length) {
    if (length == 0) return 0;
    if (array == nullptr) ThrowNullPointerException();
    int64_t room = static_cast<int64_t>(array->Length()) - offset;
    if (length > room) {
        // A request larger than the array is forgiven when the file could not fill it
        // anyway: it is cut to the room.
        int64_t size = 0;
        int64_t position = 0;
        int64_t remaining = SizeAndPosition(fd, &size, &position) ? size - position : 0;
        if (remaining > room) ThrowOutOfBounds();
        length = static_cast<int32_t>(room);
    }
    if (fd == -1) ThrowIOException();
    if (!RegionInside(array->Length(), offset, length)) ThrowOutOfBounds();
    int n = ooPLATFORM_FileReadOnce(array->fByte + offset, length, fd);
    if (n < 0) ThrowIOException();
    return n == 0 ? -1 : n;
}

int ooNativeFileCommon::writeBytes(int fd, ooArray* array, int32_t offset, int32_t length) {
    if (length == 0) return 0;
    if (fd == -1) ThrowIOException();
    if (array == nullptr) ThrowNullPointerException();
    if (!RegionInside(array->Length(), offset, length)) ThrowOutOfBounds();
    int n = ooPLATFORM_FileWrite(array->fByte + offset, 1, length, fd);
    if (n <= 0) ThrowIOException();
    return n;
}

int64_t ooNativeFileCommon::length(int fd) {
    int64_t position = 0;
    int64_t size = 0;
    if (ooPLATFORM_FileTell(fd, &position) != 0) ThrowIOException();
    if (ooPLATFORM_FileSeek(fd, 0, SEEK_END) != 0) ThrowIOException();
    if (ooPLATFORM_FileTell(fd, &size) != 0) ThrowIOException();
    if (ooPLATFORM_FileSetPos(fd, &position) != 0) ThrowIOException();
    return size;
}

int64_t ooNativeFileCommon::getFilePointer(int fd) {
    int64_t position = 0;
    if (ooPLATFORM_FileTell(fd, &position) != 0) ThrowIOException();
    return position;
}

void ooNativeFileCommon::seek(int fd, int64_t position) {
    if (ooPLATFORM_FileSetPos(fd, &position) != 0) ThrowIOException();
}

void ooNativeFileCommon::setLength(int fd, int64_t newLength) {
    int64_t current = length(fd);
    if (current == newLength) return;
    int64_t position = getFilePointer(fd);
    if (current > newLength) {
        // A failed truncation leaves the file as it was; the position is still kept
        // inside the length asked for, as callers of setLength expect.
        (void)ftruncate64(fd, newLength);
        if (position > newLength) position = newLength;
    } else {
        seek(fd, newLength - 1);
        writeByte(fd, 0);
    }
    seek(fd, position);
}

int64_t ooNativeFileCommon::skip(int fd, int64_t n) {
    int64_t start = getFilePointer(fd);
    int64_t target = start + n;
    if (target < 0) ThrowIOException();
    (void)ooPLATFORM_FileSetPos(fd, &target);
    return getFilePointer(fd) - start;
}

int ooNativeFileCommon::available(int fd) {
    int64_t size = 0;
    int64_t position = 0;
    if (SizeAndPosition(fd, &size, &position)) {
        // A position past the end (after a skip) leaves nothing, not a negative count;
        // files beyond 2 GiB report the largest int.
        int64_t left = size - position;
        if (left < 0) return 0;
        return left > INT32_MAX ? INT32_MAX : static_cast<int>(left);
    }
    // Pipes and terminals cannot tell their size: report what standard input holds, the
    // one such stream programs ask about.
    int waiting = 0;
    if (ioctl(fileno(stdin), FIONREAD, &waiting) != 0) return 0;
    return waiting;
}

void ooNativeFileCommon::close(ooObject* fileDescriptor) {
    int fd = getFD(fileDescriptor, false);
    if (fd == -1) return;
    // Marked closed before the descriptor goes, so that no second close (of this object or
    // a racing one) can reach a number the system may already have handed out again.
    setFD(fileDescriptor, -1);
    ooPLATFORM_FileClose(fd);
}

int ooNativeFileCommon::openNativeFile(ooString* path, const char* mode) {
    if (path == nullptr) ThrowFileNotFound(nullptr);
    uint8_t stackBuffer[2048];
    uint32_t length = 0;
    uint8_t* text = ooString::CopyUTF8(path, stackBuffer, sizeof stackBuffer, &length, true);
    if (length == 0) {
        if (text != stackBuffer) VarneFree(text);
        ThrowFileNotFound(path);
    }
    int fd = OpenOSPath(reinterpret_cast<const char*>(text), mode);
    if (text != stackBuffer) VarneFree(text);
    return fd;
}

ooObject* ooNativeFileCommon::openFileDescriptor(ooString* name, const char* mode,
                                                 const char* secondMode) {
    if (name == nullptr) ThrowNullPointerException();
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = name;
    slots[0] = ooObject_New(WellKnownClass(ooWK_java_io_FileDescriptor), 1);
    int fd = openNativeFile(static_cast<ooString*>(slots[1]), mode);
    if (fd == -1 && secondMode != nullptr) fd = openNativeFile(static_cast<ooString*>(slots[1]), secondMode);
    // The throw cuts the frame off the chain; the name stays a root until then.
    if (fd == -1) ThrowFileNotFound(static_cast<ooString*>(slots[1]));
    setFD(slots[0], fd);
    return ooGCFrame_Pop(&frame, slots[0]);
}

ooObject* ooNativeFileCommon::newFileDescriptor(int fd) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooObject_New(WellKnownClass(ooWK_java_io_FileDescriptor), 0);
    setFD(slots[0], fd);
    return ooGCFrame_Pop(&frame, slots[0]);
}
