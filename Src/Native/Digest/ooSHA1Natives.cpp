// orvo.security.SHA1: the SHA-1 state record lives on the native heap and the Java object
// holds its address. A handle that is not a native-heap block is refused, so that no Java
// value can make these natives write through a stray address.
#include "Native/Digest/ooDigestNatives.h"

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Digest/ooDigestChecks.h"
#include "Native/Digest/ooSHA1.h"

namespace {

ooSHA1State* StateOf(int32_t handle) {
    // The handle goes through uint32_t so that one with its top bit set is not sign-extended:
    // 0x80001000 stays that address instead of becoming 0xffffffff80001000.
    void* p = reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<uint32_t>(handle)));
    if (!IsNativeHeapBlock(p)) ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    return static_cast<ooSHA1State*>(p);
}

int32_t HandleOf(ooSHA1State* state) {
    // The reverse of StateOf, which gets the same pointer back only for addresses that fit in 32
    // bits.
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(state));
}

}  // namespace

// The chaining values are not set here, so SHA_init must come before the first SHA_update.
int32_t orvo_security_SHA1::SHA_create() {
    ooSHA1State* state = static_cast<ooSHA1State*>(NativeAlloc(sizeof(ooSHA1State)));
    return HandleOf(state);
}

void orvo_security_SHA1::SHA_delete(int32_t handle) {
    if (handle == 0) return;
    ooSHA1State* state = StateOf(handle);
    // The wipe needs the block while it is still owned, so it comes before the free.
    ooDigest::Wipe(state, sizeof *state);
    NativeFree(state);
}

// Copies a digest in mid-message, so that both can go on separately. The record holds no pointers,
// so a plain byte copy is complete. A result of 0 means there was nothing to copy or no memory,
// and the other natives ignore that handle.
int32_t orvo_security_SHA1::SHA_clone(int32_t handle) {
    if (handle == 0) return 0;
    ooSHA1State* from = StateOf(handle);
    ooSHA1State* copy = static_cast<ooSHA1State*>(SafeNativeAlloc(sizeof(ooSHA1State)));
    if (copy == nullptr) return 0;
    std::memcpy(copy, from, sizeof *copy);
    return HandleOf(copy);
}

void orvo_security_SHA1::SHA_init(int32_t handle) {
    if (handle == 0) return;
    ooSHA1::Init(StateOf(handle));
}

void orvo_security_SHA1::SHA_update(int32_t handle, ooArray* bytes, int32_t off, int32_t len) {
    if (handle == 0) return;
    // The array is checked before the handle, but a handle of 0 returns before either check.
    const uint8_t* region = ooDigest::Region(bytes, off, len);
    ooSHA1::Update(StateOf(handle), region, static_cast<uint32_t>(len));
}

void orvo_security_SHA1::SHA_final(int32_t handle, ooArray* digest) {
    if (handle == 0) return;
    // The output region is obtained first, so an exception over the array leaves the state
    // unpadded and still usable.
    uint8_t* out = ooDigest::Region(digest, 0, 20);
    ooSHA1::Final(StateOf(handle), out);
}

namespace {

const ooNativeMethodRow kSHA1Rows[] = {
    {"SHA_create", "()I", reinterpret_cast<void*>(&orvo_security_SHA1::SHA_create)},
    {"SHA_delete", "(I)V", reinterpret_cast<void*>(&orvo_security_SHA1::SHA_delete)},
    {"SHA_clone", "(I)I", reinterpret_cast<void*>(&orvo_security_SHA1::SHA_clone)},
    {"SHA_init", "(I)V", reinterpret_cast<void*>(&orvo_security_SHA1::SHA_init)},
    {"SHA_update", "(I[BII)V", reinterpret_cast<void*>(&orvo_security_SHA1::SHA_update)},
    {"SHA_final", "(I[B)V", reinterpret_cast<void*>(&orvo_security_SHA1::SHA_final)},
    {nullptr, nullptr, nullptr},
};

}  // namespace

ooNativeTable kNatives_orvo_security_SHA1 = {"orvo/security/SHA1", kSHA1Rows, nullptr, nullptr};
