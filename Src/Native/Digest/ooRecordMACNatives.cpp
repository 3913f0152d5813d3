// The record MACs of SSL 3.0 (with SHA-1 and with MD5) and TLS 1.0 (HMAC-MD5), and the
// RC4 keystream. They exist for peers that speak those protocols. The MAC secret is read
// from its Java array into digest records on the stack, which are wiped before return;
// the result array is allocated only after the digests are done.
#include "Native/Digest/ooDigestNatives.h"

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Digest/ooDigestChecks.h"
#include "Native/Digest/ooMD5.h"
#include "Native/Digest/ooSHA1.h"

using ooDigest::Region;
using ooDigest::Wipe;

namespace {

// The SSL 3.0 header: sequence number (8 bytes, big-endian), type, length (2 bytes).
void SSLHeader(uint8_t header[11], int8_t type, int64_t sequence, int32_t length) {
    // The most significant byte goes first: sequence 1 gives seven zero bytes and then 1.
    for (int i = 0; i < 8; ++i) header[i] = static_cast<uint8_t>(uint64_t(sequence) >> (56 - 8 * i));
    header[8] = static_cast<uint8_t>(type);
    // Only the low 16 bits of the length are kept: 300 (0x012C) becomes 0x01, 0x2C.
    header[9] = static_cast<uint8_t>(length >> 8);
    header[10] = static_cast<uint8_t>(length);
}

// The whole secret array; null is NullPointerException.
const uint8_t* Secret(ooArray* secret, uint32_t* length) {
    // Asking for an empty region checks the array for null before its length is read below.
    const uint8_t* bytes = Region(secret, 0, 0);
    *length = static_cast<uint32_t>(secret->fLength);
    return bytes;
}

}  // namespace

// Hashes the secret, 40 bytes of 0x36, the header and the data, then hashes the secret, 40 bytes
// of 0x5c and that inner digest. The secret goes in raw at any length, unlike in HMAC, where it is
// first fitted to a 64-byte block and combined with the pad by XOR.
ooArray* ooRecordMAC::computeSHAMAC(int8_t type, ooArray* data, int32_t off, int32_t len, ooArray* secret,
                                    int64_t sequence) {
    const uint8_t* region = Region(data, off, len);
    uint32_t secretLength = 0;
    const uint8_t* key = Secret(secret, &secretLength);
    uint8_t pad[40];
    uint8_t header[11];
    uint8_t inner[20];
    uint8_t result[20];
    SSLHeader(header, type, sequence, len);
    ooSHA1State state;
    ooSHA1::Init(&state);
    ooSHA1::Update(&state, key, secretLength);
    std::memset(pad, 0x36, sizeof pad);
    ooSHA1::Update(&state, pad, sizeof pad);
    ooSHA1::Update(&state, header, sizeof header);
    ooSHA1::Update(&state, region, static_cast<uint32_t>(len));
    ooSHA1::Final(&state, inner);
    // Final leaves the state as the last block made it, so the outer pass needs a fresh Init
    // before the secret goes in again.
    ooSHA1::Init(&state);
    ooSHA1::Update(&state, key, secretLength);
    std::memset(pad, 0x5c, sizeof pad);
    ooSHA1::Update(&state, pad, sizeof pad);
    ooSHA1::Update(&state, inner, sizeof inner);
    ooSHA1::Final(&state, result);
    Wipe(&state, sizeof state);
    Wipe(inner, sizeof inner);
    // region and key point into Java arrays, and their last use comes before this allocation.
    return ooDigest::NewBytes(result, 20);
}

// The same two passes as computeSHAMAC, but with MD5, pads of 48 bytes and a 16-byte result. Both
// TinySSL and SSLSessionImpl are bound to this one function.
ooArray* ooRecordMAC::computeMAC(int8_t type, ooArray* data, int32_t off, int32_t len, ooArray* secret,
                                 int64_t sequence) {
    const uint8_t* region = Region(data, off, len);
    uint32_t secretLength = 0;
    const uint8_t* key = Secret(secret, &secretLength);
    uint8_t pad[48];
    uint8_t header[11];
    uint8_t inner[16];
    uint8_t result[16];
    SSLHeader(header, type, sequence, len);
    MD5 md5;
    md5.Reset();
    md5.Update(key, secretLength);
    std::memset(pad, 0x36, sizeof pad);
    md5.Update(pad, sizeof pad);
    md5.Update(header, sizeof header);
    md5.Update(region, static_cast<uint32_t>(len));
    md5.Finalize(inner);
    // Besides restoring the starting state, this clears the finalized flag; without it the updates
    // below would be ignored and the second Finalize would leave result unwritten.
    md5.Reset();
    md5.Update(key, secretLength);
    std::memset(pad, 0x5c, sizeof pad);
    md5.Update(pad, sizeof pad);
    md5.Update(inner, sizeof inner);
    md5.Finalize(result);
    md5.Wipe();
    Wipe(inner, sizeof inner);
    return ooDigest::NewBytes(result, 16);
}

