// The descriptor-level operations behind the java.io file streams, RandomAccessFile and
// the file channel. Each of those Java classes holds a java.io.FileDescriptor whose int
// field fd is the POSIX descriptor (-1: closed or never opened); that field is the only
// state, nothing is cached here.
//
// Every call that may block goes through the platform file layer, which gives up the
// thread's MustComplete lock around it. Failures are thrown as Java exceptions (the VM's
// long jump): IOException for a closed descriptor or a failing system call,
// NullPointerException for a missing object, ArrayIndexOutOfBoundsException for a region
// outside its array.
#ifndef OO_NATIVE_FILE_COMMON_H
#define OO_NATIVE_FILE_COMMON_H

#include <cstdint>

struct ooArray;
struct ooObject;
struct ooString;

class ooNativeFileCommon {
public:
    // The FileDescriptor's fd. A null object gives -1, or NullPointerException when
    // mustBeOpen; with mustBeOpen a descriptor of -1 throws IOException.
    static int getFD(ooObject* fileDescriptor, bool mustBeOpen);
    // Stores value into the FileDescriptor's fd; a null object throws NullPointerException.
    static void setFD(ooObject* fileDescriptor, int value);

    // 0..255, or -1 at the end of the file.
    static int readByte(int fd);
    // Writes the low 8 bits of value.
    static void writeByte(int fd, int value);
    // Bytes read into array[offset...], -1 at the end of the file, 0 for a zero length
    // (whatever else is wrong). A length beyond the array's room is cut to the room when
    // the file holds no more than fits, else it is out of bounds.
    static int readBytes(int fd, ooArray* array, int32_t offset, int32_t length);
    // Writes array[offset, offset + length); the count written (the file layer goes on
    // after short writes and interruptions).
    static int writeBytes(int fd, ooArray* array, int32_t offset, int32_t length);

    // The file's size; the position is kept.
    static int64_t length(int fd);
    static int64_t getFilePointer(int fd);
    // Absolute position; a negative one fails in the system and throws.
    static void seek(int fd, int64_t position);
    // Grows with zero bytes or truncates; a position beyond a new, smaller end moves to it.
    static void setLength(int fd, int64_t newLength);

    // Moves the position by n and returns how far it moved; a target before the start
    // throws IOException. Skipping past the end moves there and returns n.
    static int64_t skip(int fd, int64_t n);
    // Bytes left between the position and the end of the file (0 past the end, at most
    // the largest int); for descriptors that
    // cannot seek (pipes, terminals), what standard input has waiting. Never throws.
    static int available(int fd);
    // Marks the FileDescriptor closed (fd = -1), then closes the descriptor it held;
    // nothing happens when it is already -1 or the object is null.
    static void close(ooObject* fileDescriptor);

    // Opens the file the string names with a file-layer mode ("rb", "wb+", "ab+", "rb+").
    // Absolute paths are confined below the jail root when -Xjail: sets one. Result: the
    // descriptor, or -1. A null path throws FileNotFoundException without detail, an empty
    // one FileNotFoundException with the (empty) path.
    static int openNativeFile(ooString* path, const char* mode);
    // The open natives' common part: NullPointerException for a null name, a new
    // FileDescriptor (constructor run) holding the descriptor the first mode that succeeds
    // gives (secondMode, when not null, is tried after mode fails), else
    // FileNotFoundException with the name.
    static ooObject* openFileDescriptor(ooString* name, const char* mode, const char* secondMode);
    // A FileDescriptor made without its constructor holding fd.
    static ooObject* newFileDescriptor(int fd);
};

#endif  // OO_NATIVE_FILE_COMMON_H
