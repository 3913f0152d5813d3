// Process-wide counters of native memory by kind of VM record: bytes and blocks per
// category. The owner of a kind of record adds when it allocates one and subtracts when it
// frees it; the memory report reads them.
#ifndef OO_MEMORY_USAGE_COUNTERS_H
#define OO_MEMORY_USAGE_COUNTERS_H

#include <cstdint>

enum ooMemoryCategory {
    kMemByteCode,
    kMemConstPool,
    kMemOffscreenImages,
    kMemStaticData,
    kMemBitmaps,
    kMemDWK,
    kMemVTables,
    kMemCVTables,
    kMemITables,
    kMemClassMeta,
    kMemGCTables,
    kMemGCStaticTables,
    kMemMethodBlocks,
    kMemFieldBlocks,
    kMemChunkMMPointer,
    kMemChunkObjectRef,
    kMemChunkPurgeProcPtr,
    kMemChunkForwardRef,
    kMemChunkMonitorCache,
    kMemChunkProfThreadInfo,
    kMemChunkCodeFixup,
    kMemChunkWidget,
    kMemChunkMemTracker,
    kMemChunkGraphicsContext,
    kMemVMHashes,
    kMemGeneratedCode,
    kMemJarFileNameTables,
    kMemJarFileTables,
    kMemCategoryCount
};

struct MemoryUsageCounter {
    uint32_t fBytes;
    uint32_t fBlocks;
};

// The row label of a category in the memory report ("ByteCode", "TYPE_OBJECTREF", ...).
const char* MemoryCategoryName(ooMemoryCategory category);

void MemoryUsageAdd(ooMemoryCategory category, uint32_t bytes);
void MemoryUsageSubtract(ooMemoryCategory category, uint32_t bytes);
MemoryUsageCounter MemoryUsageRead(ooMemoryCategory category);

#endif  // OO_MEMORY_USAGE_COUNTERS_H
