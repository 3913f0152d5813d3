// One process-wide raw-deflate inflater, guarded by the native heap's allocation lock.
// The lock is recursive, so zlib's allocation hooks (which allocate from the native heap)
// may run while it is held.
#include "ClassLoading/Archives/ooInflate.h"

#include <zlib.h>

#include <cstring>

#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {

z_stream gInflater;
bool gInflaterMade = false;

// Before the heaps exist only the launching thread runs, so there is no lock to take.
void LockInflater() {
    if (gNativeHeap != nullptr) gNativeHeap->AllocLock();
}

void UnlockInflater() {
    if (gNativeHeap != nullptr) gNativeHeap->AllocUnlock();
}

bool PrepareInflater() {
    if (gInflaterMade) return inflateReset(&gInflater) == Z_OK;
    std::memset(&gInflater, 0, sizeof gInflater);
    gInflater.zalloc = ZlibAllocHook;
    gInflater.zfree = ZlibFreeHook;
    // The stream record's layout is checked against the library by its size; any 1.x
    // library accepts this version text.
    if (inflateInit2_(&gInflater, -MAX_WBITS, "1.2.3", static_cast<int>(sizeof gInflater)) !=
        Z_OK) {
        return false;
    }
    gInflaterMade = true;
    return true;
}

bool RunInflater(uint32_t compressedLength, const void* compressed, uint32_t outputSize,
                 void* output) {
    gInflater.next_in = static_cast<Bytef*>(const_cast<void*>(compressed));
    gInflater.avail_in = compressedLength;
    gInflater.next_out = static_cast<Bytef*>(output);
    gInflater.avail_out = outputSize;
    while (gInflater.avail_in > 0) {
        int result = inflate(&gInflater, Z_PARTIAL_FLUSH);
        if (result == Z_OK) continue;
        if (result != Z_STREAM_END) return false;
        // The stream must end exactly at the end of the input and fill the output.
        if (gInflater.total_in != compressedLength || gInflater.total_out != outputSize) {
            return false;
        }
        return inflateReset(&gInflater) == Z_OK;
    }
    // The input ran out before the stream ended: a truncated stream is refused even when
    // it happened to produce the expected number of bytes.
    return false;
}

}  // namespace

bool InflateRaw(uint32_t compressedLength, const void* compressed, uint32_t outputSize,
                void* output) {
    if (compressed == nullptr || output == nullptr) return false;
    LockInflater();
    bool ok = PrepareInflater() && RunInflater(compressedLength, compressed, outputSize, output);
    UnlockInflater();
    return ok;
}
