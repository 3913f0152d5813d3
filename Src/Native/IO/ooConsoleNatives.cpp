/*
 * Tells Java whether the standard streams are terminals and switches the echo of typed input.
 * Switching off saves the terminal's attributes in a file-wide record, and switching on puts them
 * back, so the two calls work as a pair.
 */
#include "Native/IO/ooConsoleNatives.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "Execution/Errors/ooVMExceptions.h"

namespace {

// The terminal as it was before echo went off; valid while sSaved is set. Console
// serialises its callers, so the record needs no lock.
struct termios sSavedAttributes;
bool sSaved = false;

[[noreturn]] void ThrowIOException(const char* detail) {
    ThrowVMException(NewIOExceptionWithMessage(detail), "java/io/IOException");
}

}  // namespace

int32_t java_io_Console::hasStdInImpl() { return isatty(fileno(stdin)) ? 1 : 0; }

int32_t java_io_Console::hasStdOutImpl() { return isatty(fileno(stdout)) ? 1 : 0; }

void java_io_Console::setEchoImpl(int32_t on) {
    int fd = fileno(stdin);
    if (on != 0) {
        if (!sSaved) return;
        // TCSAFLUSH also discards input that was typed but not yet read. If the call fails, sSaved
        // stays set, so a later call can try the restore again.
        if (tcsetattr(fd, TCSAFLUSH, &sSavedAttributes) != 0) {
            ThrowIOException("Failed to set stdin attributes when echoing on.");
        }
        sSaved = false;
        return;
    }
    struct termios current;
    if (tcgetattr(fd, &current) != 0) ThrowIOException("Failed to get stdin attributes when echoing off.");
    if (!sSaved) {
        sSavedAttributes = current;
        sSaved = true;
    }
    // Built from the attributes just read, not the saved ones, so other changes made since the
    // first off are kept.
    struct termios silent = current;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    silent.c_lflag |= ECHONL;
    if (tcsetattr(fd, TCSAFLUSH, &silent) != 0) ThrowIOException("Failed to set stdin attributes when echoing off.");
}

namespace {
const ooNativeMethodRow kRows[] = {
    {"hasStdInImpl", "()Z", reinterpret_cast<void*>(&java_io_Console::hasStdInImpl)},
    {"hasStdOutImpl", "()Z", reinterpret_cast<void*>(&java_io_Console::hasStdOutImpl)},
    {"setEchoImpl", "(Z)V", reinterpret_cast<void*>(&java_io_Console::setEchoImpl)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_io_Console = {"java/io/Console", kRows, nullptr, nullptr};
