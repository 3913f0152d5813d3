// A reply assembled in memory before it is sent: an output stream over a growable block
// of the C library's heap. The Remoter's documents are built while the world is stopped
// or the object heap is locked, so the buffer takes nothing from the VM's own heaps, and
// nothing is sent to a client (who may be slow) while those are held.
#ifndef OO_REMOTER_BUFFER_H
#define OO_REMOTER_BUFFER_H

#include <cstdint>

#include "Runtime/IO/ooOutputStream.h"

class ooRemoterBuffer : public ooOutputStream {
public:
    ooRemoterBuffer();
    virtual ~ooRemoterBuffer();
    ooRemoterBuffer(const ooRemoterBuffer&) = delete;
    ooRemoterBuffer& operator=(const ooRemoterBuffer&) = delete;

    void Write(const char* data, int length) override;
    void Append(const char* text);
    // The text as XML character data or attribute value: markup characters become
    // entities, and what XML 1.0 cannot carry becomes '?': control characters, bytes
    // that are no UTF-8. The VM's own form of supplementary characters (a surrogate pair
    // as two three-byte sequences) is written as the one four-byte sequence of UTF-8.
    void AppendEscaped(const char* text);
    // Makes the text from offset on fit for XML the same way, keeping markup as it is.
    void CleanFrom(uint32_t offset);

    const char* Data() const { return fData; }
    uint32_t Length() const { return fLength; }
    // True once memory ran out: the text is incomplete and must not be sent as it is.
    bool Failed() const { return fFailed; }

private:
    bool Reserve(uint32_t more);

    char* fData;
    uint32_t fLength;
    uint32_t fCapacity;
    bool fFailed;
};

#endif  // OO_REMOTER_BUFFER_H
