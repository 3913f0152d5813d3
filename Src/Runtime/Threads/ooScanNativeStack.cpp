// The conservative root scan of a thread's native stack and saved registers. The thread
// is outside MustComplete (or is the caller), so its stack pointer and registers were saved
// at its outermost release.
#include <pthread.h>

#include "Memory/Collector/ooCollector.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Utilities/ooSanitizer.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

// Offers a copy of the word, so a conservative root is never updated by the callback.
inline void Offer(uint32_t word, ooJThread::ScanFilter filter, ooJThread::ScanCallback callback,
                  void* a, void* b) {
    if (word == 0 || !filter(word)) return;
    uint32_t copy = word;
    callback(&copy, a, b);
}

// Offers every word of [low, high). The words belong to a stack the scan does not own,
// red zones between another thread's locals included, so the address sanitizer must not
// check these reads.
OO_NO_ADDRESS_SANITIZER void OfferWords(uint32_t low, uint32_t high, ooJThread::ScanFilter filter,
                                        ooJThread::ScanCallback callback, void* a, void* b) {
    for (uint32_t at = low; at + 4 <= high; at += 4) {
        Offer(*reinterpret_cast<volatile uint32_t*>(at), filter, callback, a, b);
    }
}

uint32_t StackTopOf(ooThread* thread) {
    pthread_attr_t attributes;
    void* address = nullptr;
    size_t size = 0;
    if (thread->fPThread != 0 && pthread_getattr_np(thread->fPThread, &attributes) == 0) {
        pthread_attr_getstack(&attributes, &address, &size);
        pthread_attr_destroy(&attributes);
    }
    if (address != nullptr) return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) + size);
    return thread->fStackTop;
}

}  // namespace

void ooJThread::ScanNativeStack(ooThread* thread, ScanCallback callback, void* a, void* b) {
    ScanNativeStackFiltered(thread, IsConservativeRoot, callback, a, b);
}

void ooJThread::ScanNativeStackFiltered(ooThread* thread, ScanFilter filter,
                                        ScanCallback callback, void* a, void* b) {
    uint32_t start = thread->fMCSavedSP;
    if (thread == ooThread_Current()) {
        SaveRegistersForScan(thread);
        start = thread->fMCSavedSP;
    }
    for (uint32_t word : thread->fMCSavedRegisters) Offer(word, filter, callback, a, b);
    uint32_t top = StackTopOf(thread);
    if (start == 0 || top == 0) return;
    uint32_t low = (start < top ? start : top) & ~3u;
    uint32_t high = start < top ? top : start;
    OfferWords(low, high, filter, callback, a, b);
}
