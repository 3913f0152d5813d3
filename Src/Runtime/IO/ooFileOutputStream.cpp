/*
 * Path constructors settle fFD through OpenOrFallBack, Write and Flush hand it to the file layer
 * with no buffer in between, and the destructor closes whichever descriptor is held by then,
 * unless it is a standard one.
 */
#include "Runtime/IO/ooFileOutputStream.h"

#include <unistd.h>

#include "Runtime/IO/ooPlatformFile.h"

namespace {
const int kNoFallback = -1;
}

void ooFileOutputStream::OpenOrFallBack(const char* path, const char* mode, int fallback) {
    fFD = -1;
    if (path != nullptr) fFD = ooPLATFORM_FileOpenPrivate(path, mode);
    if (fFD == -1) fFD = fallback;
}

ooFileOutputStream::ooFileOutputStream(const char* path) : fFD(-1) {
    OpenOrFallBack(path, "w+", kNoFallback);
}

ooFileOutputStream::ooFileOutputStream(const char* path, int fallback) : fFD(-1) {
    OpenOrFallBack(path, "w+", fallback);
}

ooFileOutputStream::ooFileOutputStream(const char* path, int fallback, bool sync) : fFD(-1) {
    OpenOrFallBack(path, sync ? "w+s" : "w+", fallback);
}

// The stream takes the descriptor over: a caller that goes on using it must swap it out with SetFD
// before the stream is destroyed.
ooFileOutputStream::ooFileOutputStream(int fd) : fFD(fd) {}

ooFileOutputStream::~ooFileOutputStream() { Close(); }

void ooFileOutputStream::Open(const char* path) { fFD = ooPLATFORM_FileOpenPrivate(path, "w+"); }

void ooFileOutputStream::Write(const char* data, int length) {
    if (fFD != -1) ooPLATFORM_FileWrite(data, 1, length, fFD);
}

int ooFileOutputStream::Flush() { return fFD != -1 ? ooPLATFORM_FileSync(fFD) : -1; }

void ooFileOutputStream::Close() {
    // A standard descriptor stays in fFD, so its stream can still write after Close.
    if (fFD == -1 || fFD == STDIN_FILENO || fFD == STDOUT_FILENO || fFD == STDERR_FILENO)
        return;
    ooPLATFORM_FileClose(fFD);
    fFD = -1;
}

// The base starts at -1 without opening, since its path constructors would truncate the file
// before "a+" could apply.
ooFileAppendStream::ooFileAppendStream(const char* path, bool truncate) {
    OpenOrFallBack(path, truncate ? "w+" : "a+", kNoFallback);
}

ooFileAppendStream::ooFileAppendStream(const char* path, int fallback, bool truncate) {
    OpenOrFallBack(path, truncate ? "w+" : "a+", fallback);
}
