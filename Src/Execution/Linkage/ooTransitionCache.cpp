/*
 * Finds or makes the callable vector for a class or member. A request is hashed to a chain and
 * compared with the vectors there; when none matches, a new one is linked at the chain's end.
 * Names come from a vector's own texts before resolution and from its method or field record
 * afterwards, so the same request can be matched in both states. The enumeration position lives in
 * the cache record, where First, Next and PurgeClass all change it.
 */
#include "Execution/Linkage/ooTransitionCache.h"

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Utilities/ooCRC32.h"

namespace {

const char* TextOf(ooString* string) {
    if (string == nullptr) return "";
    // The UTF-8 form must be ensured before fUTFText is read.
    ooString::EnsureUTF8(string);
    return reinterpret_cast<const char*>(string->fUTFText);
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// A range test that relies on the method kinds being numbered without a gap, 1 to 5.
bool IsMethodKind(uint8_t kind) { return kind >= ooTV_CONSTRUCTOR && kind <= ooTV_INTERFACE_METHOD; }

// The names a vector stands for, read from its resolved records or from its own texts.
struct Names {
    const char* fClass;
    const char* fMember;
    const char* fSignature;
};

Names NamesOf(const ooTransitionVector* vector) {
    uint8_t kind = vector->Kind();
    // Once a member is resolved, fMethod points to a record and the signature's word may hold an
    // offset or address, so neither may be read as text any more.
    if (vector->IsResolved() && kind != ooTV_CLASS) {
        if (IsMethodKind(kind)) {
            const ooMethod* method = static_cast<const ooMethod*>(vector->fMethod);
            return {TextOf(method->fClass->fName), TextOf(method->fName), TextOf(method->fSignature)};
        }
        const ooField* field = static_cast<const ooField*>(vector->fMethod);
        return {TextOf(static_cast<ooClass*>(vector->fClass)->fName), TextOf(field->fName),
                TextOf(field->fSignature)};
    }
    // fClass is a class record when either flag is set and plain text otherwise; reading it the
    // wrong way would treat a record as characters.
    const char* className = vector->IsClassBound() || vector->IsResolved()
                                ? TextOf(static_cast<ooClass*>(vector->fClass)->fName)
                                : static_cast<const char*>(vector->fClass);
    if (kind == ooTV_CLASS) return {className, "", ""};
    return {className, OrEmpty(static_cast<const char*>(vector->fMethod)), OrEmpty(vector->fSignature)};
}

struct Request {
    ooClass* fClass;
    const char* fClassName;
    const char* fMember;
    const char* fSignature;
    uint8_t fKind;
    uint8_t fSubKind;
    bool fStatic;
};

// Compares the cheap fields before the names. The loader takes part because classes of the same
// name under different loaders need separate vectors.
bool Matches(const ooTransitionVector* vector, const Request& request) {
    if (vector->Kind() != request.fKind || vector->fSubKind != request.fSubKind) return false;
    if (vector->fLoader != request.fClass->fClassLoader || vector->IsStatic() != request.fStatic) return false;
    Names names = NamesOf(vector);
    if (std::strcmp(names.fClass, request.fClassName) != 0) return false;
    if (request.fKind == ooTV_CLASS) return true;
    return std::strcmp(names.fMember, OrEmpty(request.fMember)) == 0 &&
           std::strcmp(names.fSignature, OrEmpty(request.fSignature)) == 0;
}

// Returns the link that points at the match, or the null link ending the chain, so the caller can
// append by storing through it.
ooTransitionVector** FindSlot(ooTransitionCache* cache, const Request& request) {
    const char* member = request.fKind == ooTV_CLASS ? nullptr : request.fMember;
    uint32_t hash =
        ooTransitionCache::Hash(request.fClassName, member, request.fSignature, request.fClass->fClassLoader);
    // The mask replaces a modulo and needs a power-of-two bucket count: with 1024 buckets, hash
    // 0x12345678 gives bucket 0x278, which is 632.
    ooTransitionVector** slot = &cache->fBuckets[hash & (cache->fBucketCount - 1)];
    while (*slot != nullptr && !Matches(*slot, request)) slot = &(*slot)->fCacheNext;
    return slot;
}

// Whether the jump's displacement would straddle a 64-byte cache line, where rebinding
// would not be one access.
bool DisplacementStraddlesLine(const void* vector) {
    // The displacement is four bytes long, so starting at byte 60 of a line it still ends at byte
    // 63; from 61 on it crosses into the next line.
    return ((reinterpret_cast<uintptr_t>(vector) + OO_TV_DISPLACEMENT) & 63) > 60;
}

// Vectors live in native-heap blocks a little longer than a vector: at the block's start,
// or 8 bytes in when the displacement would straddle a line there (the start then lies
// 55 to 57 bytes into a line, so 8 bytes on it lies at most 1 byte in). The word after
// the vector records which, for FreeVector. Blocks of one size are often carved at a
// stride of whole lines, so drawing more blocks until one fits is no remedy.
const uint32_t kVectorShift = 8;
const uint32_t kVectorBlockSize = sizeof(ooTransitionVector) + kVectorShift + sizeof(uint32_t);

ooTransitionVector* AllocVector() {
    uint8_t* block = static_cast<uint8_t*>(NativeAlloc(kVectorBlockSize));
    // A block 56 bytes into a line would put the displacement at byte 62, so the vector moves 8
    // bytes on to the next line's start and its displacement lands at byte 6.
    uint32_t shift = DisplacementStraddlesLine(block) ? kVectorShift : 0;
    uint8_t* vector = block + shift;
    std::memcpy(vector + sizeof(ooTransitionVector), &shift, sizeof shift);
    return reinterpret_cast<ooTransitionVector*>(vector);
}

void FreeVector(ooTransitionVector* vector) {
    uint8_t* at = reinterpret_cast<uint8_t*>(vector);
    uint32_t shift;
    // The block may begin before the vector, and NativeFree must get the address that NativeAlloc
    // returned.
    std::memcpy(&shift, at + sizeof(ooTransitionVector), sizeof shift);
    NativeFree(at - shift);
}

ooTransitionVector* NewVector(const Request& request) {
    ooTransitionVector* vector = AllocVector();
    // The clearing is needed by ooTransitionVector_SetDispatch, which takes a zero first stub byte
    // to mean that the opcodes are still to be written.
    std::memset(vector, 0, sizeof *vector);
    vector->fClass = request.fClass;
    // A virtual method, kind 4, gives 4 << 3 | 2 = 0x22; the static bit is added below.
    vector->fKind = static_cast<uint8_t>(request.fKind << 3 | ooTV_CLASS_BOUND);
    if (request.fKind != ooTV_CLASS) {
        // Only the pointers are kept, so the texts must live as long as the vector.
        vector->fMethod = const_cast<char*>(request.fMember);
        vector->fSignature = request.fSignature;
        vector->fSubKind = request.fSubKind;
    }
    if (request.fStatic) vector->fKind |= ooTV_STATIC;
    vector->fLoader = request.fClass->fClassLoader;
    ooTransitionVector_Init(vector);
    return vector;
}

// The first vector at or after the bucket, leaving the iterator there.
ooTransitionVector* SettleIterator(ooTransitionCache* cache) {
    // A null node means the current chain is used up, so the search moves to the next bucket's
    // head and skips empty ones.
    while (cache->fIteratorNode == nullptr) {
        if (++cache->fIteratorIndex >= cache->fBucketCount) {
            cache->fIteratorIndex = cache->fBucketCount;
            return nullptr;
        }
        cache->fIteratorNode = cache->fBuckets[cache->fIteratorIndex];
    }
    return cache->fIteratorNode;
}

}  // namespace

uint32_t ooTransitionCache::Hash(const char* className, const char* member, const char* signature,
                                 const void* loader) {
    uint32_t hash = CRC32String(className, kHashedLength);
    if (member != nullptr) {
        // XOR ignores order, so swapping the member and signature texts gives the same hash;
        // Matches separates such requests.
        hash ^= CRC32String(member, kHashedLength) ^ CRC32String(OrEmpty(signature), kHashedLength);
    }
    if (loader != nullptr) hash ^= CRC32Word(reinterpret_cast<uint32_t>(loader));
    return hash;
}

void ooTransitionCache::Init(ooTransitionCache* cache) {
    cache->fBucketCount = kBucketCount;
    cache->fCount = 0;
    cache->fIteratorIndex = 0;
    cache->fIteratorNode = nullptr;
    cache->fBuckets = static_cast<ooTransitionVector**>(NativeAlloc(kBucketCount * sizeof(ooTransitionVector*)));
    std::memset(cache->fBuckets, 0, kBucketCount * sizeof(ooTransitionVector*));
}

void ooTransitionCache::Release(ooTransitionCache* cache) {
    for (uint32_t i = 0; i < cache->fBucketCount; ++i) {
        ooTransitionVector* vector = cache->fBuckets[i];
        while (vector != nullptr) {
            // The link lies inside the vector, so it is read before the vector is freed.
            ooTransitionVector* next = vector->fCacheNext;
            FreeVector(vector);
            vector = next;
        }
    }
    NativeFree(cache->fBuckets);
    cache->fBuckets = nullptr;
    cache->fIteratorNode = nullptr;
}

ooTransitionVector** ooTransitionCache::FindOrAddMemberSlot(ooTransitionCache* cache, ooClass* cls,
                                                            const char* member, const char* signature,
                                                            uint8_t kind, uint8_t subKind, bool isStatic) {
    // The sub-kind is forced to 0 for a class vector because NewVector leaves it 0 there;
    // otherwise a request with another sub-kind would never match and would add a vector each
    // time.
    Request request = {cls, TextOf(cls->fName), member, signature, kind, kind == ooTV_CLASS ? uint8_t(0) : subKind,
                       isStatic};
    ooTransitionVector** slot = FindSlot(cache, request);
    if (*slot == nullptr) {
        *slot = NewVector(request);
        ++cache->fCount;
    }
    // The link is either a bucket head or the fCacheNext of the preceding vector, so it becomes
    // invalid if that vector is freed.
    return slot;
}

ooTransitionVector* ooTransitionCache::FindOrAddMember(ooTransitionCache* cache, ooClass* cls, const char* member,
                                                       const char* signature, uint8_t kind, uint8_t subKind,
                                                       bool isStatic) {
    return *FindOrAddMemberSlot(cache, cls, member, signature, kind, subKind, isStatic);
}

ooTransitionVector* ooTransitionCache::First(ooTransitionCache* cache) {
    cache->fIteratorIndex = 0;
    cache->fIteratorNode = cache->fBuckets[0];
    // Bucket 0 may be empty, in which case this moves on to the first occupied one.
    return SettleIterator(cache);
}

ooTransitionVector* ooTransitionCache::Next(ooTransitionCache* cache) {
    if (cache->fIteratorNode == nullptr) return nullptr;  // at the end already
    // Reads the vector returned last, which must therefore still be allocated.
    cache->fIteratorNode = cache->fIteratorNode->fCacheNext;
    return SettleIterator(cache);
}

void ooTransitionCache::PurgeClass(ooTransitionCache* cache, ooClass* cls) {
    for (uint32_t i = 0; i < cache->fBucketCount; ++i) {
        // Walking by link address lets a head and an inner vector be unlinked in the same way.
        // After a removal the link already names the successor, so it is not advanced.
        ooTransitionVector** link = &cache->fBuckets[i];
        while (*link != nullptr) {
            ooTransitionVector* vector = *link;
            // Without the class-bound flag fClass is a name, not a record, so the flag is tested
            // as well as the pointer.
            if (!vector->IsClassBound() || vector->fClass != cls) {
                link = &vector->fCacheNext;
                continue;
            }
            *link = vector->fCacheNext;
            // An enumeration standing on the vector ends there rather than follow freed memory.
            if (cache->fIteratorNode == vector) cache->fIteratorNode = nullptr;
            FreeVector(vector);
        }
    }
}
