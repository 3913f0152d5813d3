// The cache of 5^4, 5^8, 5^16, ...: each element the square of the one before. An
// element is computed without a lock and linked under "Numeric::P5SLock"; when another
// thread linked one first, that one is used and the new one released.
#include "Numeric/Decimal/ooBigNum.h"
#include "Numeric/Decimal/ooNumericLocks.h"

namespace {
BigNum* sFirst = nullptr;  // 5^4; each element's `next` is its square
}

const BigNum* BigNum_PowerOfFiveSquare(int index) {
    BigNum** link = &sFirst;
    const BigNum* previous = nullptr;
    for (int i = 0;; ++i) {
        BigNum* element = __atomic_load_n(link, __ATOMIC_ACQUIRE);
        if (element == nullptr) {
            BigNum* made = previous == nullptr ? BigNum_FromInt(625)
                                               : BigNum_Multiply(previous, previous);
            if (made == nullptr) return nullptr;
            ooNumericLocks_Enter(kPowersOfFiveLock);
            element = __atomic_load_n(link, __ATOMIC_ACQUIRE);
            if (element == nullptr) {
                made->next = nullptr;
                __atomic_store_n(link, made, __ATOMIC_RELEASE);
                element = made;
                made = nullptr;
            }
            ooNumericLocks_Leave(kPowersOfFiveLock);
            BigNum_Free(made);  // another thread linked the same power first
        }
        if (i == index) return element;
        previous = element;
        link = &element->next;
    }
}
