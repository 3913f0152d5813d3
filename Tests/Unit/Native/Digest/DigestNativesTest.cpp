// The SHA-1 handle natives, the record MACs and the RC4 keystream: their argument checks,
// the state they keep between calls, and the properties of their results that do not
// depend on a particular vector (the vectors themselves are checked against Python by the
// digest interoperability test).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../CoreClassesFixture.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Native/Digest/ooDigestNatives.h"

namespace {

const char kAIOOBE[] = "java/lang/ArrayIndexOutOfBoundsException";
const char kNPE[] = "java/lang/NullPointerException";
const char kIAE[] = "java/lang/IllegalArgumentException";

class DigestNatives : public CoreClassesTest {
protected:
    // Copies by size, not up to a terminator, so text may hold zero bytes. An empty text gives an
    // array of length 0.
    ooArray* Bytes(const std::string& text) {
        ooArray* a = NewArray("[B", int32_t(text.size()));
        std::memcpy(a->fByte, text.data(), text.size());
        return a;
    }
    // Writes the first n bytes as lower-case hex, high half first: 0xA9 becomes "a9". The cast to
    // uint8_t keeps a negative byte from giving a negative index into digits. The caller must keep
    // n within the array's length.
    static std::string Hex(ooArray* a, int32_t n) {
        static const char digits[] = "0123456789abcdef";
        std::string s;
        for (int32_t i = 0; i < n; ++i) {
            uint8_t b = uint8_t(a->fByte[i]);
            s += digits[b >> 4];
            s += digits[b & 15];
        }
        return s;
    }
    // The digest of what the handle holds, finishing it.
    std::string Final(int32_t handle) {
        // A SHA-1 digest has 20 bytes, and SHA_final refuses a shorter array, as the 19-byte case
        // further down shows.
        ooArray* out = NewArray("[B", 20);
        orvo_security_SHA1::SHA_final(handle, out);
        return Hex(out, 20);
    }
    // Creates a handle and initialises it, ready for updates. The caller has to free it with
    // SHA_delete.
    int32_t Fresh() {
        int32_t h = orvo_security_SHA1::SHA_create();
        orvo_security_SHA1::SHA_init(h);
        return h;
    }
};

// First checks a known digest, then that cutting a message into pieces does not change its digest.
// One handle serves all rounds, since SHA_init starts it afresh after each Final.
TEST_F(DigestNatives, SHA1OfAbcIsTheStandardsDigestWhateverThePieces) {
    int32_t h = Fresh();
    orvo_security_SHA1::SHA_update(h, Bytes("abc"), 0, 3);
    EXPECT_EQ(Final(h), "a9993e364706816aba3e25717850c26c9cd0d89d");
    std::string message(1000, 'x');
    // Steps through the alphabet by 7: a, h, o, v, then 28 % 26 = 2 gives c. The letters repeat
    // after 26 bytes, which does not divide the 64-byte SHA-1 block, so neighbouring blocks
    // differ.
    for (size_t i = 0; i < message.size(); ++i) message[i] = char('a' + i * 7 % 26);
    ooArray* bytes = Bytes(message);
    orvo_security_SHA1::SHA_init(h);
    orvo_security_SHA1::SHA_update(h, bytes, 0, 1000);
    std::string whole = Final(h);
    // The sizes sit around the 64-byte block of SHA-1. For example 1 + 63 fills a block exactly
    // and 65 then runs one byte into the block after next, while the row starting with 0 adds
    // empty updates.
    const int32_t pieces[][3] = {{1, 63, 65}, {64, 64, 64}, {0, 1, 127}, {65, 1, 63}};
    for (const auto& p : pieces) {
        orvo_security_SHA1::SHA_init(h);
        int32_t at = 0;
        for (int k = 0; at < 1000; k = (k + 1) % 3) {
            // The last piece is cut to what is left: with pieces of 64, fifteen of them reach 960
            // and the sixteenth is cut to 40. A piece of 0 does not stall the loop, because the
            // other two in its row move the position on.
            int32_t n = p[k] < 1000 - at ? p[k] : 1000 - at;
            orvo_security_SHA1::SHA_update(h, bytes, at, n);
            at += n;
        }
        EXPECT_EQ(Final(h), whole) << p[0] << "," << p[1] << "," << p[2];
    }
    orvo_security_SHA1::SHA_delete(h);
}

// Both handles start from the state after "ab" and then get different bytes. If they shared state,
// the original would not give the digest of "abc", nor the copy that of "abx".
TEST_F(DigestNatives, AClonedStateGoesOnIndependently) {
    int32_t h = Fresh();
    orvo_security_SHA1::SHA_update(h, Bytes("ab"), 0, 2);
    int32_t copy = orvo_security_SHA1::SHA_clone(h);
    ASSERT_NE(copy, 0);
    orvo_security_SHA1::SHA_update(h, Bytes("c"), 0, 1);
    orvo_security_SHA1::SHA_update(copy, Bytes("x"), 0, 1);
    EXPECT_EQ(Final(h), "a9993e364706816aba3e25717850c26c9cd0d89d");
    int32_t other = Fresh();
    orvo_security_SHA1::SHA_update(other, Bytes("abx"), 0, 3);
    EXPECT_EQ(Final(copy), Final(other));
    // Cloning handle 0 gives 0 and does not throw.
    EXPECT_EQ(orvo_security_SHA1::SHA_clone(0), 0);
    for (int32_t x : {h, copy, other}) orvo_security_SHA1::SHA_delete(x);
}

TEST_F(DigestNatives, SHA1RefusesBadRegionsShortOutputAndStrayHandles) {
    int32_t h = Fresh();
    ooArray* three = Bytes("abc");
    int32_t stray = 0;
    // The address of a local variable, cut to 32 bits, poses as a handle that SHA_create never
    // returned.
    int32_t strayHandle = int32_t(reinterpret_cast<uintptr_t>(&stray));
    struct Case {
        const char* what;
        std::string thrown;
        const char* expected;
    };
    // The calls run while this array is being built, in the order listed; the loop below does no
    // more than compare. Offset 2 with length 2 ends at 4 in a 3-byte array. Null data is refused
    // even for length 0, but handle 0 returns before the null array and the negative numbers are
    // looked at.
    const Case cases[] = {
        {"negative offset", ThrownClass([&] { orvo_security_SHA1::SHA_update(h, three, -1, 1); }), kAIOOBE},
        {"negative length", ThrownClass([&] { orvo_security_SHA1::SHA_update(h, three, 0, -1); }), kAIOOBE},
        {"past the end", ThrownClass([&] { orvo_security_SHA1::SHA_update(h, three, 2, 2); }), kAIOOBE},
        {"null data", ThrownClass([&] { orvo_security_SHA1::SHA_update(h, nullptr, 0, 0); }), kNPE},
        {"19-byte digest", ThrownClass([&] { orvo_security_SHA1::SHA_final(h, NewArray("[B", 19)); }), kAIOOBE},
        {"null digest", ThrownClass([&] { orvo_security_SHA1::SHA_final(h, nullptr); }), kNPE},
        {"stray handle update", ThrownClass([&] { orvo_security_SHA1::SHA_update(strayHandle, three, 0, 3); }), kIAE},
        {"stray handle delete", ThrownClass([&] { orvo_security_SHA1::SHA_delete(strayHandle); }), kIAE},
        {"handle 0 ignored", ThrownClass([&] { orvo_security_SHA1::SHA_update(0, nullptr, -5, -5); }), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.thrown, c.expected) << c.what;
    // The variable whose address was passed must still be 0, so the refused calls did not write
    // through it.
    EXPECT_EQ(stray, 0);
    // The refused calls left the state as it was: still the digest of nothing.
    EXPECT_EQ(Final(h), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    orvo_security_SHA1::SHA_delete(h);
}

TEST_F(DigestNatives, RecordMACsCoverTheHeaderAndCheckTheirRegions) {
    ooArray* secret = Bytes("0123456789abcdef0123");
    ooArray* empty = NewArray("[B", 0);
    // With an empty data region the three results can differ only through the first argument, 23
    // or 22, and the last one, 0 or 1. Both must therefore enter the MAC.
    std::string seq0 = Hex(ooRecordMAC::computeSHAMAC(23, empty, 0, 0, secret, 0), 20);
    std::string seq1 = Hex(ooRecordMAC::computeSHAMAC(23, empty, 0, 0, secret, 1), 20);
    std::string type22 = Hex(ooRecordMAC::computeSHAMAC(22, empty, 0, 0, secret, 0), 20);
    EXPECT_NE(seq0, seq1);
    EXPECT_NE(seq0, type22);
    // The data region is what counts, wherever it lies in its array.
    ooArray* framed = Bytes("..record..");
    ooArray* plain = Bytes("record");
    // Offset 2 and length 6 pick "record" out of "..record..", the same bytes as the whole of
    // plain.
    EXPECT_EQ(Hex(ooRecordMAC::computeMAC(23, framed, 2, 6, secret, 9), 16),
              Hex(ooRecordMAC::computeMAC(23, plain, 0, 6, secret, 9), 16));
    EXPECT_EQ(Hex(ooRecordMAC::computeTLSHMAC(23, framed, 2, 6, secret, 9, 1), 16),
              Hex(ooRecordMAC::computeTLSHMAC(23, plain, 0, 6, secret, 9, 1), 16));
    // Nothing but the last argument changes here, from 1 to 2, so it has to be part of what is
    // authenticated.
    EXPECT_NE(Hex(ooRecordMAC::computeTLSHMAC(23, plain, 0, 6, secret, 9, 1), 16),
              Hex(ooRecordMAC::computeTLSHMAC(23, plain, 0, 6, secret, 9, 2), 16));
    // Offset 1 plus length 6 ends at 7, past the 6 bytes of plain.
    EXPECT_EQ(ThrownClass([&] { ooRecordMAC::computeMAC(23, plain, 1, 6, secret, 0); }), kAIOOBE);
    EXPECT_EQ(ThrownClass([&] { ooRecordMAC::computeSHAMAC(23, plain, 0, -1, secret, 0); }), kAIOOBE);
    EXPECT_EQ(ThrownClass([&] { ooRecordMAC::computeTLSHMAC(23, plain, 0, 6, nullptr, 0, 1); }), kNPE);
}

// RC4 combines the data with a keystream by XOR, so a second pass with the same keystream undoes
// the first. That needs two engines starting from equal states, because processing moves a state
// on.
TEST_F(DigestNatives, RC4TwiceOverTheSameStateRestoresThePlaintext) {
    ooClass* engineClass = Load("orvo/security/crypto/engines/RC4Engine");
    ASSERT_NE(engineClass, nullptr);
    // Makes an engine without running its constructor and puts a state array straight into its
    // field. The array is also handed back through the parameter. Each engine gets an array of its
    // own; with a shared one, the first pass would spoil the second.
    auto makeEngine = [&](ooArray** state) {
        ooObject* engine = NewInstance("orvo/security/crypto/engines/RC4Engine");
        *state = NewArray("[B", 256);
        // Fills the state with 255 down to 0, a permutation of all byte values as RC4 requires.
        for (int i = 0; i < 256; ++i) (*state)->fByte[i] = int8_t(255 - i);
        *static_cast<ooArray**>(WellKnownField(ooWK_orvo_security_crypto_engines_RC4Engine_engineState, engine)) =
            *state;
        return engine;
    };
    ooArray* state1 = nullptr;
    ooArray* state2 = nullptr;
    ooObject* one = makeEngine(&state1);
    ooObject* two = makeEngine(&state2);
    ooArray* text = Bytes("plaintext that goes through twice");
    int32_t n = text->fLength;
    ooArray* cipher = NewArray("[B", n);
    ooArray* back = NewArray("[B", n);
    orvo_security_crypto_engines_RC4Engine::nat_processBytes(text, 0, n, cipher, 0, one);
    EXPECT_NE(Hex(cipher, n), Hex(text, n));
    // In two calls: the indices carry over between them.
    orvo_security_crypto_engines_RC4Engine::nat_processBytes(cipher, 0, 10, back, 0, two);
    orvo_security_crypto_engines_RC4Engine::nat_processBytes(cipher, 10, n - 10, back, 10, two);
    EXPECT_EQ(Hex(back, n), Hex(text, n));
    // Reading n bytes from offset 1 would run one byte past the input. The next check does the
    // same on the output side.
    EXPECT_EQ(ThrownClass([&] {
                  orvo_security_crypto_engines_RC4Engine::nat_processBytes(text, 1, n, back, 0, one);
              }), kAIOOBE);
    EXPECT_EQ(ThrownClass([&] {
                  orvo_security_crypto_engines_RC4Engine::nat_processBytes(text, 0, n, back, 1, one);
              }), kAIOOBE);
    *static_cast<ooArray**>(WellKnownField(ooWK_orvo_security_crypto_engines_RC4Engine_engineState, one)) =
        NewArray("[B", 255);
    // The state array was just replaced by one of 255 bytes, one short of the 256 that RC4 needs,
    // and that is refused with the same exception.
    EXPECT_EQ(ThrownClass([&] {
                  orvo_security_crypto_engines_RC4Engine::nat_processBytes(text, 0, n, back, 0, one);
              }), kAIOOBE);
}

}  // namespace
