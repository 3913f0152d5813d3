// The KEP reader: parses the header and the table of contents once, keeps the archive's
// shared constant pool, and reads single entries on demand, from a file or from memory.
// It has no lock: its users exclude each other (the name space's lock).
#ifndef OO_KEP_FILE_H
#define OO_KEP_FILE_H

#include <cstdint>

#include "ClassLoading/Archives/ooKEP.h"

enum : uint32_t {
    kKEPTagVersion0 = 0x5AB0ACCA,
    kKEPTagVersion1 = 0x5AB0ACCB,
    kPackedClassMagic = 0xCAFEBABF,
    kPackedClassHeaderSize = 16,
    kKEPEntryClass = 0x80,
    kKEPStored = 0,
    kKEPDeflated = 1,
    kKEPMaxHeader = 10,
    kKEPNameBuffer = 2048,
};

enum : int {
    kKEPFound = 0,
    kKEPCannotOpen = 10001,
    kKEPNotFound = 10002,
    kKEPNoMemory = 10003,
    kKEPTooLarge = 10004,
};

enum ooKEPKind : int { kKEPClasses = 1, kKEPResources = 2 };

// A row of the archive's string table: the text (in the reader's constant-pool block) and
// the interned string, which the packed-class parser fills on first use. The string table
// and the integer table are each preceded by a 32-bit word holding their row count (read
// with ooKEPTableCount), so a packed class cannot name a row past the end.
struct ooKEPStringRow {
    const char* fText;
    ooString* fInterned;
};
static_assert(sizeof(ooKEPStringRow) == 8, "string rows are two words");

// The row count in front of a table whose first row is at rows (0 for a null table).
inline uint32_t ooKEPTableCount(const void* rows) {
    return rows == nullptr ? 0 : static_cast<const uint32_t*>(rows)[-1];
}

class ooKEP::KepFile {
public:
    struct Entry {
        const char* fName;  // simple name, in the TOC
        uint32_t fOffset;
    };
    struct Package {
        const char* fName;  // in the TOC
        uint32_t fCount;
        Entry* fFirst;
    };

    KepFile();
    ~KepFile() { Close(); }
    KepFile(const KepFile&) = delete;
    KepFile& operator=(const KepFile&) = delete;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* object);

    // Parse the archive; false (with a "[KEP] " line on standard output) when it is not a
    // readable archive.
    bool OpenFile(const char* path);
    bool OpenMemory(const uint8_t* data, uint32_t length);
    // Releases everything the reader owns; a memory archive's data is never released.
    void Close();
    bool IsValid() const { return fValid; }

    // Reads the first entry of the full name and kind (class or resource) under the
    // buffer convention of ooKEP; classes get the packed-class header. An entry larger than
    // limit bytes (0: no limit) is not read: kKEPTooLarge.
    int ReadEntry(const char* fullName, bool isClass, uint8_t** buffer, uint32_t* length,
                  uint32_t limit = 0);
    // Calls visit(full name) for every entry of a kind (kKEPClasses or kKEPResources) in
    // archive order, the special members left out, and returns how many there were. The
    // name lives in a scratch buffer until visit returns.
    template <class Visit>
    int ForEachName(int kind, Visit visit);

    uint32_t Version() const { return fVersion; }
    uint32_t PackageCount() const { return fPackageCount; }
    uint32_t EntryCount() const { return fEntryCount; }
    const Package* Packages() const { return fPackages; }
    ooKEPStringRow* StringTable() const { return fStrings; }
    uint32_t StringCount() const { return fStringCount; }
    uint32_t* IntegerTable() const { return fIntegers; }
    uint32_t IntegerCount() const { return fIntegerCount; }

private:
    struct Header {
        uint8_t fFlags;
        uint32_t fSize;
        uint32_t fFullSize;
        uint32_t fDataOffset;
    };

    bool Parse();
    bool ParseTOC(const uint8_t* toc, uint32_t size);
    bool ReadConstantPool();
    bool ParseConstantPool(const uint8_t* bytes, uint32_t size);
    void ReleaseTables();

    // Archive access: big-endian words (0xFFFFFFFF when they cannot be read), copies, and
    // blocks that point into a memory archive or are read from the file.
    uint32_t ReadWordAt(uint32_t offset);
    bool ReadInto(uint32_t offset, uint32_t count, void* target);
    const uint8_t* ReadBlock(uint32_t offset, uint32_t count, uint8_t** owned);

    const Entry* FindEntry(const char* fullName, uint32_t occurrence);
    bool ReadHeader(uint32_t offset, Header* header);
    int ReadData(const Header& header, uint32_t prefix, uint8_t** buffer, uint32_t* length);

    // The full name of an entry of the kind into name (kKEPNameBuffer bytes), or false.
    bool NameOfKind(const Package& package, const Entry& entry, int kind, char* name);

    bool fValid;
    // Memory source: data, length (data null for a file archive).
    const uint8_t* fData;
    uint32_t fLength;
    uint8_t fInline[48];
    ooFile* fFile;
    uint8_t* fTOC;
    Package* fPackages;  // fPackageCount + 1 rows, the last all zero
    Entry* fEntries;
    uint32_t fPackageCount;
    uint32_t fEntryCount;
    uint8_t* fConstantPool;
    ooKEPStringRow* fStrings;
    uint32_t fStringCount;
    uint32_t* fIntegers;
    uint32_t fIntegerCount;
    uint32_t fVersion;
};

template <class Visit>
int ooKEP::KepFile::ForEachName(int kind, Visit visit) {
    if (!fValid) return 0;
    int count = 0;
    char name[kKEPNameBuffer];
    for (uint32_t i = 0; i < fPackageCount; i++) {
        for (uint32_t j = 0; j < fPackages[i].fCount; j++) {
            if (!NameOfKind(fPackages[i], fPackages[i].fFirst[j], kind, name)) continue;
            visit(static_cast<const char*>(name));
            count++;
        }
    }
    return count;
}

#endif  // OO_KEP_FILE_H
