// The KEP reader. Every offset, size and name taken from an archive is checked before it
// is used: a malformed table of contents rejects the archive, a malformed entry fails only
// that read.
#include "ClassLoading/Archives/ooKEPFile.h"

#include <cstdio>
#include <cstring>

#include "ClassLoading/Archives/ooInflate.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/IO/ooFile.h"
#include "varne.h"

namespace {

// Raw deflate expands at most about 1032:1; a stated size beyond that bound cannot be
// the inflated size of the given input, and is refused before anything is allocated.
bool InflatedSizePlausible(uint32_t compressed, uint32_t inflated) {
    // The product is taken in 64 bits because a large compressed size times 1040 would wrap in 32.
    // For example, 10 compressed bytes allow at most 10 * 1040 + 64 = 10464 inflated bytes.
    return static_cast<uint64_t>(inflated) <= static_cast<uint64_t>(compressed) * 1040 + 64;
}

uint32_t BigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint32_t BigEndian16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }

void Report(const char* message) {
    std::printf("%s\n", message);
    std::fflush(stdout);
}

// A bounded reader over bytes held in memory (the inflated TOC, an entry header, the
// constant pool). A read past the end sets the failed flag and yields 0.
struct Cursor {
    // Both pointers borrow the caller's bytes, and fPos never moves past fEnd.
    const uint8_t* fPos;
    const uint8_t* fEnd;
    bool fFailed;

    Cursor(const uint8_t* p, uint32_t size) : fPos(p), fEnd(p + size), fFailed(false) {}

    uint32_t U2() {
        // The distance is compared instead of fPos + 2, so no pointer beyond the end is ever
        // formed.
        if (fEnd - fPos < 2) return Fail();
        uint32_t value = BigEndian16(fPos);
        fPos += 2;
        return value;
    }
    uint32_t U4() {
        if (fEnd - fPos < 4) return Fail();
        uint32_t value = BigEndian32(fPos);
        fPos += 4;
        return value;
    }
    uint32_t U1() {
        if (fPos >= fEnd) return Fail();
        return *fPos++;
    }
    // At most five groups, and the fifth may carry only the top four bits of 32.
    uint32_t Varint() {
        // The least significant group comes first, and bit 7 of a byte says that another follows.
        // The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (fPos >= fEnd) return Fail();
            uint32_t byte = *fPos++;
            if (shift == 28 && (byte & 0xF0) != 0) return Fail();
            value |= (byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        return Fail();
    }
    // A NUL-terminated text inside the bytes.
    const char* Text() {
        // The text is not copied: the result points into the bytes, so a name lives only as long
        // as its block. Without a NUL before the end the read fails, so callers can use strlen and
        // strcmp on what they get.
        const void* nul = std::memchr(fPos, 0, static_cast<size_t>(fEnd - fPos));
        if (fPos >= fEnd || nul == nullptr) {
            Fail();
            return nullptr;
        }
        const char* text = reinterpret_cast<const char*>(fPos);
        fPos = static_cast<const uint8_t*>(nul) + 1;
        return text;
    }
    // Moving to the end makes a failure stick, since every later read that needs a byte fails too.
    // ReadHeader relies on this and tests fFailed once after several reads.
    uint32_t Fail() {
        fFailed = true;
        fPos = fEnd;
        return 0;
    }
};

// The rows come back zeroed, so a package whose run is never reached has a count of 0. The size is
// computed in 64 bits, and more than 0x7FFFFFFF bytes is refused with null before the cast to 32
// bits.
template <class T>
T* AllocRows(uint32_t count) {
    uint64_t bytes = static_cast<uint64_t>(count) * sizeof(T);
    if (bytes > 0x7FFFFFFF) return nullptr;
    T* rows = static_cast<T*>(SafeNativeAlloc(static_cast<uint32_t>(bytes)));
    if (rows != nullptr) std::memset(rows, 0, static_cast<size_t>(bytes));
    return rows;
}

void FreeBlock(void* p) {
    if (p != nullptr) NativeFreeBuffer(p);
}

// The string and integer tables that packed classes address: the word in front of the
// first row holds the row count, so the class parser can bound every row index.
template <class T>
T* AllocCountedRows(uint32_t count) {
    // The lead is at least one whole row, and the count takes its last 4 bytes. With 8-byte string
    // rows the count sits at bytes 4 to 7 and row 0 at byte 8; with 4-byte integers they sit at 0
    // and 4.
    const uint32_t lead = sizeof(T) < 4 ? 4 : sizeof(T);
    uint64_t bytes = lead + static_cast<uint64_t>(count) * sizeof(T);
    if (bytes > 0x7FFFFFFF) return nullptr;
    uint8_t* block = static_cast<uint8_t*>(SafeNativeAlloc(static_cast<uint32_t>(bytes)));
    if (block == nullptr) return nullptr;
    std::memset(block, 0, static_cast<size_t>(bytes));
    std::memcpy(block + lead - 4, &count, 4);
    return reinterpret_cast<T*>(block + lead);
}

// The lead must be computed exactly as in AllocCountedRows, because the block starts that far in
// front of the first row.
template <class T>
void FreeCountedRows(T* rows) {
    const uint32_t lead = sizeof(T) < 4 ? 4 : sizeof(T);
    if (rows != nullptr) NativeFreeBuffer(reinterpret_cast<uint8_t*>(rows) - lead);
}

// A file opened for reading inside a VM try frame: the open throws when it fails.
bool OpenForReading(ooFile* file) {
    // The flag turns true only after OpenRead has returned, so an open that throws leaves it
    // false. The try frame is popped on both paths.
    volatile bool opened = false;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        file->OpenRead(false);
        opened = true;
    }
    PopInterpreterTryFrame(&record);
    return opened;
}

}  // namespace

