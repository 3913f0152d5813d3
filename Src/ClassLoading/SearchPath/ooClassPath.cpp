/*
 * Turns class-path text and archives held in memory into search entries, linked at the back of a
 * name space's class search stack. PushClassPath cuts the text at colons, and PushElement chooses
 * a JAR entry, a KEP entry, a native library or a directory entry by suffix; archives in memory
 * skip that step and enter through PushMemoryArchive. ooClassSearchStack::Push decides who owns an
 * entry: once linked it belongs to the stack, while a refused one has to be freed here. As nothing
 * here asks for the front, the order of elements and calls becomes the search order.
 */
#include "ClassLoading/SearchPath/ooClassPath.h"

#include <strings.h>

#include <cstring>

#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/Archives/ooKEP.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "ClassLoading/SearchPath/ooPath.h"
#include "ClassLoading/SearchPath/ooSearchEntry.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooFile.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooBoardSupport.h"
#include "varne.h"

namespace {

// The suffix must be exactly four characters, because the comparison starts at length - 4. For
// "a.jar" (length 5) it starts at index 1; the length test keeps shorter texts such as "." from
// being read before their start.
bool EndsWith(const char* text, size_t length, const char* suffix) {
    return length > 3 && strcasecmp(text + length - 4, suffix) == 0;
}

bool FileExists(const char* path) {
    ooFile file(path, false);
    return file.Exists() != 0;
}

// Pushes the entry; an entry that is a duplicate is destroyed here (with its archive).
void PushOrDrop(ooNameSpace* nameSpace, ooSearchEntry* entry, bool atFront) {
    // Null is let through so that PushMemoryArchive can pass on an entry that was not created.
    if (entry == nullptr) return;
    if (!ooClassSearchStack::Push(nameSpace, entry, atFront)) delete entry;
}

void PushJAR(ooCmdLineArgs* options, ooNameSpace* nameSpace, const char* path, bool boot) {
    ooJAR* jar = nullptr;
    if (options != nullptr && options->fFastLoadJars) {
        // The whole file read once; the image lives as long as the process.
        // Opened first, so that reading the whole file cannot throw.
        ooFile file(path, false);
        // A file that cannot be opened adds no entry, and the remaining elements are still
        // processed.
        if (file.Open("rb") != 1) return;
        int64_t length = 0;
        char* image = file.ReadWholeFile(&length, false);
        if (image == nullptr || length > 0x7FFFFFFF) return;
        // The cast keeps the full value, since lengths above 0x7FFFFFFF (2147483647) have already
        // been turned away.
        jar = new ooJAR(reinterpret_cast<const uint8_t*>(image), static_cast<uint32_t>(length),
                        nameSpace, nullptr);
    } else {
        jar = new ooJAR(path, nameSpace, true);
    }
    if (jar == nullptr) return;
    ooSearchEntry* entry = new ooJARSearchEntry(jar, nameSpace, boot);
    // Without an entry nothing owns the archive yet, so it is deleted by hand; afterwards deleting
    // the entry frees both.
    if (entry == nullptr) {
        delete jar;
        return;
    }
    PushOrDrop(nameSpace, entry, false);
}

void PushKEP(ooNameSpace* nameSpace, const char* path, bool boot) {
    ooKEP* kep = new ooKEP(path, nameSpace);
    if (kep == nullptr) return;
    ooSearchEntry* entry = new ooKEPSearchEntry(kep, nameSpace, boot);
    if (entry == nullptr) {
        delete kep;
        return;
    }
    PushOrDrop(nameSpace, entry, false);
}

void PushElement(ooCmdLineArgs* options, ooNameSpace* nameSpace, const char* element, bool boot,
                 bool* dotTaken) {
    size_t length = std::strlen(element);
    // Suffixes are tested before the directory case, so a missing "x.jar" is dropped and does not
    // become a directory entry.
    if (EndsWith(element, length, ".zip") || EndsWith(element, length, ".jar")) {
        if (FileExists(element)) PushJAR(options, nameSpace, element, boot);
        return;
    }
    if (EndsWith(element, length, ".kep")) {
        if (FileExists(element)) PushKEP(nameSpace, element, boot);
        return;
    }
    // A class-path native library: the name space loads it once the path is set up.
    if (EndsWith(element, length, ".jef")) {
        // A library goes to the name space's own list, so it takes no place in the search order.
        if (FileExists(element)) nameSpace->AddClassPathLibrary(element);
        return;
    }
    bool isDot = std::strcmp(element, ".") == 0;
    // The flag covers one text only: in ".:lib:." the third element stops here before a path is
    // built. A "." from a later call gets this far again, and Push's duplicate test then decides.
    if (isDot && *dotTaken) return;
    if (isDot) *dotTaken = true;
    ooPath* path = new ooPath(element, nameSpace);
    if (path == nullptr) return;
    ooSearchEntry* entry = new ooFileSearchEntry(path, boot);
    if (entry == nullptr) {
        delete path;
        return;
    }
    // A directory entry does not own its path, so a duplicate's path is freed here.
    if (!ooClassSearchStack::Push(nameSpace, entry, false)) {
        delete entry;
        delete path;
    }
}

}  // namespace

