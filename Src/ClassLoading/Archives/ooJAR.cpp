// The JAR and ZIP reader. A failed open prints "Failed to open jar file" on standard error
// and keeps the reason (ooJAROpenError) for OpenError().
#include "ClassLoading/Archives/ooJAR.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "ClassLoading/Archives/ooInflate.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooJString.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Runtime/IO/ooFile.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

namespace {

// Opens a ZIP archive from a file or a caller's memory image, parses its central directory into
// packed records plus a names area, and reads members on request. Open settles fDirectory once, to
// a parsed JarFile or to the shared failed record; look-ups, counts and listings call it first,
// while ReadPreload only uses an archive that is already open. FindClass and FindResource split a
// name into prefix and simple name for Lookup, which walks the records and hands a match to
// ReadMember. Records hold no name pointers, so a walk must step through the names area in record
// order.
const uint32_t kEndRecordSize = 22;
const uint32_t kCentralHeaderSize = 46;
const uint32_t kLocalHeaderSize = 30;
const uint32_t kLongestComment = 65535;
// These limits mirror the bit widths in Record: 10 bits of name length, 29 of offset, 26 of
// compressed size and 27 of inflated size. Changing one means changing the shifts and masks there
// too.
const uint32_t kNameBits = 10;
const uint32_t kMaxNameLength = (1u << kNameBits) - 1;
const uint32_t kMaxOffset = (1u << 29) - 1;
const uint32_t kMaxCompressed = (1u << 26) - 1;
const uint32_t kMaxInflated = (1u << 27) - 1;

// Assembling single bytes needs no alignment and ignores the host's byte order: 0x34 0x12 reads as
// 0x1234.
uint32_t Little16(const uint8_t* p) { return p[0] | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t Little32(const uint8_t* p) {
    return Little16(p) | (static_cast<uint32_t>(Little16(p + 2)) << 16);
}

bool HasSignature(const uint8_t* p, uint8_t a, uint8_t b) {
    return p[0] == 'P' && p[1] == 'K' && p[2] == a && p[3] == b;
}

// Raw deflate expands at most about 1032:1.
bool InflatedSizePlausible(uint32_t compressed, uint32_t inflated) {
    // The product needs 64 bits, since the largest compressed size times 1040 exceeds 32. The 64
    // leaves slack for tiny streams: 10 compressed bytes may claim up to 10464.
    return static_cast<uint64_t>(inflated) <= static_cast<uint64_t>(compressed) * 1040 + 64;
}

// One 12-byte record of the directory.
struct Record {
    // Word 0 holds the deflated bit (1), the resource bit (2) and the offset from bit 3. Word 1
    // holds the directory bit (0), the upper five bits of the name length and the compressed size
    // from bit 6. Word 2 holds the lower five bits of the name length and the inflated size from
    // bit 5.
    uint32_t fWord[3];

    bool IsDirectory() const { return (fWord[1] & 1) != 0; }
    bool IsDeflated() const { return (fWord[0] & 2) != 0; }
    bool IsResource() const { return (fWord[0] & 4) != 0; }
    uint32_t Offset() const { return fWord[0] >> 3; }
    uint32_t Compressed() const { return fWord[1] >> 6; }
    uint32_t Inflated() const { return fWord[2] >> 5; }
    // A length of 300 is split as 9 in word 1 and 12 in word 2, and comes back as 9 * 32 + 12.
    uint32_t NameLength() const { return ((fWord[1] >> 1) & 0x1F) << 5 | (fWord[2] & 0x1F); }

    // The resource bit stays clear here as it does for a class, so a walk has to test IsDirectory
    // before IsResource or it would take a prefix for a class.
    static Record Directory(uint32_t nameLength) {
        Record r;
        r.fWord[0] = 0;
        r.fWord[1] = 1 | ((nameLength >> 5) << 1);
        r.fWord[2] = nameLength & 0x1F;
        return r;
    }
    // The values must already be within the limits above: a larger one would lose its top bits in
    // the shifts without notice. ScanCentralDirectory checks them before it calls this.
    static Record Member(uint32_t nameLength, bool deflated, bool resource, uint32_t offset,
                         uint32_t compressed, uint32_t inflated) {
        Record r;
        r.fWord[0] = (deflated ? 2u : 0u) | (resource ? 4u : 0u) | (offset << 3);
        r.fWord[1] = ((nameLength >> 5) << 1) | (compressed << 6);
        r.fWord[2] = (nameLength & 0x1F) | (inflated << 5);
        return r;
    }
};
static_assert(sizeof(Record) == 12, "three words per record");

void FreeBlock(void* p) {
    if (p != nullptr) NativeFreeBuffer(p);
}

bool OpenForReading(ooFile* file) {
    // The flag is set only after OpenRead has returned, so an open that ends in the catch path
    // leaves it false. Being volatile, it keeps its value across a non-local jump.
    volatile bool opened = false;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        file->OpenRead(false);
        opened = true;
    }
    // Reached on both the normal and the caught path, so the try frame is unlinked before its
    // record goes out of scope.
    PopInterpreterTryFrame(&record);
    return opened;
}

uint32_t gMemoryArchiveCounter = 0;

}  // namespace

