// The natives of the digest, record-MAC and RC4 classes: the incremental SHA-1 of
// orvo.security.SHA1 (its state record on the native heap, held by address), the SSL 3.0
// and TLS 1.0 record MACs of orvo.net.ssl, and the RC4 keystream of RC4Engine.
//
// Every array region is checked before it is read or written. Key material is copied only
// into records on the stack or the native heap that are wiped before the native returns.
#ifndef OO_DIGEST_NATIVES_H
#define OO_DIGEST_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooNativeTable;
struct ooObject;

struct orvo_security_SHA1 {
    static int32_t SHA_create();
    static void SHA_delete(int32_t handle);
    static int32_t SHA_clone(int32_t handle);
    static void SHA_init(int32_t handle);
    static void SHA_update(int32_t handle, ooArray* bytes, int32_t off, int32_t len);
    static void SHA_final(int32_t handle, ooArray* digest);
};

struct ooRecordMAC {
    static ooArray* computeSHAMAC(int8_t type, ooArray* data, int32_t off, int32_t len, ooArray* secret,
                                  int64_t sequence);
    static ooArray* computeMAC(int8_t type, ooArray* data, int32_t off, int32_t len, ooArray* secret,
                               int64_t sequence);
    static ooArray* computeTLSHMAC(int8_t type, ooArray* data, int32_t off, int32_t len, ooArray* secret,
                                   int64_t sequence, int32_t minor);
};

struct orvo_security_crypto_engines_RC4Engine {
    static void nat_processBytes(ooArray* in, int32_t inOff, int32_t len, ooArray* out, int32_t outOff,
                                 ooObject* engine);
};

extern ooNativeTable kNatives_orvo_security_SHA1;
extern ooNativeTable kNatives_orvo_net_ssl_TinySSL;
extern ooNativeTable kNatives_orvo_net_ssl_SSLSessionImpl;
extern ooNativeTable kNatives_orvo_security_crypto_engines_RC4Engine;

#endif  // OO_DIGEST_NATIVES_H
