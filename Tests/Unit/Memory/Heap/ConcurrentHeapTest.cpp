// Several threads allocating and freeing on the shared native heap at once.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "../HeapTestSupport.h"
#include "varne.h"

namespace {

TEST(ConcurrentHeapTest, ThreadsNeverShareOrLoseBlocks) {
    ASSERT_EQ(MakeHeaps(0x400000, 0x4000000), 1);
    uint32_t usedBefore = gNativeHeap->fUsed;
    std::atomic<int> damaged{0};
    auto worker = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::vector<std::pair<uint32_t*, uint32_t>> held;
        for (int step = 0; step < 20000; step++) {
            if (held.empty() || random() % 100 < 55) {
                uint32_t words = 1 + random() % (random() % 4 == 0 ? 600 : 12);
                uint32_t* block = static_cast<uint32_t*>(VarneAlloc(words * 4));
                for (uint32_t i = 0; i < words; i++) block[i] = seed ^ i ^ reinterpret_cast<uint32_t>(block);
                held.emplace_back(block, words);
            } else {
                size_t pick = random() % held.size();
                auto entry = held[pick];
                held[pick] = held.back();
                held.pop_back();
                for (uint32_t i = 0; i < entry.second; i++) {
                    if (entry.first[i] != (seed ^ i ^ reinterpret_cast<uint32_t>(entry.first))) {
                        damaged++;
                        break;
                    }
                }
                if (VarneFree(entry.first) != 0) damaged++;
            }
        }
        for (auto& entry : held) VarneFree(entry.first);
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; t++) threads.emplace_back(worker, 100 + t);
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(damaged.load(), 0);
    EXPECT_EQ(gNativeHeap->fUsed, usedBefore);
    Shadow none;
    // The heap holds blocks made by set-up (mark stack, records) only on the system heap;
    // the object heap, which is the native heap here, must be empty again.
    EXPECT_TRUE(HeapIsConsistent(gNativeHeap, none));
}

}  // namespace