// Unlike the SSL 3.0 forms, this MAC also covers the protocol version, so the header has 13 bytes:
// sequence, type, major, minor and length. The keying is left to ooHMACMD5, whose Init has already
// hashed the inner pad when the header goes in.
ooArray* ooRecordMAC::computeTLSHMAC(int8_t type, ooArray* data, int32_t off, int32_t len, ooArray* secret,
                                     int64_t sequence, int32_t minor) {
    const uint8_t* region = Region(data, off, len);
    uint32_t secretLength = 0;
    const uint8_t* key = Secret(secret, &secretLength);
    uint8_t header[13];
    for (int i = 0; i < 8; ++i) header[i] = static_cast<uint8_t>(uint64_t(sequence) >> (56 - 8 * i));
    header[8] = static_cast<uint8_t>(type);
    // The major version is fixed at 3 and the caller gives the minor one; TLS 1.0 is 3, 1 on the
    // wire.
    header[9] = 3;
    header[10] = static_cast<uint8_t>(minor);
    header[11] = static_cast<uint8_t>(len >> 8);
    header[12] = static_cast<uint8_t>(len);
    uint8_t result[16];
    ooHMACMD5 hmac;
    hmac.Init(key, secretLength);
    hmac.Update(header, sizeof header);
    hmac.Update(region, static_cast<uint32_t>(len));
    hmac.Finalize(result);
    // The record holds both pads, from which the key could be worked back by XOR, so it is wiped
    // as a whole.
    hmac.Wipe();
    return ooDigest::NewBytes(result, 16);
}

// The keystream over S, the engine's 256-byte permutation; x and y are stored back.
void orvo_security_crypto_engines_RC4Engine::nat_processBytes(ooArray* in, int32_t inOff, int32_t len, ooArray* out,
                                                              int32_t outOff, ooObject* engine) {
    const uint8_t* source = Region(in, inOff, len);
    uint8_t* target = Region(out, outOff, len);
    if (engine == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    int32_t* xSlot = static_cast<int32_t*>(WellKnownField(ooWK_orvo_security_crypto_engines_RC4Engine_x, engine));
    int32_t* ySlot = static_cast<int32_t*>(WellKnownField(ooWK_orvo_security_crypto_engines_RC4Engine_y, engine));
    ooArray* state =
        *static_cast<ooArray**>(WellKnownField(ooWK_orvo_security_crypto_engines_RC4Engine_engineState, engine));
    // All 256 bytes are asked for, since the masked indexes below can reach any of them.
    uint8_t* s = Region(state, 0, 256);
    // The mask keeps the indexes within the permutation whatever the Java fields hold.
    uint32_t x = static_cast<uint32_t>(*xSlot) & 0xff;
    uint32_t y = static_cast<uint32_t>(*ySlot) & 0xff;
    // memmove semantics: in and out may be the same array.
    for (int32_t i = 0; i < len; ++i) {
        // Advances x, adds the entry found there to y, swaps the two entries and picks the key
        // byte at their sum. An x of 255 wraps to 0. The swap must come before the pick, and both
        // sides of a connection must process the same number of bytes to stay in step, because x,
        // y and the permutation carry over to the next call.
        x = (x + 1) & 0xff;
        y = (y + s[x]) & 0xff;
        uint8_t t = s[x];
        s[x] = s[y];
        s[y] = t;
        target[i] = source[i] ^ s[(s[x] + s[y]) & 0xff];
    }
    *xSlot = static_cast<int32_t>(x);
    *ySlot = static_cast<int32_t>(y);
}

namespace {

// Each row gives a Java name, its descriptor and the function, and a row of nulls ends the table.
// The cast to void* hides the parameter types from the compiler, so a changed signature must be
// changed in the descriptor by hand. "(B[BII[BJ)[B" stands for byte, byte array, int, int, byte
// array and long, returning a byte array.
const ooNativeMethodRow kTinySSLRows[] = {
    {"nat_computeMAC", "(B[BII[BJ)[B", reinterpret_cast<void*>(&ooRecordMAC::computeMAC)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kSSLSessionRows[] = {
    {"nat_computeSHAMAC", "(B[BII[BJ)[B", reinterpret_cast<void*>(&ooRecordMAC::computeSHAMAC)},
    {"nat_computeMAC", "(B[BII[BJ)[B", reinterpret_cast<void*>(&ooRecordMAC::computeMAC)},
    {"nat_computeTLSHMAC", "(B[BII[BJI)[B", reinterpret_cast<void*>(&ooRecordMAC::computeTLSHMAC)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kRC4Rows[] = {
    {"nat_processBytes", "([BII[BILorvo/security/crypto/engines/RC4Engine;)V",
     reinterpret_cast<void*>(&orvo_security_crypto_engines_RC4Engine::nat_processBytes)},
    {nullptr, nullptr, nullptr},
};

}  // namespace

ooNativeTable kNatives_orvo_net_ssl_TinySSL = {"orvo/net/ssl/TinySSL", kTinySSLRows, nullptr, nullptr};
ooNativeTable kNatives_orvo_net_ssl_SSLSessionImpl = {"orvo/net/ssl/SSLSessionImpl", kSSLSessionRows, nullptr,
                                                      nullptr};
ooNativeTable kNatives_orvo_security_crypto_engines_RC4Engine = {"orvo/security/crypto/engines/RC4Engine", kRC4Rows,
                                                                 nullptr, nullptr};
