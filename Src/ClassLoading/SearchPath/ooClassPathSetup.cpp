#include "ClassLoading/SearchPath/ooClassPathSetup.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "varne.h"

namespace {

const char* const kArchiveExtensions[] = {".zip", ".jar", ".kep", ".dex", ".jef"};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool EndsInSeparator(const char* text) {
    size_t length = std::strlen(text);
    return length > 0 && IsSeparator(text[length - 1]);
}

bool HasArchiveExtension(const char* name) {
    size_t length = std::strlen(name);
    if (length < 4) return false;
    for (const char* extension : kArchiveExtensions) {
        if (std::strcmp(name + length - 4, extension) == 0) return true;
    }
    return false;
}

// A native-heap block freed when the holder goes out of scope. Holders live only around
// calls that cannot throw (directory scans, text copies), never around a push, so no long
// jump crosses one.
class ScratchBlock {
public:
    explicit ScratchBlock(uint32_t size) : fData(static_cast<char*>(SafeNativeAlloc(size))) {}
    ~ScratchBlock() {
        if (fData != nullptr) VarneFree(fData);
    }
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;
    char* Data() const { return fData; }

private:
    char* fData;
};

// Calls visit(element, length) for every non-empty ':'-element of the text.
template <typename Visit>
void ForEachElement(const char* text, Visit visit) {
    while (*text != '\0') {
        const char* colon = std::strchr(text, ':');
        size_t length = colon != nullptr ? static_cast<size_t>(colon - text) : std::strlen(text);
        if (length > 0) visit(text, length);
        if (colon == nullptr) break;
        text = colon + 1;
    }
}

// "dir/*" or "dir\*": the element names the archives of a directory.
bool IsWildcard(const char* element, size_t length) {
    return length > 1 && element[length - 1] == '*' && IsSeparator(element[length - 2]);
}

// fBootClassPath = old ":" list, or the list when there was none.
void AppendToBootClassPath(ooCmdLineArgs* options, const char* list) {
    const char* old = options->fBootClassPath;
    if (old == nullptr) {
        ooCmdLineArgs_StoreText(&options->fBootClassPath, list);
        return;
    }
    size_t oldLength = std::strlen(old);
    size_t listLength = std::strlen(list);
    ScratchBlock joined(static_cast<uint32_t>(oldLength + 1 + listLength + 1));
    if (joined.Data() == nullptr) return;
    std::memcpy(joined.Data(), old, oldLength);
    joined.Data()[oldLength] = ':';
    std::memcpy(joined.Data() + oldLength + 1, list, listLength + 1);
    ooCmdLineArgs_StoreText(&options->fBootClassPath, joined.Data());
}

// The archives found in the installation's directories are boot entries; they join the
// boot class path, which is pushed again so that its text and the stack agree (entries
// already on the stack are not added twice).
void PushArchiveList(ooCmdLineArgs* options, ooNameSpace* nameSpace, const char* list) {
    ooCmdLineArgs::PushClassPath(options, list, nameSpace, true);
    AppendToBootClassPath(options, list);
    if (options->fBootClassPath != nullptr) {
        ooCmdLineArgs::PushClassPath(options, options->fBootClassPath, nameSpace, true);
    }
}

// <installation>[/]Libraries/ followed by the tail ("" or "ext/").
void LibrariesDirectory(ooCmdLineArgs* options, const char* tail, char* buffer, uint32_t size) {
    getJavaHomeInto(options, buffer, size);
    size_t length = std::strlen(buffer);
    const char* separator = EndsInSeparator(buffer) ? "" : "/";
    size_t room = size - length;
    int written = std::snprintf(buffer + length, room, "%sLibraries/%s", separator, tail);
    // A cut directory would name another one; scan nothing then.
    if (written < 0 || static_cast<size_t>(written) >= room) buffer[0] = '\0';
}

// Scans every directory of "java.ext.dirs" (else <installation>/Libraries/ext/) into the
// one list; true when any of them held an archive.
bool ScanExtensionDirectories(ooCmdLineArgs* options, char* list, uint32_t size) {
    char fallback[kArchiveListSize];
    const char* directories = GetProperty("java.ext.dirs");
    if (directories == nullptr) {
        LibrariesDirectory(options, "ext/", fallback, kArchiveListSize);
        directories = fallback;
    }
    ScratchBlock directory(static_cast<uint32_t>(std::strlen(directories) + 2));
    if (directory.Data() == nullptr) return false;
    bool found = false;
    ForEachElement(directories, [&](const char* element, size_t length) {
        std::memcpy(directory.Data(), element, length);
        if (!IsSeparator(element[length - 1])) directory.Data()[length++] = '/';
        directory.Data()[length] = '\0';
        if (ScanArchiveDirectory(directory.Data(), list, size)) found = true;
    });
    return found;
}

}  // namespace

