// The Remoter's static files: the archive "remoter.zip", read once at start from the class
// search path and kept in memory for the life of the process. Members are found by their
// exact name; nothing outside the archive is ever read for a request.
#ifndef OO_REMOTER_ARCHIVE_H
#define OO_REMOTER_ARCHIVE_H

#include <cstdint>

struct ooNameSpace;

namespace ooRemoterArchive {

extern const char kName[];  // "remoter.zip"

enum class Status { kFound, kNotFound, kUnavailable };

// Reads and opens the archive; false when it is not on the class search path or is no
// ZIP archive.
bool Load(ooNameSpace* nameSpace);
// Releases what Load kept (a start that fails later).
void Unload();
// The member's bytes in a new block for Free, with their length. A member larger than
// the server sends, or one that cannot be inflated or has no memory, is kUnavailable.
Status Read(const char* name, uint8_t** bytes, uint32_t* length);
void Free(uint8_t* bytes);

}  // namespace ooRemoterArchive

#endif  // OO_REMOTER_ARCHIVE_H