// Being noexcept, this may return null, and the new expression then yields null without running
// the constructor. Code that creates a reader has to test for that.
void* ooKEP::KepFile::operator new(size_t size) noexcept {
    return SafeNativeAlloc(static_cast<uint32_t>(size));
}

void ooKEP::KepFile::operator delete(void* object) { VarneFree(object); }

// All pointers start null so that Close, which both open calls run first, also works on a reader
// that has never been opened.
ooKEP::KepFile::KepFile()
    : fValid(false), fData(nullptr), fLength(0), fInline(), fFile(nullptr), fTOC(nullptr),
      fPackages(nullptr), fEntries(nullptr), fPackageCount(0), fEntryCount(0),
      fConstantPool(nullptr), fStrings(nullptr), fStringCount(0), fIntegers(nullptr),
      fIntegerCount(0), fVersion(0) {}

// After a failure the file object may stay in fFile; the next open call or the destructor releases
// it through Close. Until then fValid stays false.
bool ooKEP::KepFile::OpenFile(const char* path) {
    Close();
    fFile = new ooFile(path, true);
    if (fFile == nullptr || !OpenForReading(fFile)) return false;
    int64_t length = fFile->Length();
    // Positions go to the file layer as signed 32-bit offsets.
    if (length < 0 || length > 0x7FFFFFFF) {
        Report("[KEP] failed to read compressed TOC");
        return false;
    }
    fLength = static_cast<uint32_t>(length);
    fValid = Parse();
    return fValid;
}

// Only the pointer is kept, and later entry reads go straight to these bytes. An archive too short
// for its tag is refused in Parse, where ReadWordAt then yields 0xFFFFFFFF, which matches neither
// tag.
bool ooKEP::KepFile::OpenMemory(const uint8_t* data, uint32_t length) {
    Close();
    if (data == nullptr) return false;
    fData = data;
    fLength = length;
    fValid = Parse();
    return fValid;
}

// The tables go together because they point into each other: package and entry names into fTOC,
// string texts into fConstantPool. Class data already delivered carries the addresses of the
// string and integer tables, so it must not be parsed after this call.
void ooKEP::KepFile::ReleaseTables() {
    FreeBlock(fTOC);
    FreeBlock(fPackages);
    FreeBlock(fEntries);
    FreeBlock(fConstantPool);
    FreeCountedRows(fStrings);
    FreeCountedRows(fIntegers);
    // Parse calls this on failure and Close calls it again later; the null pointers keep the
    // second call from freeing the blocks twice.
    fTOC = nullptr;
    fPackages = nullptr;
    fEntries = nullptr;
    fConstantPool = nullptr;
    fStrings = nullptr;
    fIntegers = nullptr;
    fPackageCount = fEntryCount = fStringCount = fIntegerCount = 0;
}

void ooKEP::KepFile::Close() {
    if (fFile != nullptr) delete fFile;
    fFile = nullptr;
    ReleaseTables();
    fData = nullptr;
    fLength = 0;
    fValid = false;
    fVersion = 0;
}

