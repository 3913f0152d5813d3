/*
 * Computes SHA-1 digests incrementally over a state record that the caller owns. Init sets the
 * chaining values and clears the counters, Update compresses full 64-byte blocks and keeps the
 * remainder in the record, and Final pads that remainder and writes the digest. Between calls
 * fewer than 64 bytes are waiting, which both Update and Final rely on.
 */
#include "Native/Digest/ooSHA1.h"

#include <cstring>

namespace {

uint32_t Rotate(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

uint32_t BigEndianWord(const uint8_t* p) {
    // Building the word from single bytes makes the result independent of the machine's byte order
    // and of the alignment of p.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void Compress(uint32_t h[5], const uint8_t* block) {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) w[i] = BigEndianWord(block + 4 * i);
    // The 16 message words are stretched to 80, each new one mixed from four earlier ones and
    // rotated by 1.
    for (int i = 16; i < 80; ++i) w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t t = Rotate(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotate(b, 30);
        b = a;
        a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

uint8_t* BlockBytes(ooSHA1State* state) { return reinterpret_cast<uint8_t*>(state->fBlock); }

}  // namespace

namespace ooSHA1 {

void Init(ooSHA1State* state) {
    state->fH[0] = 0x67452301;
    state->fH[1] = 0xEFCDAB89;
    state->fH[2] = 0x98BADCFE;
    state->fH[3] = 0x10325476;
    state->fH[4] = 0xC3D2E1F0;
    state->fBitsLow = 0;
    state->fBitsHigh = 0;
    state->fBuffered = 0;
}

void Update(ooSHA1State* state, const uint8_t* bytes, uint32_t length) {
    uint32_t low = state->fBitsLow + (length << 3);
    state->fBitsHigh += (length >> 29) + (low < state->fBitsLow ? 1 : 0);
    state->fBitsLow = low;
    uint8_t* block = BlockBytes(state);
    if (state->fBuffered > 0) {
        uint32_t take = 64 - state->fBuffered;
        if (take > length) take = length;
        std::memcpy(block + state->fBuffered, bytes, take);
        state->fBuffered += take;
        bytes += take;
        length -= take;
        // Input that does not fill the block ends here; going on would copy over the start of the
        // block and lose the count. With 60 bytes waiting and 10 given, 4 complete the block and 6
        // are left for the code below.
        if (state->fBuffered < 64) return;
        Compress(state->fH, block);
        state->fBuffered = 0;
    }
    for (; length >= 64; bytes += 64, length -= 64) Compress(state->fH, bytes);
    std::memcpy(block, bytes, length);
    state->fBuffered = length;
}

void Final(ooSHA1State* state, uint8_t digest[20]) {
    uint8_t* block = BlockBytes(state);
    uint32_t n = state->fBuffered;
    block[n++] = 0x80;
    // The 8-byte length needs bytes 56 to 63. With 55 bytes waiting, n is 56 and one block is
    // enough; with 56 waiting, n is 57, so this block is zero-filled and compressed and the length
    // goes into a second one.
    if (n > 56) {
        std::memset(block + n, 0, 64 - n);
        Compress(state->fH, block);
        n = 0;
    }
    std::memset(block + n, 0, 56 - n);
    uint32_t words[2] = {state->fBitsHigh, state->fBitsLow};
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 4; ++i) block[56 + 4 * w + i] = static_cast<uint8_t>(words[w] >> (24 - 8 * i));
    Compress(state->fH, block);
    state->fBuffered = 0;
    for (int w = 0; w < 5; ++w)
        for (int i = 0; i < 4; ++i) digest[4 * w + i] = static_cast<uint8_t>(state->fH[w] >> (24 - 8 * i));
}

}  // namespace ooSHA1