// The parsed central directory.
class ooJAR::JarFile {
public:
    // Exactly one source is used: the borrowed image, which the destructor leaves alone, or fFile,
    // which this object owns and deletes.
    const uint8_t* fImage = nullptr;
    uint32_t fImageLength = 0;
    ooFile* fFile = nullptr;
    uint32_t fResourceCount = 0;
    uint32_t fClassCount = 0;
    char* fNames = nullptr;
    // Both counts are set at the end of the first scan, because RecordCount() sizes the record
    // block before the second scan fills it.
    uint32_t fMemberRecords = 0;
    uint32_t fDirectoryRecords = 0;
    Record* fRecords = nullptr;
    // Not part of the packed layout: the archive's length and where its central
    // directory starts (member data must lie before it).
    uint32_t fLength = 0;
    uint32_t fDataEnd = 0;

    // Because this operator is noexcept, a null result makes the new expression yield null without
    // running the constructor; Open relies on that to report missing memory.
    static void* operator new(size_t size) noexcept {
        return SafeNativeAlloc(static_cast<uint32_t>(size));
    }
    static void operator delete(void* object) { VarneFree(object); }

    ~JarFile() {
        FreeBlock(fNames);
        FreeBlock(fRecords);
        delete fFile;
    }

    uint32_t RecordCount() const { return fMemberRecords + fDirectoryRecords; }

    // Exactly count bytes at the offset, or false. Never reads past the archive.
    bool ReadAt(uint32_t offset, uint32_t count, void* target) {
        // Testing the offset first keeps the subtraction from wrapping, and subtracting instead of
        // adding avoids an overflow of offset + count.
        if (offset > fLength || count > fLength - offset) return false;
        if (fImage != nullptr) {
            std::memcpy(target, fImage + offset, count);
            return true;
        }
        // The seek and the reads share one file position, so two reads of the same archive must
        // not interleave. The cast holds because Open refuses files longer than 0x7FFFFFFF bytes.
        if (fFile == nullptr || fFile->SeekSet(static_cast<int32_t>(offset)) != 0) return false;
        uint8_t* p = static_cast<uint8_t*>(target);
        // A read may deliver less than asked for, so the loop goes on until the count is met; end
        // of file or an error before that fails the whole read.
        while (count > 0) {
            int chunk = count > 0x40000000u ? 0x40000000 : static_cast<int>(count);
            int got = fFile->Read(p, chunk);
            if (got <= 0) return false;
            p += got;
            count -= static_cast<uint32_t>(got);
        }
        return true;
    }

    // Bytes at the offset: the image itself, or a new block in *owned.
    const uint8_t* Bytes(uint32_t offset, uint32_t count, uint8_t** owned, int* code) {
        *owned = nullptr;
        if (offset > fLength || count > fLength - offset) {
            *code = kJAROutside;
            return nullptr;
        }
        if (fImage != nullptr) return fImage + offset;
        *owned = static_cast<uint8_t*>(NativeAllocBuffer(count + 1));
        if (*owned == nullptr) {
            *code = kJARNoBufferMemory;
            return nullptr;
        }
        // On this failure the block stays in *owned, so callers free it whether or not they got a
        // pointer back.
        if (!ReadAt(offset, count, *owned)) {
            *code = kJARUnreadable;
            return nullptr;
        }
        return *owned;
    }

