/*
 * Keeps one pair of atomic counters, bytes and blocks, for each memory category, with the category
 * as the index into both the counters and the labels. Nothing is checked here: callers must pass a
 * category below kMemCategoryCount.
 */
#include "Memory/Heap/ooMemoryUsageCounters.h"

#include <atomic>

namespace {

// Updated from many subsystems under their own locks: the counters themselves are atomic
// so that two owners never lose each other's updates.
struct AtomicCounter {
    std::atomic<uint32_t> fBytes;
    std::atomic<uint32_t> fBlocks;
};
AtomicCounter sCounters[kMemCategoryCount];

// The labels follow the order of ooMemoryCategory, so a category inserted in one list alone would
// shift the names of those after it.
const char* const kNames[kMemCategoryCount] = {
    "ByteCode",       "Const Pool",          "Offscreen Images",    "Static Data",       "Bitmaps",
    "DWK",            "VTables",             "CVTables",            "ITables",           "Class Meta",
    "GCTables",       "GCStaticTables",      "Method Blocks",       "Field Blocks",      "TYPE_MMPOINTER",
    "TYPE_OBJECTREF", "TYPE_PURGEPROCPTR",   "TYPE_FORWARDREF",     "TYPE_MONITORCACHE", "TYPE_PROFTHREADINFO",
    "TYPE_CODEFIXUP", "TYPE_WIDGET",         "TYPE_MEMTRACKER",     "TYPE_GRAPHICSCONTEXT",
    "VM Hashes",      "Generated Code",      "JAR File Name Tables", "JAR File Tables",
};

}  // namespace

const char* MemoryCategoryName(ooMemoryCategory category) { return kNames[category]; }

void MemoryUsageAdd(ooMemoryCategory category, uint32_t bytes) {
    sCounters[category].fBytes.fetch_add(bytes, std::memory_order_relaxed);
    sCounters[category].fBlocks.fetch_add(1, std::memory_order_relaxed);
}

// Needs the byte count given to MemoryUsageAdd; taking off more than was added wraps the unsigned
// counter.
void MemoryUsageSubtract(ooMemoryCategory category, uint32_t bytes) {
    sCounters[category].fBytes.fetch_sub(bytes, std::memory_order_relaxed);
    sCounters[category].fBlocks.fetch_sub(1, std::memory_order_relaxed);
}

// Two separate loads: during an update the bytes may already include a block that fBlocks does
// not.
MemoryUsageCounter MemoryUsageRead(ooMemoryCategory category) {
    return MemoryUsageCounter{sCounters[category].fBytes.load(std::memory_order_relaxed),
                              sCounters[category].fBlocks.load(std::memory_order_relaxed)};
}
