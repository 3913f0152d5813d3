// The byte buffer that run-time generated machine code is written into before it is
// copied into executable code memory (the native-call stubs, for instance).
//
// CodeOutput is the interface of such a buffer; ooX86Output keeps its first 1024 bytes
// inside the object, so a typical stub needs no allocation, and grows onto the native
// heap when a writer asks for more room than is left.
#ifndef OO_CODE_OUTPUT_H
#define OO_CODE_OUTPUT_H

#include <cstdint>

class CodeOutput {
public:
    virtual ~CodeOutput() {}
    // Gives back a grown buffer and empties the output.
    virtual void ReleaseBuffer() = 0;
    // Bytes written so far; the three forms and Position answer the same.
    virtual uint32_t Size() = 0;
    virtual uint32_t CodeSize() = 0;
    virtual uint32_t DataSize() = 0;
    virtual uint32_t Position() = 0;
};

class ooX86Output : public CodeOutput {
public:
    static const uint32_t kInlineSize = 1024;
    static const uint32_t kGrowthStep = 256;

    ooX86Output();
    ~ooX86Output() override;
    ooX86Output(const ooX86Output&) = delete;
    ooX86Output& operator=(const ooX86Output&) = delete;

    void ReleaseBuffer() override;
    uint32_t Size() override { return Written(); }
    uint32_t CodeSize() override { return Written(); }
    uint32_t DataSize() override { return Written(); }
    uint32_t Position() override { return Written(); }

    // Makes room for n more bytes at the write position: afterwards
    // fWrite + n < fEnd. Returns the write position.
    uint8_t* Reserve(uint32_t n);

    // Writers: each reserves its own bytes.
    void Byte(uint8_t value);
    void Word(uint32_t value);
    void Bytes(const void* bytes, uint32_t n);

    // Copies the written bytes into executable code memory and returns their address
    // there. The argument is accepted for the interface's sake and not used.
    void* CopyToCodeMemory(void* ignored = nullptr);
    // The same, or null when the code memory is exhausted.
    void* TryCopyToCodeMemory();

    uint8_t* Start() const { return fStart; }
    uint8_t* WritePosition() const { return fWrite; }
    uint8_t* End() const { return fEnd; }
    bool IsInline() const { return fStart == fInline; }

private:
    uint32_t Written() const { return static_cast<uint32_t>(fWrite - fStart); }
    void Grow(uint32_t n);

    uint8_t* fWrite;
    uint8_t* fStart;
    uint8_t* fEnd;
    uint32_t fGrowthStep;
    uint8_t fInline[kInlineSize];
};

#endif  // OO_CODE_OUTPUT_H
