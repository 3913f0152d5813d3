// The natives of java.nio.DirectByteBuffer and MappedByteBuffer: memory outside the Java
// heap, addressed by a long whose low word is the address. The buffers check every index
// against their capacity before they call these; here the Java arrays are checked.
#include "Native/Unsafe/ooUnsafeNatives.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/SystemChunks/ooSystemChunk.h"
#include "Runtime/Threads/ooMustComplete.h"

namespace {

uint8_t* At(int64_t address, int32_t index) {
    if (static_cast<uint32_t>(address) == 0)
        ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address)) + index;
}

// The array's [offset, offset + length) must lie inside it.
uint8_t* Region(ooArray* array, int32_t offset, int32_t length) {
    if (array == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    if (offset < 0 || length < 0 || int64_t(offset) + length > array->fLength)
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
    return reinterpret_cast<uint8_t*>(array->fByte) + offset;
}

[[noreturn]] void ThrowIOException() { ThrowVMException(NewIOException(), "java/io/IOException"); }

}  // namespace

int64_t java_nio_DirectByteBuffer::allocMem(int32_t size) {
    if (size < 0) ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    return int64_t(reinterpret_cast<uintptr_t>(SystemChunkAlloc(static_cast<uint32_t>(size))));
}

void java_nio_DirectByteBuffer::freeMem(int64_t address) {
    SystemChunkFree(reinterpret_cast<void*>(static_cast<uintptr_t>(address)));
}

void java_nio_DirectByteBuffer::unmapMem(int64_t address, int32_t length) {
    if (static_cast<uint32_t>(address) != 0 && length > 0)
        munmap(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), static_cast<size_t>(length));
}

int32_t java_nio_DirectByteBuffer::getMem(int64_t address, int32_t index) {
    return static_cast<int8_t>(*At(address, index));
}

void java_nio_DirectByteBuffer::getMemArray(int64_t address, int32_t index, ooArray* array, int32_t offset,
                                            int32_t length) {
    uint8_t* to = Region(array, offset, length);
    if (length > 0) std::memcpy(to, At(address, index), static_cast<size_t>(length));
}

void java_nio_DirectByteBuffer::putMem(int64_t address, int32_t index, int32_t value) {
    *At(address, index) = static_cast<uint8_t>(value);
}

void java_nio_DirectByteBuffer::putMemArray(int64_t address, int32_t index, ooArray* array, int32_t offset,
                                            int32_t length) {
    uint8_t* from = Region(array, offset, length);
    if (length > 0) std::memcpy(At(address, index), from, static_cast<size_t>(length));
}

void java_nio_DirectByteBuffer::moveMem(int64_t address, int32_t to, int32_t from, int32_t length) {
    if (length > 0) std::memmove(At(address, to), At(address, from), static_cast<size_t>(length));
}

int64_t java_nio_DirectByteBuffer::addrOfMem(int64_t address, int32_t index) { return address + index; }

// msync takes whole pages: the region is widened to the page that holds its start.
void java_nio_MappedByteBuffer::nativeForce(int64_t address, int32_t length) {
    uintptr_t start = static_cast<uintptr_t>(address);
    uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t aligned = start & ~(page - 1);
    size_t size = static_cast<size_t>(length < 0 ? 0 : length) + (start - aligned);
    // msync may wait for the disk: other threads and collections go on meanwhile.
    int depth = ooThread_LeaveMCCompletely();
    int result = msync(reinterpret_cast<void*>(aligned), size, MS_SYNC);
    if (depth != 0) ooThread_EnterMCMultiple(depth);
    ooThread_PulseMC();
    if (result != 0) ThrowIOException();
}

namespace {

// The whole pages that hold [address, address + length).
void PagesOf(int64_t address, int32_t length, uintptr_t* start, size_t* size, uintptr_t* page) {
    uintptr_t first = static_cast<uintptr_t>(address);
    *page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    *start = first & ~(*page - 1);
    *size = static_cast<size_t>(length < 0 ? 0 : length) + (first - *start);
}

}  // namespace

