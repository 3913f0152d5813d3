// A file on a path for the VM's own readers (archives, class files). Absolute paths are
// confined below the jail root when -Xjail: sets one. Every ooFile is registered in the
// file list from construction to destruction, so files still open at exit get closed.
#ifndef OO_FILE_H
#define OO_FILE_H

#include <cstddef>
#include <cstdint>

class ooFile {
public:
    // With copy set, the file keeps a private copy of path.
    ooFile(const char* path, bool copy);
    virtual ~ooFile();

    const char* GetName() const { return fName; }
    // 1 when already open or opened, 0 when the open failed.
    int Open(const char* mode);
    // Opens "rb" ("r+b" with update); throws the VM exception "File not Found!" (tag
    // "const char*") when it cannot.
    void OpenRead(bool update);
    void Close();
    bool IsOpen() const { return fOpen; }
    // Whether the file can be opened for reading.
    int Exists();
    // Bytes read (whole items of 1 byte), 0 at the end, -1 on error.
    int Read(void* buffer, int length);
    // offset is taken as a signed 32-bit value; 0 or -1.
    int Seek(int whence, int32_t offset);
    int SeekSet(int32_t position) { return Seek(0, position); }
    int SeekEnd(int32_t position) { return Seek(2, position); }
    // The current position, or -1.
    int64_t Tell();
    // The file's length (the position is kept), or -1.
    int64_t Length();
    // The whole file in a native-heap block that the caller frees with VarneFree (a NUL
    // after the data with addNul), its length in *length. Opens and closes the file when
    // it is not open; throws as OpenRead does. Null when memory is short or the file does
    // not read whole (it shrank, or a read failed): never a buffer with bytes missing.
    char* ReadWholeFile(int64_t* length, bool addNul);

    int GetFD() const { return fFD; }
    // True for a file made by new (on the native heap): the file list may delete it.
    bool IsOnNativeHeap() const { return fOnNativeHeap; }

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* object);

private:
    int OpenConfined(const char* mode);

    bool fOpen;
    bool fOwnsName;
    bool fOnNativeHeap;
    char* fName;
    int fFD;
};
static_assert(sizeof(ooFile) == 16, "vtable, two flag bytes, name, descriptor");

#endif  // OO_FILE_H