// A real word of 0xFFFFFFFF looks the same as a failed read. That is harmless for the three header
// words, since Parse refuses this value for each of them.
uint32_t ooKEP::KepFile::ReadWordAt(uint32_t offset) {
    uint8_t bytes[4];
    return ReadInto(offset, 4, bytes) ? BigEndian32(bytes) : 0xFFFFFFFF;
}

bool ooKEP::KepFile::ReadInto(uint32_t offset, uint32_t count, void* target) {
    // The test subtracts because offset + count could wrap: 0xFFFFFFF0 + 0x20 would come out as
    // 0x10. With a length of 100 and an offset of 90, a count of 10 passes and 11 fails.
    if (offset > fLength || count > fLength - offset) return false;
    if (fData != nullptr) {
        std::memcpy(target, fData + offset, count);
        return true;
    }
    if (fFile == nullptr || fFile->SeekSet(static_cast<int32_t>(offset)) != 0) return false;
    uint8_t* p = static_cast<uint8_t*>(target);
    // A file read may deliver less than asked, so the loop goes on until the count is used up. An
    // end of file or an error fails the call and can leave the target partly written.
    while (count > 0) {
        int chunk = count > 0x40000000 ? 0x40000000 : static_cast<int>(count);
        int got = fFile->Read(p, chunk);
        if (got <= 0) return false;
        p += got;
        count -= static_cast<uint32_t>(got);
    }
    return true;
}

// The result points into the memory archive, into fInline for up to 48 bytes, or into a new block
// from 49 bytes on. Only *owned may be freed, and it is null in the first two cases and on
// failure. The next small block read from a file overwrites fInline, so the result has to be used
// up before then.
const uint8_t* ooKEP::KepFile::ReadBlock(uint32_t offset, uint32_t count, uint8_t** owned) {
    *owned = nullptr;
    if (offset > fLength || count > fLength - offset) return nullptr;
    if (fData != nullptr) return fData + offset;
    uint8_t* target = fInline;
    if (count > sizeof fInline) {
        target = static_cast<uint8_t*>(SafeNativeAlloc(count));
        if (target == nullptr) return nullptr;
        *owned = target;
    }
    if (!ReadInto(offset, count, target)) {
        FreeBlock(*owned);
        *owned = nullptr;
        return nullptr;
    }
    return target;
}

bool ooKEP::KepFile::Parse() {
    uint32_t tag = ReadWordAt(0);
    if (tag != kKEPTagVersion0 && tag != kKEPTagVersion1) {
        std::printf("[KEP] Unsupported file tag : 0x%08X\n", tag);
        std::fflush(stdout);
        return false;
    }
    // The two tags are consecutive numbers, so the difference is 0 or 1.
    fVersion = tag - kKEPTagVersion0;
    uint32_t tocOffset = ReadWordAt(4);
    // The TOC must lie behind the header and inside the archive.
    if (tocOffset == 0xFFFFFFFF || tocOffset < 12 || tocOffset > fLength) {
        Report("[KEP] Illegal TOC offset");
        return false;
    }
    uint32_t tocSize = ReadWordAt(8);
    // This cannot wrap, as the offset was just checked against the length.
    uint32_t compressedLength = fLength - tocOffset;
    if (tocSize == 0xFFFFFFFF || !InflatedSizePlausible(compressedLength, tocSize)) {
        Report("[KEP] Illegal uncompressed size");
        return false;
    }
    uint8_t* ownedCompressed;
    const uint8_t* compressed = ReadBlock(tocOffset, compressedLength, &ownedCompressed);
    if (compressed == nullptr) {
        Report("[KEP] failed to read compressed TOC");
        return false;
    }
    // One byte more than asked, so that an empty TOC still has a block to inflate into.
    fTOC = static_cast<uint8_t*>(SafeNativeAlloc(tocSize + 1));
    bool ok = false;
    if (fTOC == nullptr) {
        Report("[KEP] failed to allocate space for uncompressed TOC");
    } else if (!InflateRaw(compressedLength, compressed, tocSize, fTOC)) {
        Report("[KEP] failed to decompress TOC");
    } else {
        ok = ParseTOC(fTOC, tocSize);
    }
    // Both outcomes of the inflation come through here. The compressed bytes are not needed again,
    // while fTOC stays because the names point into it.
    FreeBlock(ownedCompressed);
    // The constant pool is an ordinary entry that is looked up through the package and entry rows,
    // so it can only be read after the TOC was parsed.
    if (ok) ok = ReadConstantPool();
    if (!ok) ReleaseTables();
    return ok;
}

