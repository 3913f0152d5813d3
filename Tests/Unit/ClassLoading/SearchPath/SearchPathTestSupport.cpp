/*
 * Builds the inputs for search-path tests and reads back their result. Files and copied ZIP
 * fixtures go into a temporary folder that lives as long as its object, and an archive in memory
 * is offered through a temporarily installed board record. The name space's linked entries are
 * then flattened into rows that tests can compare and print.
 */
#include "SearchPathTestSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <ostream>

#include "../Archives/ZIPTestSupport.h"
#include "ClassLoading/SearchPath/ooSearchEntry.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Platform/ooBoardSupport.h"

ScratchDirectory::ScratchDirectory() {
    char pattern[] = "/tmp/varne-searchpath-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern must be a writable array.
    char* made = mkdtemp(pattern);
    fPath = made != nullptr ? made : "/tmp";
}

ScratchDirectory::~ScratchDirectory() {
    // The fallback "/tmp" has 4 characters and fails this test, so the shared folder is never
    // deleted.
    if (fPath.size() > 5) {
        std::string command = "rm -rf '" + fPath + "'";
        if (system(command.c_str()) != 0) {
        }
    }
}

std::string ScratchDirectory::Write(const std::string& name, const std::string& data) const {
    std::string full = fPath + "/" + name;
    // For "dir/R.class" this cuts before "/R.class", leaving the folder "dir" below fPath to be
    // made.
    size_t slash = full.rfind('/');
    std::string command = "mkdir -p '" + full.substr(0, slash) + "'";
    if (system(command.c_str()) != 0) return full;
    std::ofstream out(full, std::ios::binary);
    out << data;
    return full;
}

std::string ScratchDirectory::CopyFixture(const std::string& fixture, const std::string& name) const {
    ZipBytes bytes = ZipFixtureBytes(fixture);
    return Write(name, std::string(bytes.begin(), bytes.end()));
}

std::vector<StackRow> StackRows(ooNameSpace* nameSpace) {
    std::vector<StackRow> rows;
    for (ooSearchEntry* e = nameSpace->fSearchStack.fHead; e != nullptr; e = e->fNext) {
        ooString* name = e->Name();
        rows.push_back({e->fKind, name != nullptr ? reinterpret_cast<const char*>(name->fUTFText) : "<null>",
                        e->fBoot});
    }
    return rows;
}

void PrintTo(const StackRow& row, std::ostream* out) {
    // Indexed by fKind, so the order must match ooSearchEntry::Kind.
    static const char* const kinds[] = {"directory", "jar", "kep"};
    *out << "{" << kinds[row.fKind] << " " << row.fName << (row.fBoot ? " boot" : "") << "}";
}

// Keeps only a reference to the bytes and the bare name pointer, so both must outlive this object.
BoardArchive::BoardArchive(const std::vector<uint8_t>& bytes, const char* name)
    : fBytes(bytes), fName(name), fSaved(CurrentBSP()) {
    std::memset(&fBoard, 0, sizeof fBoard);
    fBoard.NextROMArchive = Next;
    VarneSetBSP(&fBoard);
}

BoardArchive::~BoardArchive() { VarneSetBSP(fSaved); }

const char* BoardArchive::Next(BSP* bsp, int* cursor, int* size, const char** name) {
    const BoardArchive* self = reinterpret_cast<const BoardArchive*>(bsp);
    // The cursor starts at 0: the first call raises it to 1 and returns the archive, the next
    // returns null.
    if (*cursor > 0) return nullptr;
    ++*cursor;
    *size = static_cast<int>(self->fBytes.size());
    *name = self->fName;
    return reinterpret_cast<const char*>(self->fBytes.data());
}
