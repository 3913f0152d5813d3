// A scratch directory of class files, resources and archive copies for the search-path
// tests, and a view of a name space's search stack as {kind, name, boot} rows.
#ifndef SEARCH_PATH_TEST_SUPPORT_H
#define SEARCH_PATH_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "varne.h"

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    const std::string& Path() const { return fPath; }
    // Writes a file below the directory (making its folders); its full path.
    std::string Write(const std::string& name, const std::string& data) const;
    // Copies a file of the ZIP fixtures below the directory; its full path.
    std::string CopyFixture(const std::string& fixture, const std::string& name) const;

private:
    std::string fPath;
};

struct StackRow {
    int fKind;  // ooSearchEntry::Kind
    std::string fName;
    bool fBoot;
    bool operator==(const StackRow& o) const {
        return fKind == o.fKind && fName == o.fName && fBoot == o.fBoot;
    }
};
std::vector<StackRow> StackRows(ooNameSpace* nameSpace);
void PrintTo(const StackRow& row, std::ostream* out);

// For its lifetime, a board-support record whose one hook, NextROMArchive, hands out a
// single archive held in memory; the record in force before comes back afterwards.
class BoardArchive {
public:
    BoardArchive(const std::vector<uint8_t>& bytes, const char* name);
    ~BoardArchive();
    BoardArchive(const BoardArchive&) = delete;
    BoardArchive& operator=(const BoardArchive&) = delete;

private:
    static const char* Next(BSP* bsp, int* cursor, int* size, const char** name);
    BSP fBoard;  // first: the hook finds this object through its record
    const std::vector<uint8_t>& fBytes;
    const char* fName;
    BSP* fSaved;
};

#endif  // SEARCH_PATH_TEST_SUPPORT_H
