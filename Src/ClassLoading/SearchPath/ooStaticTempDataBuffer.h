// The buffer pair that the name space hands to class and resource searches: a pointer
// and its capacity, starting at one static 5000-byte buffer. A reader that needs more
// replaces the pointer with a block of its own; Flush frees such a block and returns to the
// static buffer. There is no lock of its own: its users hold the name-space lock, which
// also guards the static buffer they share.
#ifndef OO_STATIC_TEMP_DATA_BUFFER_H
#define OO_STATIC_TEMP_DATA_BUFFER_H

#include <cstdint>

class ooStaticTempDataBufferUnguarded {
public:
    static const uint32_t kStaticSize = 5000;

    ooStaticTempDataBufferUnguarded();
    ~ooStaticTempDataBufferUnguarded() { Flush(); }
    ooStaticTempDataBufferUnguarded(const ooStaticTempDataBufferUnguarded&) = delete;
    ooStaticTempDataBufferUnguarded& operator=(const ooStaticTempDataBufferUnguarded&) = delete;

    void Flush();
    bool IsStatic() const;

    // The pair passed to the searches: buffer in/out, capacity in / length out.
    uint8_t* fBuffer;
    uint32_t fLength;
};

#endif  // OO_STATIC_TEMP_DATA_BUFFER_H
