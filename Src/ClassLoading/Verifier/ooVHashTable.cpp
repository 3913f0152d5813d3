/*
 * Maps a name's bytes to a caller's pointer through chained buckets. Init must come before a
 * lookup or a store, and Destroy frees the bucket array alone, because the entries live in the
 * heap given to Init.
 */
#include "ClassLoading/Verifier/ooVHashTable.h"

#include <cstddef>
#include <cstring>

#include "ClassLoading/Verifier/ooVerifierHeap.h"
#include "Memory/Heap/ooNativeHeap.h"

void ooVHashTable::Init(ooVerifierHeap* heap) {
    fHeap = heap;
    fBuckets = static_cast<Entry**>(NativeAlloc(kBuckets * sizeof(Entry*)));
    std::memset(fBuckets, 0, kBuckets * sizeof(Entry*));
}

void ooVHashTable::Destroy() {
    if (fBuckets != nullptr) NativeFree(fBuckets);
    fBuckets = nullptr;
}

uint32_t ooVHashTable::Hash(const char* name, uint32_t length) {
    uint32_t h = 0;
    // Bytes 97 and 98 give 97, then 48 + 98 + 291 = 437, which is bucket 437 % 17 = 12.
    for (uint32_t i = 0; i < length; ++i) h = h / 2 + static_cast<uint8_t>(name[i]) + 3 * h;
    return h;
}

void* ooVHashTable::GetHashItem(const char* name, uint32_t length) const {
    uint32_t hash = Hash(name, length);
    for (Entry* e = fBuckets[hash % kBuckets]; e != nullptr; e = e->fNext)
        if (e->fHash == hash && e->fLength == length && std::memcmp(e->fName, name, length) == 0) return e->fValue;
    return nullptr;
}

void ooVHashTable::PutHashItem(const char* name, uint32_t length, void* value) {
    uint32_t hash = Hash(name, length);
    // The name is stored inline after the header, with one byte more for the closing zero.
    Entry* e = static_cast<Entry*>(fHeap->Alloc(static_cast<uint32_t>(offsetof(Entry, fName)) + length + 1));
    e->fValue = value;
    e->fHash = hash;
    e->fLength = length;
    std::memcpy(e->fName, name, length);
    e->fName[length] = 0;
    Entry** bucket = &fBuckets[hash % kBuckets];
    e->fNext = *bucket;
    *bucket = e;
}
