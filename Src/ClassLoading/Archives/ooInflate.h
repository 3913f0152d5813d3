// The VM's raw-deflate decoder (RFC 1951 streams without a zlib or gzip wrapper), shared by
// the archive readers.
#ifndef OO_INFLATE_H
#define OO_INFLATE_H

#include <cstdint>

// Inflates exactly compressedLength bytes of input into exactly outputSize bytes. True
// only when the stream ends where the input ends and fills the output to the byte. All
// inflation in the process is serialised on the native heap's allocation lock, and one
// inflater is reused for every call.
bool InflateRaw(uint32_t compressedLength, const void* compressed, uint32_t outputSize,
                void* output);

#endif  // OO_INFLATE_H
