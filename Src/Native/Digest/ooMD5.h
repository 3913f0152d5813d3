// The MD5 digest (RFC 1321) and HMAC-MD5 (RFC 2104) for the record MACs.
#ifndef OO_MD5_H
#define OO_MD5_H

#include <cstdint>

struct MD5 {
    uint32_t fState[4];
    uint32_t fCount[2];      // bits, low word then high word
    uint8_t fBuffer[64];
    bool fFinalized;

    void Reset();
    // Ignored once finalized, until Reset.
    void Update(const uint8_t* bytes, uint32_t length);
    // Writes the 16-byte digest into out and sets the finalized flag; a second call
    // without Reset writes nothing.
    void Finalize(uint8_t* out);
    // Wipes the whole record, so that no key-derived state outlives its use.
    void Wipe();
};

struct ooHMACMD5 {
    MD5 fMD5;
    uint8_t fInnerPad[64];
    uint8_t fOuterPad[64];

    void Init(const uint8_t* key, uint32_t keyLength);
    void Update(const uint8_t* bytes, uint32_t length);
    // Writes the 16-byte MAC; Init comes before another message.
    void Finalize(uint8_t out[16]);
    void Wipe();
};

#endif  // OO_MD5_H
