// JAR and ZIP archives: classes and resources read from the central directory of a ZIP
// archive (stored and deflated members) held in a file or in memory.
//
// The central directory is parsed once into a compact directory: 12-byte records in
// central-directory order, directory records (a prefix such as "java/lang/") followed by
// the member records that live under that prefix, and a names area holding the record
// names back to back. Every offset and size taken from the archive is checked against the
// archive before it is used; a member that the records cannot represent exactly refuses
// the archive instead of being cut.
#ifndef OO_JAR_H
#define OO_JAR_H

#include <cstddef>
#include <cstdint>

class ooFile;
struct ooArray;
struct ooNameSpace;

// Look-up status numbers, shared with the other class sources.
enum {
    kJARFound = 0,
    kJARCannotOpen = 10001,
    kJARNotFound = 10002,
    kJARNoMemory = 10003,
    kJARReadFailed = -1,
};

// Why an archive could not be opened (ooJAR::OpenError; 0 when it opened): the checks of
// the end record and of the central-directory scan, and the reads behind them.
enum ooJAROpenError : int {
    kJAROutside = -1,                 // a name or position outside the archive
    kJARNoDirectoryMemory = -2,       // no memory for the directory
    kJARNoBufferMemory = -3,          // no memory for a read buffer
    kJARUnreadable = -4,              // the archive cannot be read
    kJARTooLarge = -5,                // the archive is too large for the records
    kJARNoEndRecord = -7,             // no end-of-central-directory record
    kJAREndRecordCut = -8,            // the end record cut short
    kJARDirectoryAfterRecord = -9,    // the central directory after its end record
    kJARDataInFront = -10,            // data in front of the archive
    kJARNoCentralHeader = -11,        // no central header at the directory's offset
    kJARCentralHeaderCut = -12,       // a central header cut short
    kJARBadCentralSignature = -13,    // a bad central-header signature
    kJARHeaderCut = -14,              // a header cut short (its fixed part)
    kJARMethodNineAndAbove = -15,     // compression method 9 and above
    kJARMethodOneToSeven = -16,       // compression methods 1 to 7
    kJARMemberNotRepresentable = -17, // a member the records cannot hold exactly
};

// Names(kind)
enum { kJARClasses = 1, kJARResources = 2, kJARDirectories = 3 };

class ooJAR {
public:
    class JarFile;

    // A file archive named by the path (the search entry over it interns the name);
    // opened at once unless defer is set, else on the first look-up.
    ooJAR(const char* path, ooNameSpace* nameSpace, bool defer);
    // An archive held in memory, parsed at once. The bytes stay the caller's and must
    // outlive this record. Without a name the archive is called "memfs<N>".
    ooJAR(const uint8_t* image, uint32_t length, ooNameSpace* nameSpace, const char* name);
    ~ooJAR();
    ooJAR(const ooJAR&) = delete;
    ooJAR& operator=(const ooJAR&) = delete;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* object);

    // True when the directory is there; opens a deferred archive. A failed open is final.
    bool Open();
    // Buffer convention: *length carries the capacity of *buffer in and the delivered
    // length out; a null or small buffer is replaced by a new NativeAllocBuffer block
    // (larger of compressed and inflated size, plus one byte) that the caller then owns.
    // Status: kJARFound, kJARCannotOpen, kJARNotFound, kJARNoMemory or kJARReadFailed.
    int FindClass(const char* internalName, uint32_t* length, uint8_t** buffer);
    // The name is normalised first: one leading separator dropped, '\' read as '/', "./"
    // removed and "../" removed with the component before it.
    int FindResource(const char* name, uint32_t* length, uint8_t** buffer, bool ignoreCase);
    // The preload member "!$*01" in a new block, only when the archive is already open.
    uint8_t* ReadPreload(uint32_t* length);
    // META-INF/MANIFEST.MF (name compared ignoring case), NUL-terminated, in a new block
    // freed with NativeFreeBuffer; null when there is none.
    char* ReadManifestText();
    // The Main-Class of the manifest (NativeFreeBuffer block, or null), after the other
    // attributes were applied (see ooManifestRules.h, which defines this call).
    char* ReadManifest();
    int ClassCount();
    int ResourceCount();
    // Full names of one kind as a String[] (classes without ".class", directories with
    // their trailing '/'); null when the archive cannot be opened or String is not loaded.
    ooArray* Names(int kind);
    // Visits the full names of one kind in directory order; the count visited.
    int ForEachName(int kind, void (*visit)(const char* name, void* context), void* context);

    const char* NameText() const { return fNameText; }
    ooNameSpace* NameSpace() const { return fNameSpace; }
    // The reason of the failed open (ooJAROpenError), or 0.
    int OpenError() const { return fOpenError; }
    bool IsMemoryImage() const { return fImage != nullptr; }

private:
    void SetName(const char* name);
    int Lookup(const char* prefix, uint32_t prefixLength, const char* simple,
               uint32_t simpleLength, bool isClass, bool ignoreCase, uint32_t* length,
               uint8_t** buffer);

    uint32_t fReserved[2];
    JarFile* fDirectory;
    ooNameSpace* fNameSpace;
    char* fNameText;
    const uint8_t* fImage;
    uint32_t fImageLength;
    int fOpenError;
};

#endif  // OO_JAR_H