    int Parse();
    int ScanCentralDirectory(const uint8_t* cd, uint32_t size, uint32_t entries, bool fill);
};

namespace {

// The shared failed-open directory, with no file and no image: a record pointing at it
// never retries its open. A static record, so there is nothing to make or free.
ooJAR::JarFile gFailedOpenRecord;

// Compared by address only: a null fDirectory means not tried yet, this record means tried and
// failed, and another pointer means parsed.
ooJAR::JarFile* FailedOpen() { return &gFailedOpenRecord; }

}  // namespace

int ooJAR::JarFile::Parse() {
    if (fLength < kEndRecordSize) return kJARNoEndRecord;
    // The end record lies in the last 22 + 65535 bytes; the nearest one to the end wins.
    uint32_t tail = fLength < kEndRecordSize + kLongestComment ? fLength
                                                                : kEndRecordSize + kLongestComment;
    // A 100000-byte archive gives a tail of 65557 bytes starting at 34443; one shorter than 65557
    // bytes is searched whole.
    uint32_t tailStart = fLength - tail;
    uint8_t* owned = nullptr;
    int code = 0;
    const uint8_t* window = Bytes(tailStart, tail, &owned, &code);
    if (window == nullptr) {
        FreeBlock(owned);
        return code;
    }
    int64_t found = -1;
    // The signed 64-bit index lets the loop end below zero, and starting 22 bytes before the end
    // guarantees a full fixed record behind each position tested.
    for (int64_t i = tail - kEndRecordSize; i >= 0; --i) {
        if (HasSignature(window + i, 5, 6)) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        FreeBlock(owned);
        return kJARNoEndRecord;
    }
    const uint8_t* end = window + found;
    uint32_t endPosition = tailStart + static_cast<uint32_t>(found);
    uint32_t disk = Little16(end + 4);
    uint32_t entries = Little16(end + 10);
    uint32_t cdSize = Little32(end + 12);
    uint32_t cdOffset = Little32(end + 16);
    // The fields were copied out above because for a file archive end points into this block. The
    // next Bytes call sets owned again.
    FreeBlock(owned);

    // Both blocks stay null here, so users of the directory must go by RecordCount() being 0 and
    // not touch fRecords or fNames.
    if (cdSize == 0) return 0;  // an empty archive
    // The central directory must end exactly where the end record starts. With the record at 1000
    // and a size of 200, an offset of 800 gives 0 and passes; an offset of 700 gives 100 and is
    // refused as data in front.
    int64_t prefix = static_cast<int64_t>(endPosition) -
                     (static_cast<int64_t>(cdSize) + static_cast<int64_t>(cdOffset));
    if (disk == 0 && prefix < 0) return kJARDirectoryAfterRecord;
    if (disk == 0 && prefix > 0) return kJARDataInFront;
    // With a nonzero disk number the two tests above are skipped, so this one still keeps the
    // directory in front of the end record.
    if (static_cast<uint64_t>(cdOffset) + cdSize > endPosition) return kJAROutside;
    fDataEnd = cdOffset;

    const uint8_t* cd = Bytes(cdOffset, cdSize, &owned, &code);
    if (cd == nullptr) {
        FreeBlock(owned);
        return code;
    }
    if (cdSize < 4 || !HasSignature(cd, 1, 2)) {
        FreeBlock(owned);
        return kJARNoCentralHeader;
    }
    // The counting pass also does the validation, so the record block is allocated only for a
    // directory that passed. Both passes must see the same bytes and make the same choices, or the
    // second would overrun what the first measured.
    code = ScanCentralDirectory(cd, cdSize, entries, false);
    if (code == 0) {
        fRecords = static_cast<Record*>(SafeNativeAlloc((RecordCount() > 0 ? RecordCount() : 1) *
                                                        static_cast<uint32_t>(sizeof(Record))));
        code = fRecords == nullptr ? kJARNoDirectoryMemory : ScanCentralDirectory(cd, cdSize, entries, true);
    }
    FreeBlock(owned);
    return code;
}

