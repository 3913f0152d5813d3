// The writers of the printf engine and the formatting calls built on them.
#include <cstdio>

#include "Numeric/Printf/ooPrintfCallback.h"
#include "Runtime/IO/ooPlatformFile.h"

// These calls turn a format into text by giving oovcbprintf a writer and its context, either a
// bounded buffer or a file descriptor. The buffer writer moves cursor and lowers remaining as it
// stores, so its position carries over from piece to piece. A null text asks for the closing NUL,
// and a piece that does not fit is cut, terminated and answered with -1.
extern "C" int ooPrintfBufferWrite(void* context, const char* text, int length) {
    ooPrintfBuffer* buffer = static_cast<ooPrintfBuffer*>(context);
    if (text == nullptr) {
        if (buffer->remaining == 0) return -1;
        *buffer->cursor = '\0';
        return 0;
    }
    int copied = 0;
    // Stops at 1, not 0, because the last byte is kept for the NUL.
    while (buffer->remaining > 1 && copied < length) {
        *buffer->cursor++ = text[copied++];
        --buffer->remaining;
    }
    if (copied == length) return 0;
    *buffer->cursor = '\0';
    return -1;
}

extern "C" int ooPrintfFDWrite(void* fd, const char* text, int length) {
    if (text == nullptr) return 0;
    int descriptor = static_cast<int>(reinterpret_cast<intptr_t>(fd));
    return ooPLATFORM_FileWrite(text, 1, length, descriptor) == length ? 0 : -1;
}

extern "C" int oovsnprintf(char* buffer, unsigned size, const char* format, va_list args) {
    if (size == 0) return -1;
    ooPrintfBuffer bounded = {buffer, size};
    oovcbprintf(ooPrintfBufferWrite, &bounded, format, args);
    // Counts the characters stored, not the length the full text would have had: size 4 with
    // "abcdef" stores "abc", leaves remaining at 1 and returns 3.
    return static_cast<int>(size - bounded.remaining);
}

extern "C" int oosnprintf(char* buffer, unsigned size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = oovsnprintf(buffer, size, format, args);
    va_end(args);
    return result;
}

extern "C" int oovsprintf(char* buffer, const char* format, va_list args) {
    // The count sets no practical bound, so the caller's buffer must have room for the whole text
    // and its NUL.
    ooPrintfBuffer unbounded = {buffer, 0xFFFFFFFFu};
    return oovcbprintf(ooPrintfBufferWrite, &unbounded, format, args);
}

extern "C" int oosprintf(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = oovsprintf(buffer, format, args);
    va_end(args);
    return result;
}

extern "C" int oovprintf(const char* format, va_list args) {
    // The descriptor travels as the pointer's value and is not an address to read.
    void* fd = reinterpret_cast<void*>(static_cast<intptr_t>(fileno(stdout)));
    return oovcbprintf(ooPrintfFDWrite, fd, format, args);
}

extern "C" int ooprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = oovprintf(format, args);
    va_end(args);
    return result;
}
