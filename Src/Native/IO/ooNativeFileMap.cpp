// FileChannelImpl.nativeMap: a file region mapped into memory and handed to Java as a
// direct buffer that owns the mapping (its cleanup unmaps it).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Native/IO/ooNativeFileChannel.h"
#include "Native/IO/ooNativeFileCommon.h"

namespace {

[[noreturn]] void ThrowIOException() { ThrowVMException(NewIOException(), "java/io/IOException"); }

}  // namespace

ooObject* orvo_nio_channels_FileChannelImpl::nativeMap(ooObject* self, int32_t readOnly, int32_t privateCopy,
                                                       int64_t position, int64_t size) {
    // size is later passed on as a 32-bit int, hence the upper bound.
    if (position < 0 || size < 0 || size > INT32_MAX) ThrowIOException();
    int fd = getFD(self, false);
    int64_t page = sysconf(_SC_PAGESIZE);
    int64_t fileLength = ooNativeFileCommon::length(fd);
    if (position + size > fileLength) {
        if (readOnly != 0) {
            // A read-only mapping ends with the file.
            if (position >= fileLength) return nullptr;
            // For example, in a file of 100 bytes a request for 80 bytes from 60 gives a region of
            // 40.
            size = fileLength - position;
        } else {
            // A writable region must lie inside the file, since touching mapped pages wholly past
            // its end raises SIGBUS.
            ooNativeFileCommon::setLength(fd, position + size);
        }
    }
    if (size == 0) return nullptr;
    // mmap takes only file offsets that are multiples of the page size, so the mapping starts up
    // to a page early. With 4096-byte pages, position 5000 and size 100 give head 904, a mapping
    // of 1004 bytes and file offset 4096.
    int64_t head = position % page;
    int64_t mapLength = head + size;
    if (mapLength > INT32_MAX) ThrowIOException();
    int protection = readOnly != 0 ? PROT_READ : PROT_READ | PROT_WRITE;
    int flags = privateCopy != 0 ? MAP_PRIVATE : MAP_SHARED;
    void* base = mmap64(nullptr, static_cast<size_t>(mapLength), protection, flags, fd, position - head);
    if (base == MAP_FAILED) ThrowIOException();
    typedef ooObject* (*Mapped)(int64_t, int32_t, int32_t, int32_t, int32_t);
    int64_t address = static_cast<int64_t>(reinterpret_cast<uintptr_t>(base));
    // The buffer gets the mapping's base and full length besides head and size, as unmapping needs
    // the first two.
    return reinterpret_cast<Mapped>(ooWK_java_nio_DirectByteBuffer_mapped)(
        address, static_cast<int32_t>(mapLength), static_cast<int32_t>(head), static_cast<int32_t>(size), readOnly);
}