// One pass over the central headers. The first pass (fill false) counts records, members
// and name bytes and allocates the names area; the second fills records and names.
int ooJAR::JarFile::ScanCentralDirectory(const uint8_t* cd, uint32_t size, uint32_t entries,
                                        bool fill) {
    uint32_t at = 0;
    uint32_t records = 0, directories = 0, classes = 0, resources = 0, nameBytes = 0;
    const char* previousPrefix = nullptr;
    uint32_t previousPrefixLength = 0;
    bool havePrefix = false;
    // Null during the counting pass, where it is not written through.
    char* names = fNames;
    for (uint32_t i = 0; i < entries; ++i) {
        // at stays at or below size because each header's full length is checked before stepping,
        // so this subtraction cannot wrap. An entry count larger than the directory ends here.
        if (size - at < 4) return kJARCentralHeaderCut;
        if (!HasSignature(cd + at, 1, 2)) return kJARBadCentralSignature;
        if (size - at < kCentralHeaderSize) return kJARHeaderCut;
        const uint8_t* h = cd + at;
        uint32_t method = Little16(h + 10);
        uint32_t compressed = Little32(h + 20);
        uint32_t inflated = Little32(h + 24);
        uint32_t nameLength = Little16(h + 28);
        uint32_t extraLength = Little16(h + 30);
        uint32_t commentLength = Little16(h + 32);
        uint32_t offset = Little32(h + 42);
        // Together these two tests leave only method 0 (stored) and method 8 (deflated).
        if (method >= 1 && method <= 7) return kJARMethodOneToSeven;
        if (method >= 9) return kJARMethodNineAndAbove;
        // Summed in 64 bits and checked before the name is touched, so the three lengths from the
        // header cannot lead outside the directory.
        uint64_t next = static_cast<uint64_t>(at) + kCentralHeaderSize + nameLength + extraLength +
                        commentLength;
        if (next > size) return kJAROutside;
        const char* name = reinterpret_cast<const char*>(h + kCentralHeaderSize);
        at = static_cast<uint32_t>(next);
        if (nameLength == 0 || name[nameLength - 1] == '/' || name[nameLength - 1] == '\\') {
            continue;  // directory members carry no data
        }
        if (std::memchr(name, 0, nameLength) != nullptr) return kJARMemberNotRepresentable;
        // The prefix runs to the last separator ('\' counts as '/').
        uint32_t prefixLength = 0;
        for (uint32_t k = 0; k < nameLength; ++k) {
            if (name[k] == '/' || name[k] == '\\') prefixLength = k + 1;
        }
        const char* simple = name + prefixLength;
        uint32_t simpleLength = nameLength - prefixLength;
        // The simple name must be longer than the suffix: "java/lang/String.class" becomes the
        // class "String" under "java/lang/", while "a/.class" stays a resource with its full name.
        // FindResource applies the same rule, and the two must agree for a look-up to match.
        bool isClass = simpleLength > 6 && nameLength >= 7 &&
                       std::memcmp(name + nameLength - 6, ".class", 6) == 0;
        if (isClass) simpleLength -= 6;
        // What the records cannot hold exactly refuses the archive: nothing is cut.
        if (prefixLength > kMaxNameLength || simpleLength > kMaxNameLength) return kJARMemberNotRepresentable;
        if (offset > kMaxOffset || compressed > kMaxCompressed || inflated > kMaxInflated) return kJARTooLarge;
        // Only the fixed part of the local header is counted here; its own name and extra lengths
        // are known when ReadMember reads it, which checks the final position again.
        if (static_cast<uint64_t>(offset) + kLocalHeaderSize + compressed > fDataEnd) return kJAROutside;
        // ReadMember copies the compressed count of a stored member but reports the inflated one,
        // so the two have to be equal.
        if (method == 0 && compressed != inflated) return kJARMemberNotRepresentable;
        if (method == 8 && !InflatedSizePlausible(compressed, inflated)) return kJARMemberNotRepresentable;

        // The previous prefix points into the raw directory bytes, where separators are not yet
        // normalised, so both sides are mapped during the comparison.
        bool samePrefix = havePrefix && previousPrefixLength == prefixLength;
        for (uint32_t k = 0; samePrefix && k < prefixLength; ++k) {
            char a = previousPrefix[k] == '\\' ? '/' : previousPrefix[k];
            char b = name[k] == '\\' ? '/' : name[k];
            samePrefix = a == b;
        }
        // A walk starts with an empty prefix, so leading top-level members need no directory
        // record; returning to the top later needs an empty one. The members a/X, a/Y, b/Z and T
        // give the records a/, X, Y, b/, Z, an empty prefix and T: seven, three of them
        // directories. A prefix that comes back after another one gets a new record.
        if (!samePrefix && (prefixLength > 0 || havePrefix)) {
            if (fill) {
                fRecords[records] = Record::Directory(prefixLength);
                for (uint32_t k = 0; k < prefixLength; ++k) {
                    *names++ = name[k] == '\\' ? '/' : name[k];
                }
            }
            ++records;
            ++directories;
            nameBytes += prefixLength;
        }
        havePrefix = true;
        previousPrefix = name;
        previousPrefixLength = prefixLength;
        if (fill) {
            fRecords[records] = Record::Member(simpleLength, method == 8, !isClass, offset,
                                               compressed, inflated);
            for (uint32_t k = 0; k < simpleLength; ++k) {
                *names++ = simple[k] == '\\' ? '/' : simple[k];
            }
        }
        ++records;
        nameBytes += simpleLength;
        if (isClass) {
            ++classes;
        } else {
            ++resources;
        }
    }
    if (!fill) {
        // The first pass has measured the names exactly, so the second writes without bounds
        // checks; the extra bytes leave room for its closing NUL. A null result stops the parse
        // before that pass.
        fNames = static_cast<char*>(SafeNativeAlloc(nameBytes + 2));
        if (fNames == nullptr) return kJARNoDirectoryMemory;
        std::memset(fNames, 0, nameBytes + 2);
        fMemberRecords = records - directories;
        fDirectoryRecords = directories;
    } else {
        *names = '\0';
        fClassCount = classes;
        fResourceCount = resources;
    }
    return 0;
}

