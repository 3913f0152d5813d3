// The elements of the class search stack: a directory (ooPath), a JAR or ZIP archive
// (ooJAR) or a KEP archive (ooKEP), each with its boot flag and its link to the next entry.
//
// The name of an entry is the element's name interned in the name space, so two entries
// name the same element exactly when their name pointers are equal.
#ifndef OO_SEARCH_ENTRY_H
#define OO_SEARCH_ENTRY_H

#include <cstddef>
#include <cstdint>

class ooJAR;
class ooKEP;
class ooPath;
struct ooNameSpace;
struct ooString;

struct ooSearchEntry {
    enum Kind { kDirectory, kJAR, kKEP };

    ooSearchEntry(Kind kind, bool boot) : fBoot(boot), fNext(nullptr), fKind(kind) {}
    virtual ~ooSearchEntry() {}
    ooSearchEntry(const ooSearchEntry&) = delete;
    ooSearchEntry& operator=(const ooSearchEntry&) = delete;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* object);

    // Defines the classes of an archive's preload member, once (see ooSearchEntry.cpp).
    virtual void Preload(ooNameSpace* nameSpace, bool skip) = 0;
    // Buffer convention of the readers: *length carries the capacity of *buffer in and
    // the delivered length out; a new block the caller then owns may replace the buffer.
    virtual bool FindClass(const char* internalName, uint8_t** buffer, uint32_t* length) = 0;
    virtual bool FindResource(const char* name, uint8_t** buffer, uint32_t* length) = 0;
    // Directories only: the file-system path of the resource when the file exists.
    virtual bool FindResourceLocation(const char* name, char* output, uint32_t size) = 0;
    virtual ooString* Name() = 0;

    bool fBoot;
    ooSearchEntry* fNext;
    Kind fKind;
};

// A directory; the ooPath is not destroyed with the entry (start-up's paths live as long
// as the name space, and a caller may share one).
struct ooFileSearchEntry : ooSearchEntry {
    ooFileSearchEntry(ooPath* path, bool boot) : ooSearchEntry(kDirectory, boot), fPath(path) {}
    void Preload(ooNameSpace*, bool) override {}
    bool FindClass(const char* internalName, uint8_t** buffer, uint32_t* length) override;
    bool FindResource(const char* name, uint8_t** buffer, uint32_t* length) override;
    bool FindResourceLocation(const char* name, char* output, uint32_t size) override;
    ooString* Name() override;

    ooPath* fPath;
};

// A JAR or ZIP archive, owned by the entry.
struct ooJARSearchEntry : ooSearchEntry {
    ooJARSearchEntry(ooJAR* jar, ooNameSpace* nameSpace, bool boot);
    ~ooJARSearchEntry() override;
    void Preload(ooNameSpace* nameSpace, bool skip) override;
    bool FindClass(const char* internalName, uint8_t** buffer, uint32_t* length) override;
    bool FindResource(const char* name, uint8_t** buffer, uint32_t* length) override;
    bool FindResourceLocation(const char*, char*, uint32_t) override { return false; }
    ooString* Name() override { return fName; }

    ooJAR* fJAR;
    bool fPreloaded;
    ooString* fName;
};

// A KEP archive, owned by the entry.
struct ooKEPSearchEntry : ooSearchEntry {
    ooKEPSearchEntry(ooKEP* kep, ooNameSpace* nameSpace, bool boot);
    ~ooKEPSearchEntry() override;
    void Preload(ooNameSpace* nameSpace, bool skip) override;
    bool FindClass(const char* internalName, uint8_t** buffer, uint32_t* length) override;
    bool FindResource(const char* name, uint8_t** buffer, uint32_t* length) override;
    bool FindResourceLocation(const char*, char*, uint32_t) override { return false; }
    ooString* Name() override { return fName; }

    ooKEP* fKEP;
    bool fPreloaded;
    ooString* fName;
};

#endif  // OO_SEARCH_ENTRY_H