// On failure the rows may be half filled; Parse then releases them, so this function does not
// clean up.
bool ooKEP::KepFile::ParseTOC(const uint8_t* toc, uint32_t size) {
    Cursor in(toc, size);
    uint32_t packages = in.U2();
    if (in.fFailed) {
        Report("[KEP] Malformed TOC: package count past its end");
        return false;
    }
    // The extra row also means that an archive without packages gets a non-null table.
    fPackages = AllocRows<Package>(packages + 1);
    if (fPackages == nullptr) {
        Report("[KEP] Failed to allocate memory for package info");
        return false;
    }
    fPackageCount = packages;
    for (uint32_t i = 0; i < packages; i++) {
        fPackages[i].fName = in.Text();
        if (in.fFailed) {
            Report("[KEP] Malformed TOC: package name past its end");
            return false;
        }
    }
    uint32_t entries = in.U2();
    if (in.fFailed) {
        Report("[KEP] Malformed TOC: entry count past its end");
        return false;
    }
    fEntries = AllocRows<Entry>(entries == 0 ? 1 : entries);
    if (fEntries == nullptr) {
        Report("[KEP] Failed to allocate memory for file info.");
        return false;
    }
    fEntryCount = entries;
    // Walk the runs. Package rows without a run keep no entries.
    uint32_t package = 0;
    uint32_t filled = 0;
    uint32_t runStart = 0;
    // With packages "" and "a/b" and E = 3, the rows X, Y, empty name, Z put X and Y (first 0,
    // count 2) in the first package and Z (first 2, count 1) in the second. Two empty names in a
    // row describe a package without entries.
    while (filled < entries) {
        if (package >= packages) {
            Report("[KEP] Malformed TOC: more runs than packages");
            return false;
        }
        const char* name = in.Text();
        if (in.fFailed) {
            Report("[KEP] Malformed TOC: entry name past its end");
            return false;
        }
        // A closing row has no offset behind its empty name, so it must be handled before the
        // varint is read.
        if (name[0] == '\0') {
            fPackages[package].fCount = filled - runStart;
            fPackages[package].fFirst = fEntries + runStart;
            package++;
            runStart = filled;
            continue;
        }
        // The offset is stored unchecked. ReadHeader tests it when the entry is used, so a bad one
        // costs only that entry and not the archive.
        uint32_t offset = in.Varint();
        if (in.fFailed) {
            Report("[KEP] Malformed TOC: entry offset past its end");
            return false;
        }
        fEntries[filled].fName = name;
        fEntries[filled].fOffset = offset;
        filled++;
    }
    // The loop stops right at the last entry, before any closing row, so the last run is still
    // unrecorded. The package index is in range because it was tested on the pass that stored that
    // entry.
    if (entries > 0) {
        fPackages[package].fCount = filled - runStart;
        fPackages[package].fFirst = fEntries + runStart;
    }
    return true;
}

bool ooKEP::KepFile::ReadConstantPool() {
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    int status = ReadEntry("constpool", false, &bytes, &length);
    // ReadEntry answers "not found" both for a missing entry and for one that cannot be read. The
    // second lookup separates them: an archive without a pool is accepted, one with an unreadable
    // pool is rejected.
    if (status == kKEPNotFound && FindEntry("constpool", 0) == nullptr) return true;
    if (status != kKEPFound) {
        Report("[KEP] failed to read the constant pool");
        return false;
    }
    // The reader takes the block over before parsing it, so that a malformed pool is freed by
    // ReleaseTables in Parse.
    fConstantPool = bytes;
    if (!ParseConstantPool(bytes, length)) {
        Report("[KEP] Malformed constant pool");
        return false;
    }
    return true;
}

bool ooKEP::KepFile::ParseConstantPool(const uint8_t* bytes, uint32_t size) {
    Cursor in(bytes, size);
    // Only version 1 has the integer table, and it comes in front of the strings.
    if (fVersion != 0) {
        uint32_t count = in.U2();
        // The count is held against the bytes that are really there before anything is allocated:
        // a pool of 10 bytes has room for (10 - 2) / 4 = 2 integers. After this test the U4 reads
        // below cannot run out of bytes.
        if (in.fFailed || count > (size - 2) / 4) return false;
        fIntegers = AllocCountedRows<uint32_t>(count);
        if (fIntegers == nullptr) return false;
        fIntegerCount = count;
        for (uint32_t i = 0; i < count; i++) fIntegers[i] = in.U4();
    }
    uint32_t strings = in.U2();
    if (in.fFailed) return false;
    fStrings = AllocCountedRows<ooKEPStringRow>(strings);
    if (fStrings == nullptr) return false;
    fStringCount = strings;
    // Row 0 has no text in the archive and keeps a null fText. A stated count of 3 is therefore
    // followed by two texts, for rows 1 and 2.
    for (uint32_t i = 1; i < strings; i++) {
        fStrings[i].fText = in.Text();
        if (in.fFailed) return false;
    }
    return true;
}