void* ooJAR::operator new(size_t size) noexcept { return SafeNativeAlloc(static_cast<uint32_t>(size)); }

void ooJAR::operator delete(void* object) { VarneFree(object); }

// Keeps a private copy, so the caller's string may go away. Without a name or without memory
// fNameText stays null, and readers of it have to allow for that.
void ooJAR::SetName(const char* name) {
    fNameText = nullptr;
    if (name == nullptr) return;
    size_t size = std::strlen(name) + 1;
    fNameText = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(size)));
    if (fNameText != nullptr) std::memcpy(fNameText, name, size);
}

ooJAR::ooJAR(const char* path, ooNameSpace* nameSpace, bool defer)
    : fReserved(), fDirectory(nullptr), fNameSpace(nameSpace), fNameText(nullptr),
      fImage(nullptr), fImageLength(0), fOpenError(0) {
    // The name must be set before Open, which takes the file path from fNameText.
    SetName(path);
    if (!defer) Open();
}

ooJAR::ooJAR(const uint8_t* image, uint32_t length, ooNameSpace* nameSpace, const char* name)
    : fReserved(), fDirectory(nullptr), fNameSpace(nameSpace), fNameText(nullptr),
      fImage(image), fImageLength(length), fOpenError(0) {
    // An image is named only once it has opened, so a failed one keeps a null name and uses up no
    // number of the counter.
    if (Open()) {
        char generated[24];
        if (name == nullptr) {
            std::snprintf(generated, sizeof generated, "memfs%u", gMemoryArchiveCounter++);
            name = generated;
        }
        SetName(name);
    }
}

ooJAR::~ooJAR() {
    // The shared record is static and may be in use by other archives, so it must not be deleted.
    if (fDirectory != FailedOpen()) delete fDirectory;
    fDirectory = nullptr;
    FreeBlock(fNameText);
}

