// The VM's printf engine and its writers.
//
// One engine, oovcbprintf, parses the format and hands every piece of output to a writer
// callback; the writers below bound it to a buffer or send it to a file descriptor.
#ifndef OO_NUMERIC_PRINTF_CALLBACK_H
#define OO_NUMERIC_PRINTF_CALLBACK_H

#include <cstdarg>
#include <cstdint>

#include "ooPrintf.h"

// Consumes length bytes at text (not NUL-terminated); returns 0 or more on success and a
// negative number on failure. The engine ends with one call (context, nullptr, 0).
typedef int (*ooPrintfWriter)(void* context, const char* text, int length);

// Context of the bounded-buffer writer; remaining counts the byte kept for the NUL.
struct ooPrintfBuffer {
    char* cursor;
    uint32_t remaining;
};

extern "C" {
// Number of characters delivered, or -1 when a writer call failed.
int oovcbprintf(ooPrintfWriter writer, void* context, const char* format, va_list args);
// Formats straight to the standard output descriptor, past the C library's buffer.
int ooprintf(const char* format, ...);
int oovprintf(const char* format, va_list args);

int ooPrintfBufferWrite(void* buffer, const char* text, int length);
// The context is the descriptor number itself.
int ooPrintfFDWrite(void* fd, const char* text, int length);
}

#endif  // OO_NUMERIC_PRINTF_CALLBACK_H
