// Allocation throughput of the heaps beside the C library's allocator, in one run: small
// objects on the object heap, VarneAlloc/VarneFree on the native heap, and malloc,
// calloc and free, for the same sizes. Each iteration allocates a batch of 1000 blocks
// and gives them back; the "AllocOnly" forms time the allocations alone.
//
// A new object comes cleared, with its class word and header written: malloc alone does
// less than that, malloc followed by clearing the same bytes does as much.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Memory/Heap/ooAllocInline.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "varne.h"

namespace {

const int kBatch = 1000;

void EnsureHeaps() {
    static bool made = false;
    if (made) return;
    gCmdLineArgs.fHeapInitial = 0x1000000;
    gCmdLineArgs.fHeapMaximum = 0x4000000;
    InitMemorySystem();
    InitHeaps();
    made = true;
}

// One batch per iteration: allocate, then free (outside the timed part when timeFree is
// false: objects are reclaimed by the collector's sweep, not one by one, so the
// allocation is what a Java program pays per object).
template <class Alloc, class Release>
void RunBatches(benchmark::State& state, Alloc alloc, Release release, bool timeFree) {
    EnsureHeaps();
    uint32_t size = static_cast<uint32_t>(state.range(0));
    std::vector<void*> batch(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; i++) batch[i] = alloc(size);
        benchmark::DoNotOptimize(batch.data());
        if (!timeFree) state.PauseTiming();
        for (int i = 0; i < kBatch; i++) release(batch[i]);
        if (!timeFree) state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The allocation as the interpreter compiles it in: the fast path inline, the rest behind it.
void* NewObject(uint32_t size) { return AllocObjectInline(gObjectHeap, nullptr, size, false, 0x1000); }
// The same through the out-of-line call, as callers without the inline header pay it.
void* NewObjectCalled(uint32_t size) { return gObjectHeap->AllocObject(size, false, 0x1000); }
void FreeObject(void* p) { gObjectHeap->Free(p); }
void* Calloc(uint32_t size) { return std::calloc(1, size); }
void* Malloc(uint32_t size) { return std::malloc(size); }
void* MallocCleared(uint32_t size) {
    void* block = std::malloc(size);
    if (block != nullptr) std::memset(block, 0, size);
    return block;
}
void Free(void* p) { std::free(p); }
void Release(void* p) { VarneFree(p); }

void BM_ObjectHeapAllocOnly(benchmark::State& state) { RunBatches(state, NewObject, FreeObject, false); }
void BM_ObjectHeapAllocCalledOnly(benchmark::State& state) { RunBatches(state, NewObjectCalled, FreeObject, false); }
void BM_GlibcMallocOnly(benchmark::State& state) { RunBatches(state, Malloc, Free, false); }
void BM_GlibcMallocClearedOnly(benchmark::State& state) { RunBatches(state, MallocCleared, Free, false); }
void BM_ObjectHeapAllocFree(benchmark::State& state) { RunBatches(state, NewObject, FreeObject, true); }
// calloc clears its block as the object heap clears every object.
void BM_GlibcCallocFree(benchmark::State& state) { RunBatches(state, Calloc, Free, true); }
void BM_VarneAllocFree(benchmark::State& state) { RunBatches(state, VarneAlloc, Release, true); }
void BM_GlibcMallocFree(benchmark::State& state) { RunBatches(state, Malloc, Free, true); }

}  // namespace

BENCHMARK(BM_ObjectHeapAllocOnly)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_ObjectHeapAllocCalledOnly)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_GlibcMallocOnly)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_GlibcMallocClearedOnly)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_ObjectHeapAllocFree)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_GlibcCallocFree)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_VarneAllocFree)->Arg(16)->Arg(40)->Arg(200)->Arg(2000);
BENCHMARK(BM_GlibcMallocFree)->Arg(16)->Arg(40)->Arg(200)->Arg(2000);
BENCHMARK_MAIN();
