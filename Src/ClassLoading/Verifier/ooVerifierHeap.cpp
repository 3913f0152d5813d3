/*
 * Hands out zeroed memory from a singly linked list of pages, each carved from front to back by a
 * used count. Alloc searches from the current page onward, adds a page at the tail when none fits,
 * and makes the page it used the current one, so room left in earlier pages is not looked at
 * again. Single blocks are never freed: Destroy releases the whole list and leaves the heap empty.
 */
#include "ClassLoading/Verifier/ooVerifierHeap.h"

#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"

// A page: its header, then its room.
struct ooVerifierPage {
    uint32_t fRoom;        // bytes after the header
    uint32_t fUsed;
    ooVerifierPage* fNext;
};
static_assert(sizeof(ooVerifierPage) == 12, "page header");

namespace {
const uint32_t kPageUnit = 4096;
const uint32_t kFirstRequest = 4096;

uint32_t RoundUp(uint32_t n, uint32_t unit) { return (n + unit - 1) / unit * unit; }

uint8_t* Room(ooVerifierPage* page) { return reinterpret_cast<uint8_t*>(page + 1); }
}  // namespace

ooVerifierPage* ooVerifierHeap::NewPage(uint32_t request) {
    // A request too large for any page is refused as the native heap refuses it.
    uint64_t bytes = RoundUp(static_cast<uint32_t>(request > 0xFFFF0000u ? 0xFFFF0000u : request) + 12, kPageUnit);
    ooVerifierPage* page = static_cast<ooVerifierPage*>(NativeAlloc(static_cast<uint32_t>(bytes)));
    page->fRoom = static_cast<uint32_t>(bytes) - 12;
    page->fUsed = 0;
    page->fNext = nullptr;
    if (fFirst == nullptr) {
        fFirst = page;
    } else {
        ooVerifierPage* last = fFirst;
        while (last->fNext != nullptr) last = last->fNext;
        last->fNext = page;
    }
    return page;
}

void* ooVerifierHeap::Alloc(uint32_t size) {
    size = RoundUp(size == 0 ? 4 : size, 4);
    ooVerifierPage* page = fCurrent;
    while (page != nullptr && page->fRoom - page->fUsed < size) page = page->fNext;
    // The first small request asks for 4096 bytes; with the 12-byte header that is 4108, rounded
    // up to 8192, so the first page has 8180 bytes of room.
    if (page == nullptr) page = NewPage(fFirst == nullptr && size <= kFirstRequest ? kFirstRequest : size);
    fCurrent = page;
    uint8_t* out = Room(page) + page->fUsed;
    page->fUsed += size;
    std::memset(out, 0, size);
    return out;
}

void ooVerifierHeap::Destroy() {
    for (ooVerifierPage* page = fFirst; page != nullptr;) {
        // The link lies inside the page, so it has to be read before the page is freed.
        ooVerifierPage* next = page->fNext;
        NativeFree(page);
        page = next;
    }
    fFirst = fCurrent = nullptr;
}

uint32_t ooVerifierHeap::PageBytes() const {
    uint32_t total = 0;
    for (ooVerifierPage* page = fFirst; page != nullptr; page = page->fNext) total += page->fRoom + 12;
    return total;
}