// The result is 1 on every path, including null arguments and a failed copy, so callers cannot
// learn from it whether anything was pushed.
int ooCmdLineArgs::PushClassPath(ooCmdLineArgs* options, const char* text, ooNameSpace* nameSpace,
                                 bool boot) {
    if (text == nullptr || nameSpace == nullptr) return 1;
    // A private copy is split, so concurrent calls never share a position.
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(size)));
    if (copy == nullptr) return 1;
    std::memcpy(copy, text, size);
    // The pushes of one text go in together, so another thread's pushes do not interleave.
    ooNameSpaceLock hold(nameSpace);
    bool dotTaken = false;
    char* element = copy;
    while (element != nullptr) {
        // With "a.jar::lib" the passes see "a.jar", then an empty element that is skipped, then
        // "lib"; there strchr finds no colon and the loop ends. Each colon is overwritten in the
        // copy, so the caller's text stays intact.
        char* colon = std::strchr(element, ':');
        if (colon != nullptr) *colon = '\0';
        if (*element != '\0') PushElement(options, nameSpace, element, boot, &dotTaken);
        element = colon != nullptr ? colon + 1 : nullptr;
    }
    VarneFree(copy);
    return 1;
}

void PushMemoryArchive(ooNameSpace* nameSpace, const uint8_t* data, uint32_t length,
                       const char* name, bool boot) {
    size_t nameLength = name != nullptr ? std::strlen(name) : 0;
    ooSearchEntry* entry = nullptr;
    // This test is case-sensitive, unlike the one for path elements: "x.kep" is read as KEP, while
    // "x.KEP", a shorter name or a null name goes to the JAR reader.
    if (nameLength >= 4 && std::strcmp(name + nameLength - 4, ".kep") == 0) {
        ooKEP* kep = new ooKEP(data, length, nameSpace, name);
        if (kep == nullptr) return;
        entry = new ooKEPSearchEntry(kep, nameSpace, boot);
        if (entry == nullptr) delete kep;
    } else {
        ooJAR* jar = new ooJAR(data, length, nameSpace, name);
        if (jar == nullptr) return;
        entry = new ooJARSearchEntry(jar, nameSpace, boot);
        if (entry == nullptr) delete jar;
    }
    PushOrDrop(nameSpace, entry, false);
}

void PushBuiltinArchives(ooNameSpace* nameSpace) {
    int cursor = 0;
    uint32_t length = 0;
    const char* name = nullptr;
    // The cursor carries the position from call to call and must start at 0; a null result ends
    // the table.
    while (const uint8_t* data = NextBuiltinArchive(&cursor, &length, &name)) {
        PushMemoryArchive(nameSpace, data, length, name, true);
    }
    BSP* bsp = CurrentBSP();
    if (bsp == nullptr || bsp->NextROMArchive == nullptr) return;
    int boardCursor = 0;
    while (true) {
        int boardLength = 0;
        const char* boardName = nullptr;
        const char* data = bsp->NextROMArchive(bsp, &boardCursor, &boardLength, &boardName);
        if (data == nullptr) break;
        // A negative length is skipped before the cast, which would turn -1 into 4294967295. The
        // loop goes on with the next archive and ends only when the hook returns null.
        if (boardLength < 0) continue;
        PushMemoryArchive(nameSpace, reinterpret_cast<const uint8_t*>(data),
                          static_cast<uint32_t>(boardLength), boardName, false);
    }
}

extern "C" void VarneLoadROMJAR(const char* data, int length, const char* name, int boot) {
    ooNameSpace* nameSpace = SystemNameSpace();
    // The length is checked while still signed, for the same reason as with the board's archives.
    // A call made before the system name space exists has no effect.
    if (nameSpace == nullptr || data == nullptr || length < 0) return;
    PushMemoryArchive(nameSpace, reinterpret_cast<const uint8_t*>(data),
                      static_cast<uint32_t>(length), name, boot != 0);
}

extern "C" void VarnePushClassPath(ooString* path, ooNameSpace* nameSpace) {
    if (path == nullptr) return;
    if (nameSpace == nullptr) nameSpace = SystemNameSpace();
    // The UTF-8 form has to be produced before fUTFText is read; the null test below covers a
    // string that still has none.
    ooString::EnsureUTF8(path);
    const char* text = reinterpret_cast<const char*>(path->fUTFText);
    if (text == nullptr || nameSpace == nullptr) return;
    // Entries added this way are never boot entries, so a boot-only search normally passes over
    // them. Using the global options makes fFastLoadJars apply here as well.
    ooCmdLineArgs::PushClassPath(&gCmdLineArgs, text, nameSpace, false);
}