// Resident means every page of the region is in memory now; mincore tells page by page.
int32_t java_nio_MappedByteBuffer::nativeIsLoaded(int64_t address, int32_t length) {
    uintptr_t start;
    size_t size;
    uintptr_t page;
    PagesOf(address, length, &start, &size, &page);
    unsigned char flags[256];
    for (size_t done = 0; done < size; done += sizeof flags * page) {
        size_t chunk = size - done < sizeof flags * page ? size - done : sizeof flags * page;
        if (mincore(reinterpret_cast<void*>(start + done), chunk, flags) != 0) ThrowIOException();
        size_t pages = (chunk + page - 1) / page;
        for (size_t i = 0; i < pages; i++) {
            if ((flags[i] & 1u) == 0) return 0;
        }
    }
    return 1;
}

// The system is asked to read the region ahead, then one byte of each page is read so that
// every page is in memory when this returns.
void java_nio_MappedByteBuffer::nativeLoad(int64_t address, int32_t length) {
    uintptr_t start;
    size_t size;
    uintptr_t page;
    PagesOf(address, length, &start, &size, &page);
    if (size == 0) return;
    // The reads may wait for the disk: other threads and collections go on meanwhile.
    int depth = ooThread_LeaveMCCompletely();
    int result = madvise(reinterpret_cast<void*>(start), size, MADV_WILLNEED);
    unsigned sum = 0;
    for (size_t offset = 0; offset < size; offset += page) {
        sum += *reinterpret_cast<volatile unsigned char*>(start + offset);
    }
    (void)sum;
    if (depth != 0) ooThread_EnterMCMultiple(depth);
    ooThread_PulseMC();
    if (result != 0) ThrowIOException();
}

// Compare-and-swap of longs is one lock cmpxchg8b.
int32_t java_util_concurrent_atomic_AtomicLong::VMSupportsCS8() { return 1; }

namespace {

#define ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&function)}
const ooNativeMethodRow kDirectRows[] = {
    ROW("allocMem", "(I)J", java_nio_DirectByteBuffer::allocMem),
    ROW("freeMem", "(J)V", java_nio_DirectByteBuffer::freeMem),
    ROW("unmapMem", "(JI)V", java_nio_DirectByteBuffer::unmapMem),
    ROW("getMem", "(JI)B", java_nio_DirectByteBuffer::getMem),
    ROW("getMem", "(JI[BII)V", java_nio_DirectByteBuffer::getMemArray),
    ROW("putMem", "(JIB)V", java_nio_DirectByteBuffer::putMem),
    ROW("putMem", "(JI[BII)V", java_nio_DirectByteBuffer::putMemArray),
    ROW("moveMem", "(JIII)V", java_nio_DirectByteBuffer::moveMem),
    ROW("addrOfMem", "(JI)J", java_nio_DirectByteBuffer::addrOfMem),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kMappedRows[] = {
    ROW("nativeForce", "(JI)V", java_nio_MappedByteBuffer::nativeForce),
    ROW("nativeIsLoaded", "(JI)Z", java_nio_MappedByteBuffer::nativeIsLoaded),
    ROW("nativeLoad", "(JI)V", java_nio_MappedByteBuffer::nativeLoad),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kAtomicLongRows[] = {
    ROW("VMSupportsCS8", "()Z", java_util_concurrent_atomic_AtomicLong::VMSupportsCS8),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

ooNativeTable kNatives_java_nio_DirectByteBuffer = {"java/nio/DirectByteBuffer", kDirectRows, nullptr, nullptr};
ooNativeTable kNatives_java_nio_MappedByteBuffer = {"java/nio/MappedByteBuffer", kMappedRows, nullptr, nullptr};
ooNativeTable kNatives_java_util_concurrent_atomic_AtomicLong = {"java/util/concurrent/atomic/AtomicLong",
                                                                  kAtomicLongRows, nullptr, nullptr};