void getJavaHomeInto(ooCmdLineArgs* options, char* buffer, uint32_t size) {
    if (size == 0) return;
    buffer[0] = '\0';
    const char* home = getJavaHome(options);
    if (home == nullptr) return;
    size_t length = std::min<size_t>(std::strlen(home), size - 1);
    std::memcpy(buffer, home, length);
    buffer[length] = '\0';
}

bool ScanArchiveDirectory(const char* directory, char* buffer, uint32_t size) {
    if (size == 0) return false;
    DIR* dir = opendir(directory);
    if (dir == nullptr) return false;
    // The names taken fit into size bytes together with the text (that is the rule for
    // taking one), so a scratch block of that size holds them.
    ScratchBlock names(size);
    const char* taken[kMaxArchivesPerDirectory];
    uint32_t count = 0;
    size_t namesUsed = 0;
    size_t directoryLength = std::strlen(directory);
    size_t textLength = std::strlen(buffer);
    bool matched = false;
    // The 64-bit form: the plain one fails with EOVERFLOW on file systems whose inode
    // numbers do not fit in 32 bits, and would look like an empty directory.
    while (struct dirent64* entry = readdir64(dir)) {
        const char* name = entry->d_name;
        if (!HasArchiveExtension(name)) continue;
        matched = true;
        if (count == kMaxArchivesPerDirectory || names.Data() == nullptr) continue;
        size_t nameLength = std::strlen(name);
        // "<directory><name>:" and the final NUL.
        size_t grown = textLength + directoryLength + nameLength + 1;
        if (grown + 1 > size) continue;
        char* copy = names.Data() + namesUsed;
        std::memcpy(copy, name, nameLength + 1);
        namesUsed += nameLength + 1;
        taken[count++] = copy;
        textLength = grown;
    }
    closedir(dir);
    std::sort(taken, taken + count,
              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    char* end = buffer + std::strlen(buffer);
    for (uint32_t i = 0; i < count; i++) {
        size_t nameLength = std::strlen(taken[i]);
        std::memcpy(end, directory, directoryLength);
        end += directoryLength;
        std::memcpy(end, taken[i], nameLength);
        end += nameLength;
        *end++ = ':';
    }
    *end = '\0';
    return matched;
}

bool ExpandWildcards(char** field) {
    const char* text = *field;
    if (text == nullptr) return true;
    uint32_t wildcards = 0;
    ForEachElement(text, [&](const char* element, size_t length) {
        if (IsWildcard(element, length)) wildcards++;
    });
    if (wildcards == 0) return true;

    size_t textLength = std::strlen(text);
    ScratchBlock result(static_cast<uint32_t>(textLength + 1 + wildcards * kArchiveListSize));
    ScratchBlock scan(kArchiveListSize);
    ScratchBlock directory(static_cast<uint32_t>(textLength + 1));
    if (result.Data() == nullptr || scan.Data() == nullptr || directory.Data() == nullptr) {
        return false;
    }
    char* out = result.Data();
    *out = '\0';
    ForEachElement(text, [&](const char* element, size_t length) {
        const char* piece = element;
        size_t pieceLength = length;
        if (IsWildcard(element, length)) {
            std::memcpy(directory.Data(), element, length - 1);
            directory.Data()[length - 1] = '\0';
            scan.Data()[0] = '\0';
            ScanArchiveDirectory(directory.Data(), scan.Data(), kArchiveListSize);
            piece = scan.Data();
            pieceLength = std::strlen(piece);
            while (pieceLength > 0 && piece[pieceLength - 1] == ':') pieceLength--;
        }
        if (pieceLength == 0) return;
        if (out != result.Data()) *out++ = ':';
        std::memcpy(out, piece, pieceLength);
        out += pieceLength;
        *out = '\0';
    });
    return ooCmdLineArgs_StoreText(field, result.Data());
}

void PushBootClassPath(ooCmdLineArgs* options, ooNameSpace* nameSpace) {
    if (options->fBootClassPath == nullptr) return;
    ooCmdLineArgs::PushClassPath(options, options->fBootClassPath, nameSpace, true);
}

void PushLibrariesDirectory(ooCmdLineArgs* options, ooNameSpace* nameSpace) {
    char directory[kArchiveListSize];
    char list[kArchiveListSize];
    LibrariesDirectory(options, "", directory, kArchiveListSize);
    if (directory[0] == '\0') return;
    list[0] = '\0';
    if (!ScanArchiveDirectory(directory, list, kArchiveListSize)) return;
    PushArchiveList(options, nameSpace, list);
}

void PushExtensionDirectories(ooCmdLineArgs* options, ooNameSpace* nameSpace) {
    char list[kArchiveListSize];
    list[0] = '\0';
    if (ScanExtensionDirectories(options, list, kArchiveListSize)) {
        PushArchiveList(options, nameSpace, list);
    }
}

void PushUserClassPath(ooCmdLineArgs* options, ooNameSpace* nameSpace) {
    bool givenByOptions = options->fClassPath != nullptr;
    if (const char* environment = std::getenv("VARNECLASSPATH")) {
        ooCmdLineArgs::PushClassPath(options, environment, nameSpace, true);
    }
    if (options->fSecureClassPath != nullptr) {
        // The secure class path is served by its own loader; the stack gets only what the
        // options named.
        ExpandWildcards(&options->fSecureClassPath);
    } else {
        if (!givenByOptions) {
            const char* environment = std::getenv("CLASSPATH");
            if (environment != nullptr && *environment != '\0') {
                ooCmdLineArgs_StoreText(&options->fClassPath, environment);
            }
        }
        if (options->fClassPath == nullptr) ooCmdLineArgs_StoreText(&options->fClassPath, ".");
        ExpandWildcards(&options->fClassPath);
    }
    // -jar: the archive is the first element of the user class path, as every launcher
    // makes it, so that its own classes are found; a class path the options gave follows.
    if (options->fJarFile != nullptr) ooCmdLineArgs_PrependPath(&options->fClassPath, options->fJarFile);
    if (options->fClassPath == nullptr) {
        ooCmdLineArgs_StoreText(&options->fClassPath, "");
        return;
    }
    ooCmdLineArgs::PushClassPath(options, options->fClassPath, nameSpace, false);
}

bool SetUpClassSearchPath() {
    ooNameSpace* nameSpace = SystemNameSpace();
    if (nameSpace == nullptr) return true;
    ooCmdLineArgs* options = &gCmdLineArgs;
    PushBootClassPath(options, nameSpace);
    // The table has one row: a second start-up in the process finds it filled already.
    RegisterSystemArchive();
    PushBuiltinArchives(nameSpace);
    PushLibrariesDirectory(options, nameSpace);
    PushExtensionDirectories(options, nameSpace);
    PushUserClassPath(options, nameSpace);
    return true;
}
