// PrintVMError: the VM's error line on standard output, formatted by the VM's own printf
// (so its %S, %O and %T conversions work too).
#include <cstdarg>
#include <cstdio>

#include "Numeric/Printf/ooPrintfCallback.h"
#include "varne.h"

extern "C" void PrintVMError(const char* format, ...) {
    // The formatter writes to the descriptor; what stdio holds goes first.
    std::fflush(stdout);
    ooprintf("ORVO ERROR: ");
    va_list args;
    va_start(args, format);
    oovprintf(format, args);
    va_end(args);
}
