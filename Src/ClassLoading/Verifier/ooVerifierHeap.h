// The verifier's memory: pages of the native heap served in 4-byte steps and given back
// all at once when the verifier is done with a class.
#ifndef OO_VERIFIER_HEAP_H
#define OO_VERIFIER_HEAP_H

#include <cstdint>

struct ooVerifierPage;

class ooVerifierHeap {
public:
    ooVerifierHeap() : fFirst(nullptr), fCurrent(nullptr), fOwner(nullptr) {}
    void Init(void* owner) {
        fFirst = fCurrent = nullptr;
        fOwner = owner;
    }
    // size bytes, cleared, rounded up to a multiple of 4: from the current page when it has
    // room, else from the first later page that has, else from a new page of size + 12
    // bytes rounded up to a multiple of 4096 (the first page is made for 4096 bytes). A
    // page that cannot be had throws OutOfMemoryError.
    void* Alloc(uint32_t size);
    // Frees every page.
    void Destroy();
    // Bytes of all pages, headers included (for the tests).
    uint32_t PageBytes() const;

private:
    ooVerifierPage* NewPage(uint32_t request);

    ooVerifierPage* fFirst;
    ooVerifierPage* fCurrent;
    void* fOwner;
};

#endif  // OO_VERIFIER_HEAP_H
