/*
 * Sets up heaps for the unit tests and checks a heap's records against the blocks a test believes
 * it holds. MakeHeaps prepares the memory system once, passes the sizes through gCmdLineArgs and
 * builds the heaps; TestHeap builds a single heap record by itself. HeapIsConsistent first walks
 * the regions block by block, then compares what it found with the free tree, the small lists, the
 * caller's Shadow and the heap's counters. It takes no lock of its own, so the heap must be at
 * rest meanwhile.
 */
#include "HeapTestSupport.h"

#include <set>
#include <sstream>
#include <vector>

#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

// Collects findings as text. Writing anything to it marks the check as failed, so one run can
// report several faults together.
struct Failure {
    std::ostringstream fText;
    bool fFailed = false;
    template <class T>
    Failure& operator<<(const T& value) {
        fFailed = true;
        fText << value;
        return *this;
    }
};

// Block sizes are in bytes, while adding to a uint32_t pointer would step four bytes at a time.
uint32_t* Advance(uint32_t* p, uint32_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(p) + bytes);
}

// Visits left, node, right, so inOrder comes out sorted by size if the tree is well ordered; the
// caller checks that.
void CollectTree(ooFreeBlock* node, ooFreeBlock* parent, std::vector<ooFreeBlock*>* inOrder, Failure& failure) {
    if (node == nullptr) return;
    if (node->fParent != parent) failure << "tree node " << node << " has a wrong parent link; ";
    CollectTree(node->fLeft, node, inOrder, failure);
    inOrder->push_back(node);
    CollectTree(node->fRight, node, inOrder, failure);
}

}  // namespace

TestHeap::TestHeap(uint32_t growth, uint32_t initial, uint32_t maximum, bool collected)
    : fRecord(static_cast<ooMemory*>(::operator new(sizeof(ooMemory)))) {
    // The record is raw memory without a constructor call, so Init must come first. The maximum is
    // not one of its arguments and is set afterwards.
    fRecord->Init(growth, initial, collected);
    fRecord->fMaxSize = maximum;
    fRecord->fReady = 1;
}

void EnsureMemorySystem() {
    static bool done = false;
    if (!done) {
        InitMemorySystem();
        done = true;
    }
}

// InitHeaps takes no arguments, so the sizes must be in gCmdLineArgs before the call. Its result
// is returned; the tests expect 1.
int MakeHeaps(uint32_t heapInitial, uint32_t heapMaximum, uint32_t nativeInitial, uint32_t nativeMaximum) {
    EnsureMemorySystem();
    gCmdLineArgs.fHeapInitial = heapInitial;
    gCmdLineArgs.fHeapMaximum = heapMaximum;
    gCmdLineArgs.fNativeHeapInitial = nativeInitial;
    gCmdLineArgs.fNativeHeapMaximum = nativeMaximum;
    return InitHeaps();
}

