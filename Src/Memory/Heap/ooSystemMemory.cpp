#include "Memory/Heap/ooSystemMemory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
// Every chained block's first word points at the previously chained one. The chain is
// only written; it records which system memory the heaps took.
std::atomic<void*> sSystemBlockChain{nullptr};
}  // namespace

void* AllocSystemBlock(uint32_t size) {
    void* block = SystemChunkAlloc(size);
    if (block == nullptr) {
        std::printf("FATAL ERROR: failed to allocate system block of %lu bytes. Aborting.\n",
                    static_cast<unsigned long>(size));
        std::fflush(stdout);
        std::exit(1);
    }
    return block;
}

void FreeSystemBlock(void* block) { SystemChunkFree(block); }

void* AllocChainedSystemBlock(uint32_t size) {
    if (size > 0xFFFFFF00u) return nullptr;  // the chunk adds its own words
    void** link = static_cast<void**>(SystemChunkAlloc(size + 4));
    if (link == nullptr) return nullptr;
    LinkSystemBlock(link);
    return link + 1;
}

void LinkSystemBlock(void* chunk) {
    void** link = static_cast<void**>(chunk);
    void* head = sSystemBlockChain.load(std::memory_order_relaxed);
    do {
        *link = head;
    } while (!sSystemBlockChain.compare_exchange_weak(head, link, std::memory_order_release,
                                                      std::memory_order_relaxed));
}

void* SystemBlockChainHead() { return sSystemBlockChain.load(std::memory_order_acquire); }
