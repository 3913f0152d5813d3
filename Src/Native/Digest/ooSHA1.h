// The incremental SHA-1 digest (FIPS 180-1) whose state record the class library holds by
// its address.
#ifndef OO_SHA1_H
#define OO_SHA1_H

#include <cstdint>

struct ooSHA1State {
    uint32_t fH[5];          // chaining values
    uint32_t fBitsLow;       // message length in bits, low word
    uint32_t fBitsHigh;      // and high word
    uint32_t fBlock[16];     // the block being filled, bytes in message order
    uint32_t fBuffered;      // bytes waiting in fBlock
};

namespace ooSHA1 {

void Init(ooSHA1State* state);
void Update(ooSHA1State* state, const uint8_t* bytes, uint32_t length);
// Pads, runs the last blocks and writes the 20-byte digest big-endian. The state is not
// reset: Init comes before reuse.
void Final(ooSHA1State* state, uint8_t digest[20]);

}  // namespace ooSHA1

#endif  // OO_SHA1_H
