// A class-path directory: class files and resources read whole from the files below it.
//
// The directory path is kept as given (not made absolute; a trailing separator stays),
// interned in the name space. A class "p/q/C" is the file "<directory>/p/q/C.class", a
// resource "r/x.txt" the file "<directory>/r/x.txt"; '\' in a name counts as '/'. A name
// with a ".." component is refused, so nothing outside the directory can be named.
#ifndef OO_PATH_H
#define OO_PATH_H

#include <cstddef>
#include <cstdint>

struct ooNameSpace;
struct ooString;

class ooPath {
public:
    static const uint32_t kPathSize = 2048;

    ooPath(const char* path, ooNameSpace* nameSpace);
    ~ooPath() {}
    ooPath(const ooPath&) = delete;
    ooPath& operator=(const ooPath&) = delete;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* object);

    // The file path of a class or resource in output, or null when it does not fit in
    // size bytes or the name is refused.
    char* ClassFilePath(const char* internalName, char* output, uint32_t size) const;
    char* ResourceFilePath(const char* name, char* output, uint32_t size) const;

    // Status (the look-up numbers of ooJAR.h): kJARFound, kJARNotFound, kJARNoMemory. Buffer convention: *length
    // carries the capacity of *buffer in and the file's length out; a null or small buffer
    // is replaced by a new NativeAllocBuffer block of the file's length.
    int FindClass(const char* internalName, uint32_t* length, uint8_t** buffer);
    int FindResource(const char* name, uint32_t* length, uint8_t** buffer);
    // The file-system path of the resource ("<working directory>/..." for a relative
    // directory) in output: kJARFound when that file exists, else kJARNotFound.
    int ResourceLocation(const char* name, char* output, uint32_t size);

    ooString* Name() const { return fPath; }
    // The directory text; null when there is none (memory was short).
    const char* Text() const;

private:
    int ReadFile(const char* filePath, uint32_t* length, uint8_t** buffer);

    ooNameSpace* fNameSpace;
    ooString* fPath;
};

#endif  // OO_PATH_H
