// The class table: 256 buckets of class records chained through fLink, newest first.
#include <zlib.h>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Utilities/ooCRC32.h"

namespace {
// With 256 buckets this is the low byte of the hash: 0x1234 goes to bucket 0x34.
uint32_t Bucket(uint32_t hash) { return hash % ooNameSpace::kClassTableSize; }

// Reads the component class and depth, or the name, so these must be set before AddClass and not
// change while the class is in the table.
uint32_t BucketOf(ooClass* cls) {
    if (cls->IsArrayClass()) {
        ooArrayClass* array = static_cast<ooArrayClass*>(cls);
        return Bucket(ooNameSpace::ArrayClassHash(array->fComponentClass, array->fDepth));
    }
    return Bucket(ooNameSpace::ClassNameHash(cls->fName->UTFChars(), cls->fName->UTFLength()));
}
}  // namespace

uint32_t ooNameSpace::ClassNameHash(const char* name, uint32_t length) {
    return CRC32String(name, length);
}

// zlib's crc32 is the same standard CRC-32 as CRC32String and continues a running value.
uint32_t ooNameSpace::ArrayClassHash(ooClass* element, uint32_t depth) {
    // Depth 2 over int hashes the bytes "[[I"; depth 1 over java/lang/String hashes
    // "[java/lang/String", without the "L" and ";" of a descriptor.
    uLong crc = crc32(0L, Z_NULL, 0);
    static const Bytef kBracket = '[';
    for (uint32_t i = 0; i < depth; ++i) crc = crc32(crc, &kBracket, 1);
    if (element->IsPrimitive()) {
        const Bytef letter = static_cast<Bytef>(static_cast<ooPrimitiveClass*>(element)->Letter());
        return static_cast<uint32_t>(crc32(crc, &letter, 1));
    }
    ooString* name = element->fName;
    return static_cast<uint32_t>(crc32(crc, name->fUTFText, name->UTFLength()));
}

void ooNameSpace::AddClass(ooClass* cls) {
    ooNameSpaceLock hold(this);
    uint32_t bucket = BucketOf(cls);
    // The table chains through the record's own fLink, so a class can be in only one chain, once.
    cls->fLink = fClassTable[bucket];
    fClassTable[bucket] = cls;
    ++fClassCount;
    ++fClassesAdded;
}

ooClass* ooNameSpace::FindLoadedClass(const char* name, int32_t length) {
    ooNameSpaceLock hold(this);
    // Takes the same lock again, which its recursion allows. A text that was never interned cannot
    // be a class's fName, so the search ends early.
    ooString* interned = FindInterned(name, length);
    if (interned == nullptr) return nullptr;
    uint32_t bucket = Bucket(ClassNameHash(interned->UTFChars(), interned->UTFLength()));
    // A class that has a loader object is passed over even when its name matches.
    for (ooClass* cls = fClassTable[bucket]; cls != nullptr; cls = cls->fLink)
        if (cls->fClassLoader == nullptr && cls->fName == interned) return cls;
    return nullptr;
}

ooClass* ooNameSpace::FindArrayClass(ooClass* element, uint32_t depth) {
    ooNameSpaceLock hold(this);
    for (ooClass* cls = fClassTable[Bucket(ArrayClassHash(element, depth))]; cls != nullptr;
         cls = cls->fLink) {
        // Ordinary classes can share the bucket, so the kind is tested before the cast.
        if (!cls->IsArrayClass()) continue;
        ooArrayClass* array = static_cast<ooArrayClass*>(cls);
        if (array->fDepth == depth && array->fComponentClass == element) return cls;
    }
    return nullptr;
}
