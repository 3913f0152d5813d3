/*
 * Keeps a fixed table of in-memory archives that registration fills and a caller-held cursor walks
 * in order, with no locking of its own.
 */
#include "ClassLoading/Archives/ooBuiltinArchives.h"

// Bounds of System.kep in the read-only data (made by the build from the class library).
extern "C" const uint8_t varne_SystemArchive_start[];
extern "C" const uint8_t varne_SystemArchive_end[];

namespace {

struct BuiltinArchive {
    const uint8_t* fData;
    uint32_t fLength;
    const char* fName;
};

const int kBuiltinArchiveRows = 1;
BuiltinArchive gBuiltinArchives[kBuiltinArchiveRows];
int gBuiltinArchiveCount = 0;

}  // namespace

const uint8_t* SystemArchiveData(uint32_t* length) {
    *length = static_cast<uint32_t>(varne_SystemArchive_end - varne_SystemArchive_start);
    return varne_SystemArchive_start;
}

bool RegisterSystemArchive() {
    uint32_t length;
    const uint8_t* data = SystemArchiveData(&length);
    return RegisterBuiltinArchive(data, length, "System.kep");
}

bool RegisterBuiltinArchive(const uint8_t* data, uint32_t length, const char* name) {
    if (gBuiltinArchiveCount >= kBuiltinArchiveRows) return false;
    // Only the pointers are stored, so the bytes and the name must outlive the row.
    gBuiltinArchives[gBuiltinArchiveCount++] = BuiltinArchive{data, length, name};
    return true;
}

const uint8_t* NextBuiltinArchive(int* cursor, uint32_t* length, const char** name) {
    // With one row, cursor 0 yields it and becomes 1; the next call returns null and leaves length
    // and name unwritten.
    if (*cursor < 0 || *cursor >= gBuiltinArchiveCount) return nullptr;
    const BuiltinArchive& row = gBuiltinArchives[(*cursor)++];
    *length = row.fLength;
    *name = row.fName;
    return row.fData;
}

// Resetting the count is enough: old rows become unreachable and the next registration overwrites
// them.
void ForgetBuiltinArchives() { gBuiltinArchiveCount = 0; }
