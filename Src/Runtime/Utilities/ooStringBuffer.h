// A growable character buffer for messages assembled in memory (class names, exception
// details). A buffer with a grow step of 0 is fixed: once a text does not fit, it is full
// and ignores every later Append; callers test IsFull to know the text was cut.
#ifndef OO_STRING_BUFFER_H
#define OO_STRING_BUFFER_H

#include <cstddef>
#include <cstdint>

class ooStringBuffer {
public:
    // With a caller's buffer of capacity bytes (not owned, never freed here), or with
    // null, a buffer of capacity + 1 bytes from the native heap.
    ooStringBuffer(uint32_t capacity, char* buffer, uint32_t growStep);
    virtual ~ooStringBuffer();

    // Appends n characters of text (strncpy semantics), or the whole text for n = -1.
    void Append(const char* text, int n);

    const char* GetText() const { return fBuffer; }
    uint32_t GetLength() const { return fLength; }
    uint32_t GetCapacity() const { return fCapacity; }
    bool IsFull() const { return fFull; }

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* object);

private:
    void Release();
    bool Grow(uint32_t n, char** outgrown);

    char* fBuffer;
    uint32_t fLength;
    uint32_t fCapacity;
    uint32_t fGrowStep;
    bool fFull;
    bool fOwned;
};

#endif  // OO_STRING_BUFFER_H