// The name is split at its last separator: "java/lang/Object" is looked up as "Object" in package
// "java/lang", and a name without a separator in the package named "". The result points into
// fEntries and is valid until the tables are released.
const ooKEP::KepFile::Entry* ooKEP::KepFile::FindEntry(const char* fullName,
                                                         uint32_t occurrence) {
    if (fPackages == nullptr || fullName == nullptr) return nullptr;
    size_t length = std::strlen(fullName);
    // Names longer than the format's range are never in an archive.
    if (length >= kKEPNameBuffer) return nullptr;
    char name[kKEPNameBuffer];
    std::memcpy(name, fullName, length + 1);
    char* slash = nullptr;
    // One pass turns backslashes into slashes and leaves slash at the last of them. It works on a
    // copy because the caller's name is const and the split writes a NUL into it.
    for (char* p = name; *p != '\0'; p++) {
        if (*p == '\\') *p = '/';
        if (*p == '/') slash = p;
    }
    const char* packageName = "";
    const char* simpleName = name;
    if (slash != nullptr) {
        *slash = '\0';
        packageName = name;
        simpleName = slash + 1;
    }
    // Only the first package of that name is searched.
    for (uint32_t i = 0; i < fPackageCount; i++) {
        const Package& package = fPackages[i];
        if (package.fName[0] != packageName[0] || std::strcmp(package.fName, packageName) != 0) {
            continue;
        }
        for (uint32_t j = 0; j < package.fCount; j++) {
            const Entry& entry = package.fFirst[j];
            if (entry.fName[0] != simpleName[0] || std::strcmp(entry.fName, simpleName) != 0) {
                continue;
            }
            // Entries with the same name are counted down, so occurrence 1 returns the second one.
            // ReadEntry uses this to step past an entry of the wrong kind.
            if (occurrence == 0) return &entry;
            occurrence--;
        }
        return nullptr;
    }
    return nullptr;
}

bool ooKEP::KepFile::ReadHeader(uint32_t offset, Header* header) {
    if (offset >= fLength) return false;
    uint32_t available = fLength - offset;
    // Near the end of the archive fewer bytes are left than the buffer holds, and asking for all
    // of them would make ReadInto refuse a valid short header.
    uint32_t count = available < kKEPMaxHeader ? available : kKEPMaxHeader;
    uint8_t bytes[kKEPMaxHeader];
    if (!ReadInto(offset, count, bytes)) return false;
    Cursor in(bytes, count);
    header->fFlags = static_cast<uint8_t>(in.U1());
    header->fSize = in.Varint();
    // A stored entry has only one size, which then serves as both. The bytes 00 AC 02 describe 300
    // stored bytes that begin at offset + 3.
    header->fFullSize = header->fSize;
    if ((header->fFlags & 0x7F) == kKEPDeflated) header->fFullSize = in.Varint();
    if (in.fFailed) return false;
    header->fDataOffset = offset + static_cast<uint32_t>(in.fPos - bytes);
    // The data must lie inside the archive.
    return header->fSize <= fLength - header->fDataOffset;
}

