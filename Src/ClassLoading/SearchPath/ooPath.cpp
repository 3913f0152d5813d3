/*
 * Maps a class or resource name to a file below one directory and reads that file whole into the
 * caller's buffer. FindClass and FindResource build the path on the stack through JoinPath and
 * pass it to ReadFile, while ResourceLocation builds the same path but only tests that the file
 * exists. A path that cannot be built ends as kJARNotFound before the file system is touched.
 */
#include "ClassLoading/SearchPath/ooPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooFile.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

namespace {

const char kSeparator = '/';

// A name is refused when one of its components is "..": it could leave the directory.
bool NameStaysInside(const char* name) {
    const char* p = name;
    while (*p != '\0') {
        const char* end = p;
        while (*end != '\0' && *end != '/' && *end != '\\') end++;
        // Only a component of exactly two dots is refused: "a/../b" fails at its second component,
        // while "a..b" and "..." pass.
        if (end - p == 2 && p[0] == '.' && p[1] == '.') return false;
        // Steps over a separator but stays on the terminating zero, so the loop ends there.
        p = *end != '\0' ? end + 1 : end;
    }
    return true;
}

// "<directory><separator><name><suffix>" with every '/' and '\' as the separator.
char* JoinPath(const char* directory, const char* name, const char* suffix, char* output,
               uint32_t size) {
    if (directory == nullptr || name == nullptr || !NameStaysInside(name)) return nullptr;
    size_t d = std::strlen(directory), n = std::strlen(name), s = std::strlen(suffix);
    // The 2 is the separator and the terminating zero: "lib", "p/C" and ".class" need 3 + 3 + 6 +
    // 2 = 14 bytes.
    if (d + n + s + 2 > size) return nullptr;
    std::memcpy(output, directory, d);
    output[d] = kSeparator;
    std::memcpy(output + d + 1, name, n);
    std::memcpy(output + d + 1 + n, suffix, s + 1);
    for (char* p = output; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') *p = kSeparator;
    }
    return output;
}

}  // namespace

// Because this is noexcept, a null result makes the new-expression yield null without running the
// constructor.
void* ooPath::operator new(size_t size) noexcept {
    return SafeNativeAlloc(static_cast<uint32_t>(size));
}

void ooPath::operator delete(void* object) { VarneFree(object); }

ooPath::ooPath(const char* path, ooNameSpace* nameSpace)
    : fNameSpace(nameSpace), fPath(nullptr) {
    // With either argument null, fPath stays null; Text then returns null and look-ups answer
    // kJARNotFound.
    if (path != nullptr && nameSpace != nullptr) fPath = nameSpace->Intern(path, -1);
}

const char* ooPath::Text() const {
    return fPath != nullptr ? reinterpret_cast<const char*>(fPath->fUTFText) : nullptr;
}

char* ooPath::ClassFilePath(const char* internalName, char* output, uint32_t size) const {
    return JoinPath(Text(), internalName, ".class", output, size);
}

char* ooPath::ResourceFilePath(const char* name, char* output, uint32_t size) const {
    return JoinPath(Text(), name, "", output, size);
}

int ooPath::ReadFile(const char* filePath, uint32_t* length, uint8_t** buffer) {
    ooFile file(filePath, false);
    if (!file.Exists() || file.Open("rb") != 1) return kJARNotFound;
    // A directory opens for reading too, and some file systems give it a length (ext4
    // answers 2^31 - 1 for a hashed directory); only a regular file is a class or a resource.
    struct stat status;
    // Checking the open descriptor rather than the path tests the very file that is read below.
    if (fstat(file.GetFD(), &status) != 0 || !S_ISREG(status.st_mode)) return kJARNotFound;
    int64_t fileLength = file.Length();
    // The upper bound keeps the byte counts passed to Read within an int.
    if (fileLength < 0 || fileLength > 0x7FFFFFFF) return kJARNotFound;
    uint32_t size = static_cast<uint32_t>(fileLength);
    // With a capacity of 5000, a 300-byte file reuses the buffer and a 7000-byte file gets a new
    // block. The replaced buffer is not freed here. Afterwards *length is the file's length, so a
    // caller reusing the pair must restore the capacity.
    if (*buffer == nullptr || *length < size) {
        uint8_t* block = static_cast<uint8_t*>(NativeAllocBuffer(size > 0 ? size : 1));
        if (block == nullptr) return kJARNoMemory;
        *buffer = block;
    }
    *length = size;
    uint32_t done = 0;
    // Read may deliver less than asked, so it is repeated until the file is complete. If it ends
    // early the result is kJARNotFound, yet *buffer may already be a new block that the caller has
    // to free.
    while (done < size) {
        int got = file.Read(*buffer + done, static_cast<int>(size - done));
        if (got <= 0) return kJARNotFound;
        done += static_cast<uint32_t>(got);
    }
    return kJARFound;
}

int ooPath::FindClass(const char* internalName, uint32_t* length, uint8_t** buffer) {
    char filePath[kPathSize];
    if (ClassFilePath(internalName, filePath, sizeof filePath) == nullptr) return kJARNotFound;
    int status = ReadFile(filePath, length, buffer);
    if (status == 0 && gCmdLineArgs.fVerbose) {
        // Text() cannot be null here, since ClassFilePath would have failed without a directory.
        std::printf("[loaded %s from %s]\n", internalName, Text());
        std::fflush(stdout);
    }
    return status;
}

int ooPath::FindResource(const char* name, uint32_t* length, uint8_t** buffer) {
    char filePath[kPathSize];
    if (ResourceFilePath(name, filePath, sizeof filePath) == nullptr) return kJARNotFound;
    int status = ReadFile(filePath, length, buffer);
    if (status == 0 && gCmdLineArgs.fVerbose) {
        std::printf("[loaded resource %s from %s]\n", name,
                    Text() != nullptr ? Text() : "<unknown>");
        std::fflush(stdout);
    }
    return status;
}

int ooPath::ResourceLocation(const char* name, char* output, uint32_t size) {
    char filePath[kPathSize];
    if (size == 0 || ResourceFilePath(name, filePath, sizeof filePath) == nullptr) return kJARNotFound;
    if (filePath[0] == '/') {
        if (std::strlen(filePath) >= size) return kJARNotFound;
        std::strcpy(output, filePath);
    } else {
        char directory[kPathSize];
        if (getcwd(directory, sizeof directory) == nullptr) return kJARNotFound;
        // With working directory "/w" and path "lib/a.txt" the result is "/w/lib/a.txt", 12
        // characters, so size must be at least 13.
        int written = std::snprintf(output, size, "%s/%s", directory, filePath);
        // A location that does not fit is not reported cut.
        if (written < 0 || static_cast<uint32_t>(written) >= size) return kJARNotFound;
    }
    // The output is already written at this point, so callers must go by the status and not by the
    // text.
    ooFile file(output, false);
    return file.Exists() ? kJARFound : kJARNotFound;
}
