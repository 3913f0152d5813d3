/*
 * Answers the serial-port calls of a system without ports: initialisation succeeds with 0 and the
 * other operations return kFailed. Only nativeRead and nativeWrite look at their arguments,
 * passing the array region through CheckRegion first, so a bad region throws rather than returning
 * -1.
 */
#include "Native/IO/ooSerialNatives.h"

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooObject.h"

namespace {

const int32_t kFailed = -1;

// The null test must come first and its throw must not return, since Length() is read next.
// Subtracting length, already known not to be negative, avoids the overflow that offset + length
// could cause. With 10 bytes, offset 8 and length 3 give 8 > 7 and throw; offset 10 and length 0
// pass.
void CheckRegion(ooArray* bytes, int32_t offset, int32_t length) {
    if (bytes == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    if (offset < 0 || length < 0 || offset > bytes->Length() - length) {
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
    }
}

}  // namespace

int32_t orvo_comm_Serial::nativeInitialize() { return 0; }
int32_t orvo_comm_Serial::nativeOpen(int32_t, int32_t, int32_t) { return kFailed; }
int32_t orvo_comm_Serial::nativeGet(int32_t, int32_t) { return kFailed; }
int32_t orvo_comm_Serial::nativeSet(int32_t, int32_t, int32_t) { return kFailed; }
int32_t orvo_comm_Serial::nativeNextEvent(int32_t) { return kFailed; }
int32_t orvo_comm_Serial::nativeClose(int32_t) { return kFailed; }

int32_t orvo_comm_Serial::nativeRead(int32_t, ooArray* bytes, int32_t offset, int32_t length) {
    CheckRegion(bytes, offset, length);
    return kFailed;
}

int32_t orvo_comm_Serial::nativeWrite(int32_t, ooArray* bytes, int32_t offset, int32_t length) {
    CheckRegion(bytes, offset, length);
    return kFailed;
}

namespace {
// Deduces the function's type, so the rows need no casts; an overloaded name would not compile
// here.
template <typename F>
void* Fn(F f) {
    return reinterpret_cast<void*>(f);
}

const ooNativeMethodRow kRows[] = {
    {"nativeInitialize", "()I", Fn(&orvo_comm_Serial::nativeInitialize)},
    {"nativeOpen", "(III)I", Fn(&orvo_comm_Serial::nativeOpen)},
    {"nativeGet", "(II)I", Fn(&orvo_comm_Serial::nativeGet)},
    {"nativeSet", "(III)I", Fn(&orvo_comm_Serial::nativeSet)},
    {"nativeNextEvent", "(I)I", Fn(&orvo_comm_Serial::nativeNextEvent)},
    {"nativeClose", "(I)I", Fn(&orvo_comm_Serial::nativeClose)},
    {"nativeRead", "(I[BII)I", Fn(&orvo_comm_Serial::nativeRead)},
    {"nativeWrite", "(I[BII)I", Fn(&orvo_comm_Serial::nativeWrite)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_orvo_comm_Serial = {"orvo/comm/Serial", kRows, nullptr, nullptr};
