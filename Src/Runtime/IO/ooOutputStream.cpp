/*
 * Printf goes through VPrintf to the virtual Write, so a subclass that overrides Write alone
 * receives all formatted text.
 */
#include "Runtime/IO/ooOutputStream.h"

#include <cstring>

#include "Numeric/Printf/ooPrintfCallback.h"

void ooOutputStream::Write(const char*, int) {}

void ooOutputStream::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VPrintf(format, args);
    va_end(args);
}

void ooOutputStream::VPrintf(const char* format, va_list args) {
    char buffer[kFormatBufferSize];
    oovsnprintf(buffer, sizeof buffer, format, args);
    // The length is measured in the buffer, so cut text goes out with its cut length.
    Write(buffer, static_cast<int>(std::strlen(buffer)));
}

int ooOutputStream::Flush() { return 0; }
