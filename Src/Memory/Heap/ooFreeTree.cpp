// The free-block tree: a splay tree of free large blocks ordered by size. The in-order
// sequence is never decreasing; an inserted block goes to the right of blocks of its own
// size. Splaying keeps repeated requests of one size at the root.
#include "Memory/Heap/ooMemory.h"

namespace {

ooFreeBlock* AsNode(uint32_t* block) { return reinterpret_cast<ooFreeBlock*>(block); }

// Makes x take its parent's place (one rotation), keeping the in-order sequence.
void Rotate(ooFreeBlock** root, ooFreeBlock* x) {
    ooFreeBlock* p = x->fParent;
    ooFreeBlock* g = p->fParent;
    if (p->fLeft == x) {
        p->fLeft = x->fRight;
        if (x->fRight) x->fRight->fParent = p;
        x->fRight = p;
    } else {
        p->fRight = x->fLeft;
        if (x->fLeft) x->fLeft->fParent = p;
        x->fLeft = p;
    }
    p->fParent = x;
    x->fParent = g;
    if (g == nullptr) {
        *root = x;
    } else if (g->fLeft == p) {
        g->fLeft = x;
    } else {
        g->fRight = x;
    }
}

// Brings x to the top of the subtree whose parent is `top` (null: the whole tree).
void Splay(ooFreeBlock** root, ooFreeBlock* x, ooFreeBlock* top) {
    while (x->fParent != top) {
        ooFreeBlock* p = x->fParent;
        ooFreeBlock* g = p->fParent;
        if (g != top) {
            bool zigzig = (g->fLeft == p) == (p->fLeft == x);
            Rotate(root, zigzig ? p : x);
        }
        Rotate(root, x);
    }
}

ooFreeBlock* Rightmost(ooFreeBlock* node) {
    while (node->fRight) node = node->fRight;
    return node;
}

uint32_t ScanLargest(const ooFreeBlock* node) {
    uint32_t largest = 0;
    // Iterative walk over the whole tree without recursion: follow parent links back up.
    const ooFreeBlock* previous = nullptr;
    while (node) {
        if (previous == node->fParent) {
            if (node->fSize > largest) largest = node->fSize;
            previous = node;
            if (node->fLeft) { node = node->fLeft; continue; }
            if (node->fRight) { node = node->fRight; continue; }
            node = node->fParent;
        } else if (previous == node->fLeft && node->fRight) {
            previous = node;
            node = node->fRight;
        } else {
            previous = node;
            node = node->fParent;
        }
    }
    return largest;
}

}  // namespace

void ooMemory::FreeTreeInsert(uint32_t* block) {
    ooFreeBlock* node = AsNode(block);
    node->fLeft = node->fRight = nullptr;
    ooFreeBlock* parent = nullptr;
    ooFreeBlock** link = &fFreeTree;
    while (*link) {
        parent = *link;
        link = node->fSize < parent->fSize ? &parent->fLeft : &parent->fRight;
    }
    node->fParent = parent;
    *link = node;
    Splay(&fFreeTree, node, nullptr);
}

ooFreeBlock* ooMemory::FreeTreeBestFit(uint32_t size) {
    ooFreeBlock* best = nullptr;
    ooFreeBlock* last = nullptr;
    for (ooFreeBlock* node = fFreeTree; node;) {
        last = node;
        if (node->fSize >= size) {
            best = node;
            node = node->fLeft;
        } else {
            node = node->fRight;
        }
    }
    ooFreeBlock* top = best ? best : last;
    if (top) Splay(&fFreeTree, top, nullptr);
    return best;
}

void ooMemory::FreeTreeRemove(uint32_t* block) {
    ooFreeBlock* node = AsNode(block);
    Splay(&fFreeTree, node, nullptr);
    ooFreeBlock* left = node->fLeft;
    ooFreeBlock* right = node->fRight;
    if (left == nullptr) {
        fFreeTree = right;
        if (right) right->fParent = nullptr;
    } else {
        left->fParent = nullptr;
        fFreeTree = left;
        ooFreeBlock* joint = Rightmost(left);
        Splay(&fFreeTree, joint, nullptr);
        joint->fRight = right;
        if (right) right->fParent = joint;
    }
    node->fParent = node->fLeft = node->fRight = nullptr;
}

uint32_t ooMemory::LargestFreeBlock() { return fFreeTree ? Rightmost(fFreeTree)->fSize : 0; }

uint32_t ooMemory::LargestFreeBlockScan() { return ScanLargest(fFreeTree); }
