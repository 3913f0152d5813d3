// The transition cache: one transition vector per distinct call target, found or made by
// (class, member, signature, kind, sub-kind, static flag) and the class's loader.
//
// A hash table of 1024 chains that never grows. The hash is the CRC-32 of at most the
// first 40 bytes of the class name, XORed with those of the member name and signature
// when a member is named, and with the CRC-32 of the loader word when the class has a
// loader; a lookup then compares the names in full, so names that differ only after 40
// bytes share a chain and are still told apart.
//
// The cache takes no lock: its owner serialises every call, enumerations included (the
// compiler's instance under "TransitionCacheLock"). Vectors keep their addresses until
// their class is purged.
#ifndef OO_TRANSITION_CACHE_H
#define OO_TRANSITION_CACHE_H

#include <cstdint>

#include "Execution/Linkage/ooTransitionVector.h"

struct ooClass;

struct ooTransitionCache {
    static const uint32_t kBucketCount = 1024;
    static const uint32_t kHashedLength = 40;

    uint32_t fBucketCount;
    uint32_t fCount;                 // vectors added since Init; purging leaves it alone
    uint32_t fIteratorIndex;
    ooTransitionVector* fIteratorNode;
    ooTransitionVector** fBuckets;

    // Sets up an allocated record: 1024 cleared chains, count 0, iterator at the start.
    static void Init(ooTransitionCache* cache);
    // Frees every vector and the chains; the record may be set up again with Init.
    static void Release(ooTransitionCache* cache);

    // The vector for the request, made and bound to the resolver when there is none yet.
    // cls is a loaded class record; member and signature are NUL-terminated UTF-8 texts
    // that outlive the vector (null for a class vector, kind 0).
    static ooTransitionVector* FindOrAddMember(ooTransitionCache* cache, ooClass* cls, const char* member,
                                               const char* signature, uint8_t kind, uint8_t subKind,
                                               bool isStatic);
    // The same, answering the link that points at the vector, through which the caller
    // may later replace it.
    static ooTransitionVector** FindOrAddMemberSlot(ooTransitionCache* cache, ooClass* cls, const char* member,
                                                    const char* signature, uint8_t kind, uint8_t subKind,
                                                    bool isStatic);

    // Every vector, bucket by bucket, each chain from its head; null at the end. One
    // enumeration at a time: the position lives in the record.
    static ooTransitionVector* First(ooTransitionCache* cache);
    static ooTransitionVector* Next(ooTransitionCache* cache);

    // Unlinks and frees every class-bound vector of the class.
    static void PurgeClass(ooTransitionCache* cache, ooClass* cls);

    // The hash of a request (exposed for the tests of chain sharing).
    static uint32_t Hash(const char* className, const char* member, const char* signature, const void* loader);
};

#endif  // OO_TRANSITION_CACHE_H
