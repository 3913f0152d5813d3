// The archive record over a KEP reader: what the class search stack calls.
#include "ClassLoading/Archives/ooKEP.h"

#include <cstdio>
#include <cstring>

#include "ClassLoading/Archives/ooManifest.h"
#include "ClassLoading/Archives/ooKEPFile.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooJString.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

// Wraps one KepFile reader for the class search: the constructors open it on a path or on bytes in
// memory, and look-ups, counts and listings are passed on to it. When the reader cannot be opened,
// the failure is printed and fFile stays null; look-ups then answer not found, counts give 0 and
// listings give null. Class and resource look-ups share ReadEntry and differ in its flag. Counts
// and listings take the name space's lock themselves, but the look-ups here do not.
void* ooKEP::operator new(size_t size) noexcept {
    return SafeNativeAlloc(static_cast<uint32_t>(size));
}

void ooKEP::operator delete(void* object) { VarneFree(object); }

void ooKEP::SetName(const char* name) {
    fName = nullptr;
    fNameText = nullptr;
    if (name == nullptr) return;
    // Two names are kept: the interned one, which the destructor leaves alone, and a private copy
    // of the text, which it frees. Interning needs fNameSpace, so the constructors set that first.
    if (fNameSpace != nullptr) fName = fNameSpace->Intern(name, -1);
    size_t size = std::strlen(name) + 1;
    fNameText = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(size)));
    if (fNameText != nullptr) std::memcpy(fNameText, name, size);
}

ooKEP::ooKEP(const char* path, ooNameSpace* nameSpace)
    : fNameSpace(nameSpace), fName(nullptr), fNameText(nullptr), fFile(nullptr) {
    SetName(path);
    fFile = new KepFile();
    if (fFile == nullptr || !fFile->OpenFile(path)) {
        std::printf("[KEP] Failed read kep file \"%s\"\n", path != nullptr ? path : "");
        std::fflush(stdout);
        // Dropping the reader leaves a usable but empty record, so creators need not handle a
        // failed open separately.
        delete fFile;
        fFile = nullptr;
    }
}

ooKEP::ooKEP(const uint8_t* data, uint32_t length, ooNameSpace* nameSpace, const char* name)
    : fNameSpace(nameSpace), fName(nullptr), fNameText(nullptr), fFile(nullptr) {
    SetName(name != nullptr ? name : "memsrc");
    fFile = new KepFile();
    if (fFile == nullptr || !fFile->OpenMemory(data, length)) {
        std::printf("[KEP] Failed read memory based kep file \"%s\"\n",
                    name != nullptr ? name : "memsrc");
        std::fflush(stdout);
        delete fFile;
        fFile = nullptr;
    }
}

ooKEP::~ooKEP() {
    delete fFile;
    fFile = nullptr;
    if (fNameText != nullptr) VarneFree(fNameText);
    fNameText = nullptr;
}

// Takes the buffer before the length, the reverse of FindResource, so check the order when moving
// a call between them.
int ooKEP::FindClass(const char* internalName, uint8_t** buffer, uint32_t* length) {
    if (fFile == nullptr) return kKEPNotFound;
    int status = fFile->ReadEntry(internalName, true, buffer, length);
    if (status == kKEPFound && gCmdLineArgs.fVerbose) {
        std::printf("[loaded %s from %s]\n", internalName,
                    fNameText != nullptr ? fNameText : "<internal>");
        std::fflush(stdout);
    }
    return status;
}

int ooKEP::FindResource(const char* name, uint32_t* length, uint8_t** buffer) {
    if (fFile == nullptr) return kKEPNotFound;
    return fFile->ReadEntry(name, false, buffer, length);
}

// Starts from a null block and a zero size, so no caller buffer is involved; on failure the length
// is cleared as well.
uint8_t* ooKEP::ReadPreload(uint32_t* length) {
    uint8_t* block = nullptr;
    uint32_t size = 0;
    if (FindResource("!$*01", &size, &block) != kKEPFound) {
        *length = 0;
        return nullptr;
    }
    *length = size;
    return block;
}

char* ooKEP::ReadManifestText() {
    uint8_t* text = nullptr;
    uint32_t size = 0;
    if (fFile == nullptr) return nullptr;
    // The limit applies to the manifest alone. An oversized one is reported by archive name and
    // then treated like a missing one.
    int status = fFile->ReadEntry("META-INF/MANIFEST.MF", false, &text, &size, kMaxManifestBytes);
    if (status == kKEPTooLarge) ReportManifestTooLarge(fNameText != nullptr ? fNameText : "");
    if (status != kKEPFound) return nullptr;
    // The read left one byte behind the data for the terminator.
    text[size] = '\0';
    return reinterpret_cast<char*>(text);
}

// Counts and names move the reader's shared position, so they hold the name space's lock,
// as the search stack's look-ups do. An archive made without a name space has no other
// users to exclude.
int ooKEP::ClassCount() {
    if (fFile == nullptr) return 0;
    ooNameSpaceLock lock(fNameSpace);
    // The visitor does nothing, since ForEachName returns the count itself.
    return fFile->ForEachName(kKEPClasses, [](const char*) {});
}

int ooKEP::ResourceCount() {
    if (fFile == nullptr) return 0;
    ooNameSpaceLock lock(fNameSpace);
    return fFile->ForEachName(kKEPResources, [](const char*) {});
}

ooArray* ooKEP::Names(int kind) {
    ooClass* stringClass = ooObjectModel_Services().fStringClass;
    if (fFile == nullptr || stringClass == nullptr) return nullptr;
    // Held over both passes, so the count that sizes the array and the walk that fills it see the
    // reader undisturbed.
    ooNameSpaceLock lock(fNameSpace);
    int count = fFile->ForEachName(kind, [](const char*) {});
    ooGCFrame frame;
    ooObject* slots[1];
    // The slot keeps the array reachable while the strings are created in the second pass.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = reinterpret_cast<ooObject*>(ooArrayOf_New(stringClass, count));
    int index = 0;
    fFile->ForEachName(kind, [&slots, &index, count](const char* name) {
        // Keeps a store inside the array should the second pass deliver more names than the first
        // counted.
        if (index >= count) return;
        ooString* string = ooJString_NewFromUTFString(name);
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), index++,
                            reinterpret_cast<ooObject*>(string));
    });
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}