::testing::AssertionResult HeapIsConsistent(ooMemory* heap, const Shadow& shadow) {
    Failure failure;
    std::set<uint32_t*> freeLarge;
    std::set<uint32_t*> freeSmall;
    Shadow found;
    uint32_t regionTotal = 0;
    for (HeapRegion* region = heap->fHeapList; region; region = region->fNext) {
        regionTotal += region->fSize;
        if (region->fZeroTag != 0) failure << "region " << region << " word 2 is not 0; ";
        uint32_t* end = region->End();
        if (*end != 0) failure << "region " << region << " has no end word; ";
        bool previousFree = false;
        for (uint32_t* p = region->Blocks(); p < end;) {
            uint32_t header = *p;
            uint32_t size = HeaderSize(header);
            // A block holds at least a header and a boundary tag, 4 bytes each. The walk leaves
            // the region on a bad size, since a size of 0 would never advance.
            if (size < 8 || Advance(p, size) > end) {
                failure << "block " << p << " has a bad size " << size << "; ";
                break;
            }
            if (p[size / 4 - 1] != size) failure << "block " << p << " has a bad boundary tag; ";
            bool isFree = HeaderIsFree(header);
            if (isFree) {
                // Neighbouring free blocks should have been merged into one.
                if (previousFree) failure << "free block " << p << " follows a free block; ";
                if (header != size) failure << "free block " << p << " carries flag bits; ";
                freeLarge.insert(p);
            } else if (HeaderKind(header) == kBlockSubHeap) {
                // The last word is the boundary tag and the one before it the sentinel. In a
                // sub-heap of 64 bytes the small blocks fill offsets 4 to 55, with the sentinel at
                // 56 and the tag at 60.
                if (*Advance(p, size - 8) != kSubHeapSentinel) failure << "sub-heap " << p << " has no sentinel; ";
                for (uint32_t* q = p + 1; q < Advance(p, size - 8);) {
                    uint32_t inner = *q;
                    uint32_t innerSize = HeaderSize(inner);
                    if (innerSize < 4 || Advance(q, innerSize) > Advance(p, size - 8)) {
                        failure << "small block " << q << " has a bad size; ";
                        break;
                    }
                    if (HeaderIsFree(inner)) {
                        // A free piece of 4 bytes has no room for a list link and is passed over.
                        // One above kSmallBlockMax is allowed only at the heap's sub-heap cursor.
                        if (innerSize >= 8 && innerSize <= kSmallBlockMax) freeSmall.insert(q);
                        else if (innerSize > kSmallBlockMax && q != heap->fSubHeapCursor)
                            failure << "free small block " << q << " of " << innerSize << " is lost; ";
                    } else {
                        // The small blocks are recorded, not the sub-heap around them, so a Shadow
                        // must list them the same way.
                        found[q] = ShadowBlock{innerSize, HeaderKind(inner)};
                    }
                    q = Advance(q, innerSize);
                }
            } else {
                found[p] = ShadowBlock{size, HeaderKind(header)};
            }
            previousFree = isFree;
            p = Advance(p, size);
        }
    }
    if (regionTotal != heap->fHeapSize) failure << "heap size " << heap->fHeapSize << " != regions " << regionTotal << "; ";

    std::vector<ooFreeBlock*> inOrder;
    CollectTree(heap->fFreeTree, nullptr, &inOrder, failure);
    std::set<uint32_t*> inTree;
    for (size_t i = 0; i < inOrder.size(); i++) {
        if (i > 0 && inOrder[i - 1]->fSize > inOrder[i]->fSize) failure << "tree out of order; ";
        inTree.insert(reinterpret_cast<uint32_t*>(inOrder[i]));
    }
    // Comparing the sets finds both a free block missing from the tree and a tree node that is no
    // free block.
    if (inTree != freeLarge) failure << "tree holds " << inTree.size() << " blocks, walk found " << freeLarge.size() << " free large blocks; ";
    if (!inOrder.empty() && heap->LargestFreeBlock() != inOrder.back()->fSize) failure << "largest free block wrong; ";

    std::set<uint32_t*> listed;
    for (uint32_t i = 0; i < kSmallListCount; i++) {
        for (uint32_t* b = heap->fSmallLists[i]; b; b = reinterpret_cast<uint32_t*>(b[1])) {
            // List i holds blocks of one size, 8 + 4 * i bytes: list 3 holds those of 20.
            if (*b != 8 + 4 * i) failure << "list " << i << " holds a block of header " << *b << "; ";
            // A block seen before may mean a list that runs in a circle, so the walk of this list
            // stops.
            if (!listed.insert(b).second) {
                failure << "block " << b << " listed twice; ";
                break;
            }
        }
    }
    if (listed != freeSmall) failure << "lists hold " << listed.size() << " blocks, walk found " << freeSmall.size() << "; ";

    uint32_t used = 0, raw = 0;
    for (auto& entry : shadow) {
        used += entry.second.fSize;
        if (entry.second.fKind == kBlockRaw) raw += entry.second.fSize;
        auto it = found.find(entry.first);
        if (it == found.end()) failure << "held block " << entry.first << " not found; ";
        else if (it->second.fSize != entry.second.fSize || it->second.fKind != entry.second.fKind)
            failure << "held block " << entry.first << " changed; ";
    }
    // The loop above finds held blocks that are gone; this count finds allocated blocks that the
    // test does not hold.
    if (found.size() != shadow.size()) failure << "walk found " << found.size() << " allocated blocks, held " << shadow.size() << "; ";
    if (used != heap->fUsed) failure << "fUsed " << heap->fUsed << " != " << used << "; ";
    if (raw != heap->fRawBytes) failure << "fRawBytes " << heap->fRawBytes << " != " << raw << "; ";
    if (failure.fFailed) return ::testing::AssertionFailure() << failure.fText.str();
    return ::testing::AssertionSuccess();
}
