// KEP archives: the VM's own class-archive format, and the archive record that the class
// search stack asks for classes and resources.
//
// Layout (all integers big-endian, offsets from the start of the archive):
//   0  tag 0x5AB0ACCA (format version 0) or 0x5AB0ACCB (format version 1)
//   4  offset of the table of contents (TOC)
//   8  size of the TOC after inflation
//   12 entries; the raw-deflated TOC runs from its offset to the end of the archive.
// The inflated TOC: u2 package count P, P NUL-terminated package names, u2 entry count E,
// then one run per package: {simple name NUL, varint offset} rows closed by an empty name,
// except that the run holding the E-th entry ends with that entry.
// An entry: flag byte (bit 7 class, bits 0-6 storage: 0 stored, 1 raw deflate), varint
// size, for deflated entries the varint inflated size, then the data.
// Classes are delivered behind a 16-byte packed-class header (see ooKEPFormat.h).
#ifndef OO_KEP_H
#define OO_KEP_H

#include <cstddef>
#include <cstdint>

class ooFile;
struct ooArray;
struct ooNameSpace;
struct ooString;

class ooKEP {
public:
    class KepFile;

    // A file archive. The name is the path.
    ooKEP(const char* path, ooNameSpace* nameSpace);
    // An archive held in memory that stays the caller's and must outlive this record; the
    // name defaults to "memsrc".
    ooKEP(const uint8_t* data, uint32_t length, ooNameSpace* nameSpace, const char* name);
    ~ooKEP();
    ooKEP(const ooKEP&) = delete;
    ooKEP& operator=(const ooKEP&) = delete;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* object);

    // Status numbers: 0 found, 10002 not found (also for an archive that could not be
    // read), 10003 no memory for the caller's buffer. Buffer convention: *length carries
    // the capacity of *buffer in and the delivered length out; a null or small buffer is
    // replaced by a new NativeAllocBuffer block of the needed size plus one byte, which
    // the caller then owns. A class comes with its 16-byte packed-class header in front.
    int FindClass(const char* internalName, uint8_t** buffer, uint32_t* length);
    int FindResource(const char* name, uint32_t* length, uint8_t** buffer);
    // The preload member in a new block (freed with NativeFreeBuffer), or null and 0.
    uint8_t* ReadPreload(uint32_t* length);
    // META-INF/MANIFEST.MF, NUL-terminated, in a new block freed with NativeFreeBuffer;
    // null when there is none.
    char* ReadManifestText();
    // The manifest's Main-Class value in a new NativeAllocBuffer block, or null, after the
    // other attributes were applied (see ooManifestRules.h, which defines this call).
    char* ReadManifest();
    // Classes (kind 1) and resources (kind 2) of the archive, the special members left out.
    int ClassCount();
    int ResourceCount();
    // The full names of one kind as a Java String[], or null when the archive could not be
    // read or java.lang.String is not loaded yet.
    ooArray* Names(int kind);

    // The archive name as text ("memsrc" for a memory archive without a name).
    const char* NameText() const { return fNameText; }
    // The name interned in the archive's name space, or null without one.
    ooString* Name() const { return fName; }
    ooNameSpace* NameSpace() const { return fNameSpace; }
    // The reader, or null when the archive could not be read.
    KepFile* Reader() const { return fFile; }

private:
    void SetName(const char* name);

    ooNameSpace* fNameSpace;
    // The name interned in the name space (interned strings are roots of the name space,
    // so the collector keeps it), and a copy of its text for the reader's messages.
    ooString* fName;
    char* fNameText;
    KepFile* fFile;
};

#endif  // OO_KEP_H
