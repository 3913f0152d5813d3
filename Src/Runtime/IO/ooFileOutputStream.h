// Output streams on a file descriptor, over the file layer. A stream whose open failed
// holds -1 (or its fallback descriptor) and drops what is written to it.
//
// The files these streams create are diagnostics (logs, dumps, reports): they are created
// with mode 0600 and never through a symbolic link.
#ifndef OO_FILE_OUTPUT_STREAM_H
#define OO_FILE_OUTPUT_STREAM_H

#include "Runtime/IO/ooOutputStream.h"

class ooFileOutputStream : public ooOutputStream {
public:
    // Creates or truncates path for reading and writing ("w+").
    explicit ooFileOutputStream(const char* path);
    // As above; a null path or a failed open leaves the stream on fallback.
    ooFileOutputStream(const char* path, int fallback);
    // As above with synchronous writes ("w+s") when sync is set.
    ooFileOutputStream(const char* path, int fallback, bool sync);
    // Wraps an open descriptor.
    explicit ooFileOutputStream(int fd);
    ~ooFileOutputStream();

    // Opens path with "w+" into the stream; the previous descriptor is not closed.
    void Open(const char* path);
    void Write(const char* data, int length) override;
    // fsync's status, or -1 without a descriptor.
    int Flush() override;
    // Closes the descriptor unless it is -1 or standard input, output or error.
    void Close();
    bool IsOpen() const { return fFD != -1; }
    // Replaces the descriptor without closing the old one.
    void SetFD(int fd) { fFD = fd; }
    int GetFD() const { return fFD; }

protected:
    ooFileOutputStream() : fFD(-1) {}
    void OpenOrFallBack(const char* path, const char* mode, int fallback);

    int fFD;
};

// An output stream that appends to its file unless asked to truncate it.
class ooFileAppendStream : public ooFileOutputStream {
public:
    // "w+" when truncate is set, else "a+" (append, create when missing).
    ooFileAppendStream(const char* path, bool truncate);
    // As above, then the fallback descriptor when the open failed.
    ooFileAppendStream(const char* path, int fallback, bool truncate);
};

#endif  // OO_FILE_OUTPUT_STREAM_H
