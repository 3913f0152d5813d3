// The region checks and stream helpers the zip natives share.
#ifndef OO_ZIP_REGION_H
#define OO_ZIP_REGION_H

#include <cstdint>

struct ooArray;

namespace ooZip {

// The bytes from off of a checked region: NullPointerException for a null array,
// ArrayIndexOutOfBoundsException for off < 0, len < 0 or off + len past the end.
uint8_t* Region(ooArray* array, int32_t off, int32_t len);
// Whether the region lies inside the (non-null) array, with no exception.
bool RegionFits(const ooArray* array, int32_t off, int32_t len);
// A zeroed z_stream on the native heap with zlib's hooks set; null when the heap is full.
void* NewZStream();
void FreeZStream(void* stream);

[[noreturn]] void ThrowNullPointer();
[[noreturn]] void ThrowOutOfMemory();
[[noreturn]] void ThrowInternalError();
[[noreturn]] void ThrowDataFormat();
[[noreturn]] void ThrowIllegalArgument();

}  // namespace ooZip

#endif  // OO_ZIP_REGION_H
