#include "Runtime/IO/ooFile.h"

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/IO/ooFileList.h"
#include "Runtime/IO/ooJailPath.h"
#include "Runtime/IO/ooPlatformFile.h"
#include "Runtime/Utilities/ooStaticMemTempBuffer.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "varne.h"

namespace {
// The block operator new has just handed out on this thread, for the constructor to
// recognise a file that lives on the native heap.
thread_local void* sJustAllocated;
}

// The null-returning form of the native heap throughout: the callers report failure
// themselves, and a throw would skip the closing of what they opened.
void* ooFile::operator new(size_t size) noexcept {
    void* block = SafeNativeAlloc(static_cast<uint32_t>(size));
    sJustAllocated = block;
    return block;
}

void ooFile::operator delete(void* object) { VarneFree(object); }

ooFile::ooFile(const char* path, bool copy)
    : fOpen(false), fOwnsName(false), fOnNativeHeap(this == sJustAllocated),
      fName(const_cast<char*>(path)), fFD(-1) {
    sJustAllocated = nullptr;
    if (copy && path != nullptr) {
        size_t size = std::strlen(path) + 1;
        fName = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(size)));
        if (fName != nullptr) {
            std::memcpy(fName, path, size);
            fOwnsName = true;
        }
    }
    ooFileList* list = ooFileList::GetFileList(true);
    if (list != nullptr) list->Add(this);
}

ooFile::~ooFile() {
    ooFileList* list = ooFileList::GetFileList(false);
    if (list != nullptr) list->Remove(this);
    Close();
    if (fOwnsName) VarneFree(fName);
    fName = nullptr;
    fOwnsName = false;
}

// An absolute path below the jail root: normalised, and opened so that neither ".." nor
// a symbolic link can lead above the root.
int ooFile::OpenConfined(const char* mode) {
    ooStaticMemTempBufferUnguarded<1000> relative;
    size_t size = std::strlen(fName) + 2;
    char* text = relative.Reserve(static_cast<uint32_t>(size));
    if (text == nullptr || !NormaliseBelowRoot(fName, text, size)) return -1;
    return ooPLATFORM_FileOpenInRoot(gCmdLineArgs.fJailRoot, text, mode);
}

int ooFile::Open(const char* mode) {
    if (fOpen) return 1;
    if (fName == nullptr) return 0;
    const char* jail = gCmdLineArgs.fJailRoot;
    bool confined = fName[0] == '/' && jail != nullptr && jail[0] != '\0';
    fFD = confined ? OpenConfined(mode) : ooPLATFORM_FileOpen(fName, mode);
    if (fFD == -1) return 0;
    fOpen = true;
    return 1;
}

void ooFile::OpenRead(bool update) {
    if (Open(update ? "r+b" : "rb") == 0) ThrowVMException(nullptr, "File not Found!");
}

void ooFile::Close() {
    if (!fOpen) return;
    ooPLATFORM_FileClose(fFD);
    fFD = -1;
    fOpen = false;
}

int ooFile::Exists() {
    if (Open("rb") == 0) return 0;
    Close();
    return 1;
}

int ooFile::Read(void* buffer, int length) { return ooPLATFORM_FileRead(buffer, 1, length, fFD); }

int ooFile::Seek(int whence, int32_t offset) { return ooPLATFORM_FileSeek(fFD, offset, whence); }

int64_t ooFile::Tell() {
    int64_t position;
    return ooPLATFORM_FileTell(fFD, &position) == 0 ? position : -1;
}

int64_t ooFile::Length() {
    int64_t position = Tell();
    if (position < 0) return -1;
    int64_t length = SeekEnd(0) == 0 ? Tell() : -1;
    SeekSet(static_cast<int32_t>(position));
    return length;
}

char* ooFile::ReadWholeFile(int64_t* length, bool addNul) {
    bool opened = !fOpen;
    if (opened) OpenRead(false);
    int64_t size = Length();
    char* buffer = nullptr;
    // The read below takes an int count, and the block a 32-bit size.
    if (size >= 0 && size < 0x7FFFFFFF) {
        buffer = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(size) + (addNul ? 1 : 0)));
    }
    if (buffer != nullptr) {
        // From the start, also when the caller left the file elsewhere.
        int got = size == 0 ? 0 : SeekSet(0) == 0 ? Read(buffer, static_cast<int>(size)) : -1;
        if (got != size) {
            VarneFree(buffer);
            buffer = nullptr;
        } else if (addNul) {
            buffer[size] = '\0';
        }
    }
    if (opened) Close();
    if (buffer != nullptr) *length = size;
    return buffer;
}
