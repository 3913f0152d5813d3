// The header word in front of every heap block, and the block-size rules built on it.
//
// The payload address is what callers hold; its header is the word before it. A header
// below 0x40000000 (unsigned) is a free block, 0x40000000..0x7FFFFFFF an object, and any
// header with bit 31 set a raw block or a sub-heap.
#ifndef OO_BLOCK_HEADER_H
#define OO_BLOCK_HEADER_H

#include <cstdint>

typedef uint32_t BlockHeader;

enum : uint32_t {
    kBlockKindMask = 0xC0000000u,
    kBlockFree = 0x00000000u,
    kBlockObject = 0x40000000u,
    kBlockRaw = 0x80000000u,
    kBlockSubHeap = 0xC0000000u,
    kBlockPinned = 0x20000000u,
    kBlockSizeMask = 0x1FFFFFFCu,
    kBlockYoung = 2u,
    kBlockMark = 1u,
};

enum : uint32_t {
    kMaxBlockSize = 0x1FFFFFFCu,
    kSmallBlockMax = 48,       // largest block served by the size lists, header included
    kSmallListCount = 11,      // lists for 8, 12, ..., 48 bytes
    kSubHeapBlockSize = 16384, // block size asked for when a new sub-heap is carved
    kSubHeapSentinel = 0x80000008u,
    kMinSplitRest = 56,        // a large block is split only when this much would remain
    // A free large block holds its tree node (four words) and, after it, its boundary tag;
    // no large block may be smaller, or the tag would overwrite the node.
    kMinLargeBlock = 20,
    kYoungObjectLimit = 19999,
};

inline uint32_t* HeaderOf(void* payload) { return static_cast<uint32_t*>(payload) - 1; }
inline void* PayloadOf(uint32_t* header) { return header + 1; }
inline uint32_t HeaderSize(uint32_t header) { return header & kBlockSizeMask; }
inline uint32_t HeaderKind(uint32_t header) { return header & kBlockKindMask; }
inline bool HeaderIsFree(uint32_t header) { return header < kBlockObject; }
inline bool HeaderIsObject(uint32_t header) { return HeaderKind(header) == kBlockObject; }
inline uint32_t* NextBlock(uint32_t* block) {
    uint32_t size = HeaderSize(*block);
    // Walkers that meet a zero-sized header step one word.
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + (size ? size : 4));
}
// The size-list index of a small block size (8 -> 0, ..., 48 -> 10).
inline uint32_t SmallListIndex(uint32_t blockSize) { return blockSize / 4 - 2; }

#endif  // OO_BLOCK_HEADER_H