bool ooJAR::Open() {
    // The outcome of the first attempt is final, which makes repeated calls from the look-ups
    // cheap.
    if (fDirectory != nullptr) return fDirectory != FailedOpen();
    JarFile* directory = new JarFile();
    // This code stands when the JarFile could not be allocated, and also when there is neither an
    // image nor a name to open.
    int code = kJARNoDirectoryMemory;
    if (directory != nullptr) {
        if (fImage != nullptr) {
            directory->fImage = fImage;
            directory->fImageLength = fImageLength;
            directory->fLength = fImageLength;
            code = directory->Parse();
        } else if (fNameText != nullptr) {
            directory->fFile = new ooFile(fNameText, true);
            code = kJARUnreadable;
            if (directory->fFile != nullptr && OpenForReading(directory->fFile)) {
                int64_t length = directory->fFile->Length();
                // Positions go to the file layer as signed 32-bit offsets.
                if (length >= 0 && length <= 0x7FFFFFFF) {
                    directory->fLength = static_cast<uint32_t>(length);
                    code = directory->Parse();
                } else {
                    code = length < 0 ? kJARUnreadable : kJARTooLarge;
                }
            }
        }
    }
    // The partly built directory is deleted with its file and blocks, and the shared record takes
    // its place so that later calls do not try again.
    if (code != 0) {
        fOpenError = code;
        std::fprintf(stderr, "Failed to open jar file\n");
        std::fflush(stderr);
        delete directory;
        fDirectory = FailedOpen();
        return false;
    }
    fDirectory = directory;
    return true;
}

namespace {

// The names area has no terminators between names, so callers compare lengths first. Comparing the
// first characters avoids a memcmp call for most mismatches.
bool SameText(const char* a, const char* b, uint32_t length, bool ignoreCase) {
    if (length == 0) return true;
    if (ignoreCase) return strncasecmp(a, b, length) == 0;
    return a[0] == b[0] && std::memcmp(a, b, length) == 0;
}

// Reads one member into the caller's buffer under the buffer convention.
int ReadMember(ooJAR::JarFile* jar, const Record& r, uint32_t* length, uint8_t** buffer) {
    uint32_t compressed = r.Compressed();
    uint32_t inflated = r.Inflated();
    uint8_t header[kLocalHeaderSize];
    if (!jar->ReadAt(r.Offset(), kLocalHeaderSize, header) || !HasSignature(header, 3, 4)) {
        return kJARReadFailed;
    }
    // The local name and extra field can differ in length from the central ones, so they are read
    // here. A header at 100 with a 10-byte name and a 4-byte extra field puts the data at 144.
    uint64_t data = static_cast<uint64_t>(r.Offset()) + kLocalHeaderSize + Little16(header + 26) +
                    Little16(header + 28);
    if (data + compressed > jar->fLength) return kJARReadFailed;
    // The spare byte is what lets ReadManifestText put a NUL behind the data. The size limits of
    // the records keep this sum far from overflow.
    uint32_t need = (compressed > inflated ? compressed : inflated) + 1;
    uint8_t* target = *buffer;
    uint8_t* allocated = nullptr;
    // A buffer that is too small is not freed here: it remains the caller's, who must keep its own
    // pointer because *buffer is replaced on success.
    if (target == nullptr || *length < need) {
        allocated = static_cast<uint8_t*>(NativeAllocBuffer(need));
        if (allocated == nullptr) return kJARNoMemory;
        target = allocated;
    }
    bool ok;
    if (!r.IsDeflated()) {
        ok = jar->ReadAt(static_cast<uint32_t>(data), compressed, target);
    } else {
        // The compressed bytes go to a scratch block, then inflate into the target.
        uint8_t small[2048];
        // Inputs up to 2048 bytes use the stack, which saves a heap block for small members.
        uint8_t* input = compressed <= sizeof small
                             ? small
                             : static_cast<uint8_t*>(NativeAllocBuffer(compressed));
        ok = input != nullptr && jar->ReadAt(static_cast<uint32_t>(data), compressed, input) &&
             InflateRaw(compressed, input, inflated, target);
        if (input != small) FreeBlock(input);
    }
    // Only a block made in this call is released; a buffer passed in is left to its owner.
    if (!ok) {
        FreeBlock(allocated);
        return kJARReadFailed;
    }
    *buffer = target;
    *length = inflated;
    return kJARFound;
}

}  // namespace

