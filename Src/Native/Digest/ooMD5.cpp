/*
 * Computes MD5 digests of messages fed in pieces, and keyed HMAC-MD5 on top of them. Reset starts
 * a message, Update buffers bytes and hands full 64-byte blocks to Transform, and Finalize pads
 * through Update itself before writing the state out. The HMAC record runs its one MD5 record
 * twice, first over the inner pad and the message, then over the outer pad and the inner digest.
 * The finalized flag blocks further input until the next Reset.
 */
#include "Native/Digest/ooMD5.h"

#include <cstring>

#include "Native/Digest/ooDigestChecks.h"

namespace {

// The shifts used here run from 4 to 23. An n of 0 would shift right by 32, which is undefined for
// a 32-bit value.
uint32_t Rotate(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

uint32_t FF(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
    return Rotate(a + ((b & c) | (~b & d)) + x + ac, s) + b;
}
uint32_t GG(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
    return Rotate(a + ((b & d) | (c & ~d)) + x + ac, s) + b;
}
uint32_t HH(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
    return Rotate(a + (b ^ c ^ d) + x + ac, s) + b;
}
uint32_t II(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
    return Rotate(a + (c ^ (b | ~d)) + x + ac, s) + b;
}

const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// floor(|sin(i + 1)| * 2^32) for the 64 steps.
const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void Transform(uint32_t state[4], const uint8_t block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    uint32_t v[4] = {state[0], state[1], state[2], state[3]};
    for (int i = 0; i < 64; ++i) {
        int round = i / 16;
        // The four words change roles instead of being moved: step 0 takes v[0], v[1], v[2], v[3]
        // as a, b, c, d, and step 1 takes v[3], v[0], v[1], v[2].
        int a = (64 - i) % 4, b = (65 - i) % 4, c = (66 - i) % 4, d = (67 - i) % 4;
        int s = kShift[round][i % 4];
        uint32_t k = kSine[i];
        switch (round) {
            case 0: v[a] = FF(v[a], v[b], v[c], v[d], x[i % 16], s, k); break;
            case 1: v[a] = GG(v[a], v[b], v[c], v[d], x[(5 * i + 1) % 16], s, k); break;
            case 2: v[a] = HH(v[a], v[b], v[c], v[d], x[(3 * i + 5) % 16], s, k); break;
            default: v[a] = II(v[a], v[b], v[c], v[d], x[(7 * i) % 16], s, k); break;
        }
    }
    for (int i = 0; i < 4; ++i) state[i] += v[i];
}

}  // namespace

void MD5::Reset() {
    fFinalized = false;
    fCount[0] = fCount[1] = 0;
    fState[0] = 0x67452301;
    fState[1] = 0xefcdab89;
    fState[2] = 0x98badcfe;
    fState[3] = 0x10325476;
    std::memset(fBuffer, 0, sizeof fBuffer);
}

void MD5::Update(const uint8_t* bytes, uint32_t length) {
    if (fFinalized) return;
    uint32_t index = (fCount[0] >> 3) & 63;
    // The shift drops the top 3 bits of length, so they go to the high word, with a carry when the
    // low word wraps. A length of 0x20000000 adds 0 here and 1 there.
    uint32_t low = fCount[0] + (length << 3);
    fCount[1] += (length >> 29) + (low < fCount[0] ? 1 : 0);
    fCount[0] = low;
    uint32_t room = 64 - index;
    uint32_t i = 0;
    if (length >= room) {
        std::memcpy(fBuffer + index, bytes, room);
        Transform(fState, fBuffer);
        // Whole blocks are hashed straight from the input; only the tail, at most 63 bytes, is
        // copied into fBuffer.
        for (i = room; i + 63 < length; i += 64) Transform(fState, bytes + i);
        index = 0;
    }
    std::memcpy(fBuffer + index, bytes + i, length - i);
}

void MD5::Finalize(uint8_t* out) {
    if (fFinalized) return;
    uint8_t bits[8];
    // The bit count is taken before the padding goes in, because Update counts the padding too.
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<uint8_t>(fCount[i / 4] >> (8 * (i % 4)));
    uint32_t index = (fCount[0] >> 3) & 63;
    // Padding fills up to byte 56 of a block, leaving 8 for the count. An index of 55 gives 1
    // byte, and 56 gives 64, the most that is needed and the size of the array.
    uint32_t padLength = index < 56 ? 56 - index : 120 - index;
    uint8_t padding[64] = {0x80};
    Update(padding, padLength);
    Update(bits, 8);
    for (int i = 0; i < 16; ++i) out[i] = static_cast<uint8_t>(fState[i / 4] >> (8 * (i % 4)));
    // Set last, since Update would otherwise ignore the padding and the count.
    fFinalized = true;
}

void MD5::Wipe() { ooDigest::Wipe(this, sizeof *this); }

void ooHMACMD5::Init(const uint8_t* key, uint32_t keyLength) {
    uint8_t block[64] = {0};
    // A key over 64 bytes is replaced by its 16-byte digest; the rest of the block stays zero, as
    // it does after a shorter key.
    if (keyLength > 64) {
        fMD5.Reset();
        fMD5.Update(key, keyLength);
        fMD5.Finalize(block);
    } else {
        std::memcpy(block, key, keyLength);
    }
    for (int i = 0; i < 64; ++i) {
        fInnerPad[i] = block[i] ^ 0x36;
        fOuterPad[i] = block[i] ^ 0x5c;
    }
    ooDigest::Wipe(block, sizeof block);
    fMD5.Reset();
    fMD5.Update(fInnerPad, 64);
}

void ooHMACMD5::Update(const uint8_t* bytes, uint32_t length) { fMD5.Update(bytes, length); }

void ooHMACMD5::Finalize(uint8_t out[16]) {
    uint8_t inner[16];
    fMD5.Finalize(inner);
    // Clears the finalized flag, without which the outer pass would be ignored.
    fMD5.Reset();
    fMD5.Update(fOuterPad, 64);
    fMD5.Update(inner, 16);
    fMD5.Finalize(out);
}

void ooHMACMD5::Wipe() { ooDigest::Wipe(this, sizeof *this); }
