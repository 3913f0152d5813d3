#include "Runtime/IO/ooFileActivityLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "Numeric/Printf/ooPrintfCallback.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const int kMessageSize = 1000;

struct ooActivityLog {
    int fFD;
    bool fEnabled;
};

// Opened once, by the first logged operation. The log is a diagnostic file: created
// private to the user and never through a symbolic link.
const ooActivityLog& TheLog() {
    static const ooActivityLog log = [] {
        ooActivityLog opened = {-1, false};
        const char* path = std::getenv("VARNEFILEACTIVITYLOG");
        if (path == nullptr) return opened;
        opened.fFD = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (opened.fFD < 0) opened.fFD = STDOUT_FILENO;
        opened.fEnabled = true;
        return opened;
    }();
    return log;
}

// The log's own writes go straight to its descriptor, never through the traced layer.
int WriteToLog(void* fd, const char* text, int length) {
    if (text == nullptr) return 0;
    int descriptor = static_cast<int>(reinterpret_cast<intptr_t>(fd));
    while (length > 0) {
        ssize_t n = write(descriptor, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        text += n;
        length -= static_cast<int>(n);
    }
    return 0;
}

void WriteLine(int fd, const char* format, ...) {
    va_list args;
    va_start(args, format);
    oovcbprintf(WriteToLog, reinterpret_cast<void*>(static_cast<intptr_t>(fd)), format, args);
    va_end(args);
}

}  // namespace

bool ooPLATFORM_FileActivityLogEnabled() { return TheLog().fEnabled; }

void ooPLATFORM_FileActivityLog(int fd, const char* format, ...) {
    int savedErrno = errno;
    const ooActivityLog& log = TheLog();
    if (!log.fEnabled || fd == log.fFD) return;
    // A buffer per call: lines of several threads may interleave, but never mix.
    char message[kMessageSize];
    va_list args;
    va_start(args, format);
    oovsnprintf(message, sizeof message, format, args);
    va_end(args);
    WriteLine(log.fFD, "[%s] %s\n", ooThread_CurrentName(), message);
    if (ooThread_Current() != nullptr) {
        ooFileOutputStream stream(log.fFD);
        WriteThreadStackTrace(&stream);
        // The stream must not close the log when it goes.
        stream.SetFD(STDOUT_FILENO);
    }
    errno = savedErrno;
}