// fDirectory must be an opened one, which both callers make sure of. The scan is linear and stops
// at the first match, so of duplicate members the earliest in the central directory wins. The
// class flag is compared too, which keeps the class Foo apart from a resource named "Foo".
int ooJAR::Lookup(const char* prefix, uint32_t prefixLength, const char* simple,
                  uint32_t simpleLength, bool isClass, bool ignoreCase, uint32_t* length,
                  uint8_t** buffer) {
    JarFile* jar = fDirectory;
    const char* names = jar->fNames;
    const char* currentPrefix = "";
    uint32_t currentLength = 0;
    for (uint32_t i = 0; i < jar->RecordCount(); ++i) {
        const Record& r = jar->fRecords[i];
        uint32_t n = r.NameLength();
        if (r.IsDirectory()) {
            currentPrefix = names;
            currentLength = n;
        } else if (r.IsResource() == !isClass && n == simpleLength &&
                   currentLength == prefixLength &&
                   SameText(currentPrefix, prefix, prefixLength, ignoreCase) &&
                   SameText(names, simple, n, ignoreCase)) {
            return ReadMember(jar, r, length, buffer);
        }
        // Must run for directory and member records alike; skipping one would pair all later
        // records with the wrong names.
        names += n;
    }
    return kJARNotFound;
}

// The name comes without ".class", as the records store it: "java/lang/String" is looked up as
// "java/lang/" and "String", with case respected.
int ooJAR::FindClass(const char* internalName, uint32_t* length, uint8_t** buffer) {
    if (!Open()) return kJARCannotOpen;
    if (fDirectory->RecordCount() == 0 || internalName == nullptr) return kJARNotFound;
    uint32_t total = static_cast<uint32_t>(std::strlen(internalName));
    uint32_t prefixLength = 0;
    for (uint32_t k = 0; k < total; ++k) {
        if (internalName[k] == '/' || internalName[k] == '\\') prefixLength = k + 1;
    }
    char prefix[kMaxNameLength + 1];
    // No record can hold a longer prefix, so such a name cannot match, and the check keeps the
    // copy below inside its array.
    if (prefixLength > kMaxNameLength) return kJARNotFound;
    for (uint32_t k = 0; k < prefixLength; ++k) {
        prefix[k] = internalName[k] == '\\' ? '/' : internalName[k];
    }
    int status = Lookup(prefix, prefixLength, internalName + prefixLength, total - prefixLength,
                        true, false, length, buffer);
    if (status == kJARFound && gCmdLineArgs.fVerbose) {
        if (fImage == nullptr) {
            std::printf("[loaded %s from %s]\n", internalName, fNameText);
        } else {
            std::printf("[loaded %s from <internal %s>]\n", internalName,
                        fNameText != nullptr ? fNameText : "");
        }
        std::fflush(stdout);
    }
    return status;
}

// Builds the normalised path component by component: "/a/./b/../c.txt" becomes "a/c.txt". A "../"
// at the top has nothing to remove and is dropped, and a final "." or ".." without a separator is
// kept as an ordinary name.
int ooJAR::FindResource(const char* name, uint32_t* length, uint8_t** buffer, bool ignoreCase) {
    if (!Open()) return kJARCannotOpen;
    if (fDirectory->RecordCount() == 0 || name == nullptr) return kJARNotFound;
    // Normalise into the buffer; a name that does not fit is not found (never cut).
    char path[2048];
    uint32_t used = 0;
    const char* p = name;
    if (*p == '/' || *p == '\\') p++;
    while (*p != '\0') {
        const char* end = p;
        while (*end != '\0' && *end != '/' && *end != '\\') end++;
        uint32_t n = static_cast<uint32_t>(end - p);
        bool separator = *end != '\0';
        if (separator && n == 1 && p[0] == '.') {
            // "./" is dropped
        } else if (separator && n == 2 && p[0] == '.' && p[1] == '.') {
            // "../" drops the component before it
            if (used > 0) used--;
            while (used > 0 && path[used - 1] != '/') used--;
        } else {
            // Using >= keeps one byte free for the terminator written after the loop.
            if (used + n + (separator ? 1 : 0) >= sizeof path) return kJARNotFound;
            std::memcpy(path + used, p, n);
            used += n;
            if (separator) path[used++] = '/';
        }
        p = separator ? end + 1 : end;
    }
    path[used] = '\0';
    uint32_t prefixLength = 0;
    for (uint32_t k = 0; k < used; ++k) {
        if (path[k] == '/') prefixLength = k + 1;
    }
    uint32_t simpleLength = used - prefixLength;
    // The suffix test respects case even when ignoreCase is set, matching how the scan classified
    // the members.
    bool isClass = simpleLength > 6 && std::memcmp(path + used - 6, ".class", 6) == 0;
    if (isClass) simpleLength -= 6;
    return Lookup(path, prefixLength, path + prefixLength, simpleLength, isClass, ignoreCase,
                  length, buffer);
}

