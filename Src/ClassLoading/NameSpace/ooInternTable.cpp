// The intern table: one string object per distinct text, so that names compare by pointer.
//
// 4096 buckets chained through ooString::fLink in insertion order. A text hashes by the
// CRC-32 of at most its first 40 bytes, so long descriptors that share a prefix share a
// bucket; the chain compares lengths before bytes. Every string in the table has fConst;
// fCollectable marks a string that only String.intern asked for (a weak entry).
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "Memory/Collector/ooYoungGeneration.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooBlockHeader.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooPlatformText.h"
#include "Runtime/Utilities/ooCRC32.h"
#include "varne.h"

namespace {
uint32_t LengthOf(const char* bytes, int32_t length) {
    return length < 0 ? static_cast<uint32_t>(std::strlen(bytes)) : static_cast<uint32_t>(length);
}

bool SameText(ooString* s, const char* bytes, uint32_t length) {
    if (s->UTFLength() != length) return false;
    if (length == 0) return true;
    const char* text = reinterpret_cast<const char*>(s->fUTFText);
    return text[0] == bytes[0] && std::memcmp(text, bytes, length) == 0;
}

// Interned strings live as long as the table keeps them: the young generation treats them
// as old objects from the start. Young bits exist only while generational collection runs.
void Promote(ooString* s) {
    if (gGenerationalActive) ooMemory_PromoteObject(s);
}
}  // namespace

uint32_t ooNameSpace::InternBucket(const char* bytes, uint32_t length) const {
    uint32_t hashed = length < kInternHashBytes ? length : kInternHashBytes;
    return CRC32String(bytes, hashed) & (fConstStrTabSize - 1);
}

ooString* ooNameSpace::FindInternedString(const char* bytes, uint32_t length) {
    for (ooString* s = fConstStrHT[InternBucket(bytes, length)]; s != nullptr; s = s->fLink)
        if (SameText(s, bytes, length)) return s;
    return nullptr;
}

ooString* ooNameSpace::AddInternedString(ooString* s) {
    ooString::EnsureUTF8(s);
    const char* text = s->UTFChars();
    uint32_t length = s->UTFLength();
    ooString** slot = &fConstStrHT[InternBucket(text, length)];
    for (; *slot != nullptr; slot = &(*slot)->fLink) {
        if (SameText(*slot, text, length)) {
            (*slot)->SetFlag(ooString::fCollectable, false);
            return *slot;
        }
    }
    Promote(s);
    s->fLink = nullptr;
    *slot = s;
    s->SetFlag(ooString::fConst, true);
    s->SetFlag(ooString::fCollectable, false);
    ++fConstStrCount;
    return s;
}

ooString* ooNameSpace::Intern(const char* bytes, int32_t length) {
    uint32_t n = LengthOf(bytes, length);
    ooNameSpaceLock hold(this);
    ooString* found = FindInternedString(bytes, n);
    if (found != nullptr) {
        found->SetFlag(ooString::fCollectable, false);
        return found;
    }
    ooString* s = ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(bytes),
                                        static_cast<int32_t>(n), false);
    return AddInternedString(s);
}

ooString* ooNameSpace::InternPlatformText(const char* text) {
    if (PlatformTextIsASCII(text)) return Intern(text, -1);
    uint32_t size = PlatformTextUTF8Length(text) + 1;
    char local[256];
    if (size <= sizeof local) {
        PlatformTextToUTF8(text, local);
        return Intern(local, -1);
    }
    // A long text is converted on the heap; the pointer frame frees it if interning throws.
    ooPointerFrame frame;
    void* blocks[1];
    PushPointerFrame(&frame, blocks, sizeof blocks);
    char* converted = static_cast<char*>(VarneAlloc(size));
    blocks[0] = converted;
    PlatformTextToUTF8(text, converted);
    ooString* s = Intern(converted, -1);
    PopPointerFrame(&frame);
    VarneFree(converted);
    return s;
}

ooString* ooNameSpace::InternString(ooString* s, bool weak) {
    ooString::EnsureUTF8(s);
    ooNameSpaceLock hold(this);
    ooString* found = FindInternedString(s->UTFChars(), s->UTFLength());
    if (found != nullptr) {
        // A weak request never weakens an entry that somebody asked for strongly.
        if (!weak) found->SetFlag(ooString::fCollectable, false);
        return found;
    }
    ooString* added = AddInternedString(s);
    added->SetFlag(ooString::fCollectable, weak);
    return added;
}

ooString* ooNameSpace::FindInterned(const char* bytes, int32_t length) {
    uint32_t n = LengthOf(bytes, length);
    ooNameSpaceLock hold(this);
    return FindInternedString(bytes, n);
}

ooString* ooNameSpace::InternNewString(ooString* s) {
    ooNameSpaceLock hold(this);
    return AddInternedString(s);
}

ooString* ooNameSpace::InternConcat(ooString* s, const char* text) {
    return InternNewString(ooString::ConcatStringAndUTF(s, text));
}

void ooNameSpace::ScanInternedStringRoots(SlotVisitor visit, void* context) {
    for (uint32_t bucket = 0; bucket < fConstStrTabSize; ++bucket) {
        for (ooString** slot = &fConstStrHT[bucket]; *slot != nullptr; slot = &(*slot)->fLink) {
            if (!(*slot)->HasFlag(ooString::fCollectable))
                visit(reinterpret_cast<ooObject**>(slot), context);
        }
    }
}

void ooNameSpace::PurgeWeakInternedStrings(MarkedTest isMarked, SlotVisitor markCharacters,
                                           void* context) {
    for (uint32_t bucket = 0; bucket < fConstStrTabSize; ++bucket) {
        ooString** slot = &fConstStrHT[bucket];
        while (*slot != nullptr) {
            ooString* s = *slot;
            if (s->HasFlag(ooString::fCollectable)) {
                if (!isMarked(s, context)) {
                    *slot = s->fLink;
                    s->fLink = nullptr;
                    s->SetFlag(ooString::fConst | ooString::fCollectable, false);
                    continue;
                }
                if (s->fUnicodeChars != nullptr)
                    markCharacters(reinterpret_cast<ooObject**>(&s->fUnicodeChars), context);
            }
            slot = &s->fLink;
        }
    }
}

extern "C" ooString* ooJString_UniqueUTFString(const char* text) {
    ooNameSpace* nameSpace = SystemNameSpace();
    return nameSpace != nullptr ? nameSpace->Intern(text, -1) : nullptr;
}