int ooKEP::KepFile::ReadData(const Header& header, uint32_t prefix, uint8_t** buffer,
                             uint32_t* length) {
    uint32_t storage = header.fFlags & 0x7F;
    if (storage != kKEPStored && storage != kKEPDeflated) return kKEPNotFound;
    // Stored entries need no such test, since ReadHeader has already held their size against the
    // archive length.
    if (storage == kKEPDeflated && !InflatedSizePlausible(header.fSize, header.fFullSize)) {
        return kKEPNotFound;
    }
    // The delivered length, with room for one byte more, must fit 32 bits.
    if (header.fFullSize > 0xFFFFFFFEu - prefix) return kKEPNotFound;
    uint32_t needed = prefix + header.fFullSize;
    uint8_t* target = *buffer;
    uint8_t* allocated = nullptr;
    // The capacity in *length counts only when there is a buffer. A buffer that is too small is
    // not freed here and remains the caller's.
    if (target == nullptr || *length < needed) {
        allocated = static_cast<uint8_t*>(SafeNativeAlloc(needed + 1));
        if (allocated == nullptr) return kKEPNoMemory;
        target = allocated;
    }
    bool ok;
    if (storage == kKEPStored) {
        ok = ReadInto(header.fDataOffset, header.fSize, target + prefix);
    } else {
        uint8_t* owned;
        const uint8_t* compressed = ReadBlock(header.fDataOffset, header.fSize, &owned);
        ok = compressed != nullptr &&
             InflateRaw(header.fSize, compressed, header.fFullSize, target + prefix);
        // ReadBlock sets owned even when it fails, so this is valid on every path.
        FreeBlock(owned);
    }
    // On failure *buffer and *length keep their values and only a block allocated here is freed.
    // The contents of a caller's buffer may already be overwritten.
    if (!ok) {
        FreeBlock(allocated);
        return kKEPNotFound;
    }
    if (prefix != 0) {
        // The header hands the class parser the addresses of this reader's tables as 32-bit words,
        // written big-endian like the rest of the class data. They are 0 when the archive has no
        // such table.
        uint32_t words[4] = {kPackedClassMagic, fVersion,
                             static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fStrings)),
                             static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fIntegers))};
        for (int i = 0; i < 4; i++) {
            target[i * 4] = static_cast<uint8_t>(words[i] >> 24);
            target[i * 4 + 1] = static_cast<uint8_t>(words[i] >> 16);
            target[i * 4 + 2] = static_cast<uint8_t>(words[i] >> 8);
            target[i * 4 + 3] = static_cast<uint8_t>(words[i]);
        }
    }
    if (allocated != nullptr) *buffer = allocated;
    *length = needed;
    return kKEPFound;
}

int ooKEP::KepFile::ReadEntry(const char* fullName, bool isClass, uint8_t** buffer,
                              uint32_t* length, uint32_t limit) {
    // fValid is still false while Parse loads the constant pool through this function, but the
    // package table exists by then. After Close or a failed parse both are unset and nothing is
    // found.
    if (!fValid && fPackages == nullptr) return kKEPNotFound;
    for (uint32_t n = 0;; n++) {
        const Entry* entry = FindEntry(fullName, n);
        if (entry == nullptr) return kKEPNotFound;
        Header header;
        // An unreadable header ends the search; later entries of the same name are not tried.
        if (!ReadHeader(entry->fOffset, &header)) return kKEPNotFound;
        // A class and a resource may share a name, so a mismatch moves on to the next occurrence.
        if (((header.fFlags & kKEPEntryClass) != 0) != isClass) continue;
        uint32_t prefix = isClass ? static_cast<uint32_t>(kPackedClassHeaderSize) : 0u;
        // Both sizes are tested, because a deflated entry needs memory for its compressed bytes
        // too. The class header is not counted: with a limit of 1000, a class of 990 bytes passes
        // and is delivered as 1006.
        if (limit != 0 && (header.fFullSize > limit || header.fSize > limit)) return kKEPTooLarge;
        return ReadData(header, prefix, buffer, length);
    }
}

bool ooKEP::KepFile::NameOfKind(const Package& package, const Entry& entry, int kind,
                                char* name) {
    size_t prefix = std::strlen(package.fName);
    size_t simple = std::strlen(entry.fName);
    // The special members are hidden only in the package named "", so an entry "a/constpool" is
    // still listed.
    if (prefix == 0 &&
        (std::strcmp(entry.fName, "constpool") == 0 || std::strcmp(entry.fName, "!$*01") == 0)) {
        return false;
    }
    // A name beyond the format's range could never be looked up; it is not listed.
    if (prefix + 1 + simple >= kKEPNameBuffer) return false;
    Header header;
    // The kind is in the entry's flag byte and not in the TOC, so listing names costs an archive
    // read per entry. An entry with an unreadable header is left out.
    if (!ReadHeader(entry.fOffset, &header)) return false;
    bool isClass = (header.fFlags & kKEPEntryClass) != 0;
    if (isClass != (kind == kKEPClasses)) return false;
    char* p = name;
    if (prefix != 0) {
        std::memcpy(p, package.fName, prefix);
        p += prefix;
        *p++ = '/';
    }
    // The extra byte copies the terminating NUL. The length test above leaves room for it, as it
    // also counts the slash.
    std::memcpy(p, entry.fName, simple + 1);
    return true;
}