uint8_t* ooJAR::ReadPreload(uint32_t* length) {
    *length = 0;
    // Checked before FindResource, which would otherwise open a deferred archive.
    if (fDirectory == nullptr || fDirectory == FailedOpen()) return nullptr;
    uint8_t* block = nullptr;
    uint32_t size = 0;
    if (FindResource("!$*01", &size, &block, false) != kJARFound) return nullptr;
    *length = size;
    return block;
}

char* ooJAR::ReadManifestText() {
    uint8_t* text = nullptr;
    uint32_t size = 0;
    // Starting from a null buffer makes ReadMember allocate, so the block returned belongs to the
    // caller.
    if (FindResource("META-INF/MANIFEST.MF", &size, &text, true) != kJARFound) return nullptr;
    // The read left at least one byte behind the data.
    text[size] = '\0';
    return reinterpret_cast<char*>(text);
}

// With a null visitor this only counts, as Names does first. The visitor gets a buffer that the
// next name overwrites, so it must copy what it keeps.
int ooJAR::ForEachName(int kind, void (*visit)(const char*, void*), void* context) {
    if (!Open()) return 0;
    JarFile* jar = fDirectory;
    const char* names = jar->fNames;
    const char* prefix = "";
    uint32_t prefixLength = 0;
    int count = 0;
    // Holds the longest prefix and simple name, 1023 bytes each, plus the terminator.
    char full[2 * kMaxNameLength + 8];
    for (uint32_t i = 0; i < jar->RecordCount(); ++i) {
        const Record& r = jar->fRecords[i];
        uint32_t n = r.NameLength();
        if (r.IsDirectory()) {
            prefix = names;
            prefixLength = n;
            // The empty prefix of members at the top is no directory to list.
            if (kind == kJARDirectories && n > 0) {
                std::memcpy(full, prefix, n);
                full[n] = '\0';
                if (visit != nullptr) visit(full, context);
                ++count;
            }
        } else if ((kind == kJARClasses && !r.IsResource()) ||
                   (kind == kJARResources && r.IsResource())) {
            std::memcpy(full, prefix, prefixLength);
            std::memcpy(full + prefixLength, names, n);
            full[prefixLength + n] = '\0';
            if (visit != nullptr) visit(full, context);
            ++count;
        }
        names += n;
    }
    return count;
}

int ooJAR::ClassCount() { return Open() ? static_cast<int>(fDirectory->fClassCount) : 0; }

int ooJAR::ResourceCount() { return Open() ? static_cast<int>(fDirectory->fResourceCount) : 0; }

namespace {

struct NameArrayFill {
    ooObject** fSlot;
    int fIndex;
    int fCount;
};

// The string is made before the array is read from its slot, so if making it triggers a collection
// that moves the array, the store still uses the current address.
void StoreName(const char* name, void* context) {
    NameArrayFill* fill = static_cast<NameArrayFill*>(context);
    if (fill->fIndex >= fill->fCount) return;
    ooString* string = ooJString_NewFromUTFString(name);
    ooArray_StoreObject(reinterpret_cast<ooArray*>(*fill->fSlot), fill->fIndex++,
                        reinterpret_cast<ooObject*>(string));
}

}  // namespace

// Counts first because the array's length is fixed when it is made, then walks the same directory
// again to fill it.
ooArray* ooJAR::Names(int kind) {
    ooClass* stringClass = ooObjectModel_Services().fStringClass;
    if (!Open() || stringClass == nullptr) return nullptr;
    int count = ForEachName(kind, nullptr, nullptr);
    // The frame is pushed before the array is made, so the slot keeps the array reachable while
    // StoreName creates strings.
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = reinterpret_cast<ooObject*>(ooArrayOf_New(stringClass, count));
    NameArrayFill fill = {&slots[0], 0, count};
    ForEachName(kind, StoreName, &fill);
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}
