/*
 * Guards the memory that the zip natives hand to zlib and raises their Java exceptions. Region
 * turns an array, offset and length into a raw pointer or throws, so its callers need no error
 * path. NewZStream reports a full heap by null instead, leaving the throw to the caller.
 */
#include "Native/Zip/ooZipRegion.h"

#include <zlib.h>

#include <cstring>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"

namespace ooZip {

// The sum is taken in 64 bits: off 2147483647 with len 1 would wrap negative in 32 bits and pass.
bool RegionFits(const ooArray* array, int32_t off, int32_t len) {
    return off >= 0 && len >= 0 && int64_t(off) + len <= array->fLength;
}

uint8_t* Region(ooArray* array, int32_t off, int32_t len) {
    if (array == nullptr) ThrowNullPointer();
    if (!RegionFits(array, off, len))
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
    return reinterpret_cast<uint8_t*>(array->fByte) + off;
}

void* NewZStream() {
    z_stream* stream = static_cast<z_stream*>(SafeNativeAlloc(sizeof(z_stream)));
    if (stream == nullptr) return nullptr;
    // Clearing must come before the hooks are set, or it would wipe them.
    std::memset(stream, 0, sizeof *stream);
    stream->zalloc = ZlibAllocHook;
    stream->zfree = ZlibFreeHook;
    return stream;
}

void FreeZStream(void* stream) { NativeFree(stream); }

void ThrowNullPointer() { ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException"); }
void ThrowOutOfMemory() { ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError"); }
void ThrowInternalError() { ThrowVMException(NewInternalError(nullptr, 0), "java/lang/InternalError"); }
void ThrowDataFormat() { ThrowVMException(NewDataFormatException(), "java/util/zip/DataFormatException"); }

void ThrowIllegalArgument() {
    ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
}

}  // namespace ooZip
