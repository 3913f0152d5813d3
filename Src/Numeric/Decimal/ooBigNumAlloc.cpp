// Big-number records and their free lists.
#include "Numeric/Decimal/ooBigNum.h"
#include "Numeric/Decimal/ooNumericLocks.h"
#include "Numeric/Decimal/ooNumericMemory.h"

namespace {
// One list per size class, linked through `next` and touched only under kFreeListLock.
BigNum* sFreeLists[kBigNumFreeLists];
}

BigNum* BigNum_Alloc(int k) {
    BigNum* b = nullptr;
    // Classes without a list go straight to the allocator, as does an empty list.
    if (k < kBigNumFreeLists) {
        ooNumericLocks_Enter(kFreeListLock);
        b = sFreeLists[k];
        if (b != nullptr) sFreeLists[k] = b->next;
        ooNumericLocks_Leave(kFreeListLock);
    }
    if (b == nullptr) {
        if (k > 28) return nullptr;  // beyond any size the address space allows
        size_t words = size_t(1) << k;
        b = static_cast<BigNum*>(ooNumericAlloc(sizeof(BigNum) + words * sizeof(uint32_t)));
        if (b == nullptr) return nullptr;
        b->k = k;
        b->maxwds = int(words);
    }
    // A recycled record still has its old link, sign and length. Its k and maxwds remain right
    // because it was filed under its own class; the words are not cleared.
    b->next = nullptr;
    b->sign = 0;
    b->wds = 0;
    return b;
}

void BigNum_Free(BigNum* b) {
    if (b == nullptr) return;
    if (b->k >= kBigNumFreeLists) {
        ooNumericFree(b);
        return;
    }
    ooNumericLocks_Enter(kFreeListLock);
    b->next = sFreeLists[b->k];
    sFreeLists[b->k] = b;
    ooNumericLocks_Leave(kFreeListLock);
}
