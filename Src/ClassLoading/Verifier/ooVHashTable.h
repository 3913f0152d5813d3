// The verifier's table of type names: 17 buckets of {next, value, hash, name} entries.
#ifndef OO_VHASH_TABLE_H
#define OO_VHASH_TABLE_H

#include <cstdint>

class ooVerifierHeap;

class ooVHashTable {
public:
    static const uint32_t kBuckets = 17;

    // The buckets come from the native heap; entries from the heap given.
    void Init(ooVerifierHeap* heap);
    void Destroy();
    // The hash of a name of length bytes: h = h/2 + c + 3h over its bytes, from 0.
    static uint32_t Hash(const char* name, uint32_t length);
    // The value stored under the name, or null.
    void* GetHashItem(const char* name, uint32_t length) const;
    // Stores the value under the name (pushed at the head of its bucket).
    void PutHashItem(const char* name, uint32_t length, void* value);

private:
    struct Entry {
        Entry* fNext;
        void* fValue;
        uint32_t fHash;
        uint32_t fLength;
        char fName[1];
    };
    Entry** fBuckets = nullptr;
    ooVerifierHeap* fHeap = nullptr;
};

#endif  // OO_VHASH_TABLE_H
