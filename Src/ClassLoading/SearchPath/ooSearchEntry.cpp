/*
 * Gives directories, JARs and KEP archives one search interface: each entry forwards a look-up to
 * its reader and reduces the reader's status to a bool. Any status but success becomes false, so a
 * caller cannot tell a missing file from a lack of memory. Archive entries intern their reader's
 * name when built, while a directory entry asks its ooPath for the name.
 */
#include "ClassLoading/SearchPath/ooSearchEntry.h"

#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/Archives/ooKEP.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/SearchPath/ooPath.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "varne.h"

namespace {

ooString* InternedName(ooNameSpace* nameSpace, const char* text) {
    return nameSpace != nullptr && text != nullptr ? nameSpace->Intern(text, -1) : nullptr;
}

}  // namespace

void* ooSearchEntry::operator new(size_t size) noexcept {
    return SafeNativeAlloc(static_cast<uint32_t>(size));
}

// The derived entries inherit this operator pair, and the virtual destructor lets them be deleted
// through a base pointer.
void ooSearchEntry::operator delete(void* object) { VarneFree(object); }

// ---- Directories.

bool ooFileSearchEntry::FindClass(const char* internalName, uint8_t** buffer, uint32_t* length) {
    // ooPath takes the length before the buffer, the reverse of this interface.
    return fPath->FindClass(internalName, length, buffer) == 0;
}

bool ooFileSearchEntry::FindResource(const char* name, uint8_t** buffer, uint32_t* length) {
    return fPath->FindResource(name, length, buffer) == 0;
}

bool ooFileSearchEntry::FindResourceLocation(const char* name, char* output, uint32_t size) {
    return fPath->ResourceLocation(name, output, size) == 0;
}

ooString* ooFileSearchEntry::Name() { return fPath->Name(); }

// ---- Archives.
//
// Preload: the member "!$*01" (a big-endian class count, then the class files back to
// back) goes to the name space's class definition, once per archive; told to skip, the
// entry reads nothing and stays unmarked.
namespace {
// Takes over the block and frees it once DefineClasses returns; null means there is nothing to
// define.
void DefinePreloaded(ooNameSpace* nameSpace, uint8_t* bytes, uint32_t length) {
    if (bytes == nullptr) return;
    nameSpace->DefineClasses(bytes, length);
    NativeFreeBuffer(bytes);
}
}  // namespace

// The jar must not be null, as its name is read here; a null name space just leaves fName null.
ooJARSearchEntry::ooJARSearchEntry(ooJAR* jar, ooNameSpace* nameSpace, bool boot)
    : ooSearchEntry(kJAR, boot), fJAR(jar), fPreloaded(false),
      fName(InternedName(nameSpace, jar->NameText())) {}

ooJARSearchEntry::~ooJARSearchEntry() { delete fJAR; }

void ooJARSearchEntry::Preload(ooNameSpace* nameSpace, bool skip) {
    if (fPreloaded || skip) return;
    // Marked before reading, so a failed read is not retried and a nested call during class
    // definition returns at once.
    fPreloaded = true;
    uint32_t length = 0;
    uint8_t* bytes = fJAR->ReadPreload(&length);
    DefinePreloaded(nameSpace, bytes, length);
}

bool ooJARSearchEntry::FindClass(const char* internalName, uint8_t** buffer, uint32_t* length) {
    return fJAR->FindClass(internalName, length, buffer) == kJARFound;
}

bool ooJARSearchEntry::FindResource(const char* name, uint8_t** buffer, uint32_t* length) {
    return fJAR->FindResource(name, length, buffer, false) == kJARFound;
}

ooKEPSearchEntry::ooKEPSearchEntry(ooKEP* kep, ooNameSpace* nameSpace, bool boot)
    : ooSearchEntry(kKEP, boot), fKEP(kep), fPreloaded(false),
      fName(InternedName(nameSpace, kep->NameText())) {}

// The reader goes with the entry, so it must not be shared or used afterwards.
ooKEPSearchEntry::~ooKEPSearchEntry() { delete fKEP; }

void ooKEPSearchEntry::Preload(ooNameSpace* nameSpace, bool skip) {
    if (fPreloaded || skip) return;
    // Set first for the same reason as in the JAR entry.
    fPreloaded = true;
    uint32_t length = 0;
    uint8_t* bytes = fKEP->ReadPreload(&length);
    DefinePreloaded(nameSpace, bytes, length);
}

bool ooKEPSearchEntry::FindClass(const char* internalName, uint8_t** buffer, uint32_t* length) {
    // Unlike FindResource below, this reader call takes the buffer before the length.
    return fKEP->FindClass(internalName, buffer, length) == 0;
}

bool ooKEPSearchEntry::FindResource(const char* name, uint8_t** buffer, uint32_t* length) {
    return fKEP->FindResource(name, length, buffer) == 0;
}
