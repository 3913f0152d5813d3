// The growable byte buffer every dump is written into: its first 2048 bytes are inline, so
// small dumps take no memory; growth comes from the system memory. A write that cannot get
// the room it needs marks the buffer failed and writes nothing, so a dump is either whole or
// refused, and no write ever lands past the capacity.
#ifndef OO_JVMPI_BUFFER_H
#define OO_JVMPI_BUFFER_H

#include <cstdint>

struct ooJVMPIBuffer {
    static const int32_t kInline = 2048;

    uint8_t* fData;
    int32_t fCapacity;
    int32_t fLength;
    bool fFailed;
    uint8_t fInline[kInline];

    ooJVMPIBuffer();
    ~ooJVMPIBuffer();
    ooJVMPIBuffer(const ooJVMPIBuffer&) = delete;
    ooJVMPIBuffer& operator=(const ooJVMPIBuffer&) = delete;

    // Room for n more bytes: a new block of 2 * (length + n) + 4096 bytes when it does not
    // fit. False (and the buffer failed) when the block cannot be had or the size overflows.
    bool ensureCapacity(int32_t n);
    void addBytes(const void* bytes, int32_t n);
    void addU1(uint32_t value);
    void addU2(uint32_t value);
    void addU4(uint32_t value);
    // A jlong or double: the high half, then the low half, each big-endian.
    void add(int64_t value);
    // A 4-byte value in the machine's own byte order (IDs, envs, names, handles).
    void addWord(const void* value);
    // Reserves a u4 whose value is known only later; returns its position (or -1).
    int32_t reserveU4();
    void patchU4(int32_t position, uint32_t value);
};

#endif  // OO_JVMPI_BUFFER_H
