// Allocation throughput of the heaps beside the C library's malloc and free, in one run:
// small objects on the object heap, VarneAlloc/VarneFree on the native heap, and
// malloc/free, for the same sizes. Each iteration allocates a batch and frees it again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Memory/ooMemory.h"
#include "Runtime/ooCmdLineArgs.h"
#include "Runtime/ooLifeCycleServices.h"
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

void BM_ObjectHeapSmallObjects(benchmark::State& state) {
    EnsureHeaps();
    uint32_t size = static_cast<uint32_t>(state.range(0));
    std::vector<void*> batch(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; i++) batch[i] = gObjectHeap->AllocObject(size, false, 0x1000);
        benchmark::DoNotOptimize(batch.data());
        for (int i = 0; i < kBatch; i++) gObjectHeap->Free(batch[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_VarneAllocFree(benchmark::State& state) {
    EnsureHeaps();
    uint32_t size = static_cast<uint32_t>(state.range(0));
    std::vector<void*> batch(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; i++) batch[i] = VarneAlloc(size);
        benchmark::DoNotOptimize(batch.data());
        for (int i = 0; i < kBatch; i++) VarneFree(batch[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Allocation alone: objects are reclaimed by the collector's sweep, not one by one, so
// the allocation is what a Java program pays per object. The batch is given back
// outside the timed part.
void BM_ObjectHeapAllocOnly(benchmark::State& state) {
    EnsureHeaps();
    uint32_t size = static_cast<uint32_t>(state.range(0));
    std::vector<void*> batch(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; i++) batch[i] = gObjectHeap->AllocObject(size, false, 0x1000);
        benchmark::DoNotOptimize(batch.data());
        state.PauseTiming();
        for (int i = 0; i < kBatch; i++) gObjectHeap->Free(batch[i]);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_GlibcMallocOnly(benchmark::State& state) {
    size_t size = static_cast<size_t>(state.range(0));
    std::vector<void*> batch(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; i++) batch[i] = std::malloc(size);
        benchmark::DoNotOptimize(batch.data());
        state.PauseTiming();
        for (int i = 0; i < kBatch; i++) std::free(batch[i]);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The C library's pair; the zeroing of calloc matches the object heap's zeroed objects.
void BM_GlibcCallocFree(benchmark::State& state) {
    size_t size = static_cast<size_t>(state.range(0));
    std::vector<void*> batch(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; i++) batch[i] = std::calloc(1, size);
        benchmark::DoNotOptimize(batch.data());
        for (int i = 0; i < kBatch; i++) std::free(batch[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_GlibcMallocFree(benchmark::State& state) {
    size_t size = static_cast<size_t>(state.range(0));
    std::vector<void*> batch(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; i++) batch[i] = std::malloc(size);
        benchmark::DoNotOptimize(batch.data());
        for (int i = 0; i < kBatch; i++) std::free(batch[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

}  // namespace

BENCHMARK(BM_ObjectHeapAllocOnly)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_GlibcMallocOnly)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_ObjectHeapSmallObjects)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_GlibcCallocFree)->Arg(16)->Arg(24)->Arg(40);
BENCHMARK(BM_VarneAllocFree)->Arg(16)->Arg(40)->Arg(200)->Arg(2000);
BENCHMARK(BM_GlibcMallocFree)->Arg(16)->Arg(40)->Arg(200)->Arg(2000);
