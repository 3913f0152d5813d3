// The free-block tree against a sorted multiset of sizes.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "../HeapTestSupport.h"

namespace {

// Drives the heap's free-block tree with random inserts, best-fit searches and removals, and
// compares it after every step with a sorted multiset of the same sizes. The blocks are
// stand-alone 16-byte slots that only claim larger sizes, so tree operations must stay within
// those four words. Block indexes move between two lists, so no block is inserted twice or removed
// while absent.
struct FakeBlocks {
    std::vector<uint32_t> fWords;
    explicit FakeBlocks(size_t count) : fWords(count * 4) {}
    uint32_t* At(size_t i) { return &fWords[i * 4]; }
};

// An in-order walk, so the sizes come out ascending only if the search order holds. A failed
// assertion leaves just the current call, which is why the test checks for fatal failures
// afterwards.
void CheckTree(ooFreeBlock* node, ooFreeBlock* parent, std::vector<uint32_t>* sizes) {
    if (node == nullptr) return;
    ASSERT_EQ(node->fParent, parent);
    CheckTree(node->fLeft, node, sizes);
    sizes->push_back(node->fSize);
    CheckTree(node->fRight, node, sizes);
}

TEST(FreeTreeTest, RandomInsertBestFitAndRemoveFollowASortedMultiset) {
    TestHeap heap(0, 0, 0, false);
    const size_t kBlocks = 3000;
    FakeBlocks blocks(kBlocks);
    std::multiset<uint32_t> model;
    std::vector<size_t> inTree, outOfTree;
    std::mt19937 random(7);
    for (size_t i = 0; i < kBlocks; i++) outOfTree.push_back(i);
    for (int step = 0; step < 20000; step++) {
        int action = random() % 3;
        if (action == 0 && !outOfTree.empty()) {
            size_t pick = random() % outOfTree.size();
            size_t i = outOfTree[pick];
            outOfTree[pick] = outOfTree.back();
            outOfTree.pop_back();
            uint32_t size = 56 + 4 * (random() % 64);  // many equal sizes
            blocks.At(i)[0] = size;
            heap->FreeTreeInsert(blocks.At(i));
            model.insert(size);
            inTree.push_back(i);
        } else if (action == 1) {
            // Requests run from 40 to 356 while sizes run from 56 to 308, so some fit every block
            // and some fit none.
            uint32_t request = 40 + 4 * (random() % 80);
            ooFreeBlock* found = heap->FreeTreeBestFit(request);
            auto expected = model.lower_bound(request);
            if (expected == model.end()) {
                ASSERT_EQ(found, nullptr);
            } else {
                ASSERT_NE(found, nullptr);
                ASSERT_EQ(found->fSize, *expected);
                ASSERT_EQ(heap->fFreeTree, found) << "best fit is splayed to the root";
            }
        } else if (!inTree.empty()) {
            size_t pick = random() % inTree.size();
            size_t i = inTree[pick];
            inTree[pick] = inTree.back();
            inTree.pop_back();
            // Erasing through an iterator drops one entry; erasing by value would drop all equal
            // sizes.
            model.erase(model.find(blocks.At(i)[0]));
            heap->FreeTreeRemove(blocks.At(i));
            outOfTree.push_back(i);
        }
        std::vector<uint32_t> sizes;
        CheckTree(heap->fFreeTree, nullptr, &sizes);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "step " << step;
        ASSERT_EQ(sizes, std::vector<uint32_t>(model.begin(), model.end())) << "step " << step;
        uint32_t largest = model.empty() ? 0 : *model.rbegin();
        ASSERT_EQ(heap->LargestFreeBlock(), largest);
        ASSERT_EQ(heap->LargestFreeBlockScan(), largest);
    }
}

}  // namespace
