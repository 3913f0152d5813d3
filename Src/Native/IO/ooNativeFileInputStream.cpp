/*
 * Passes a stream's open, read, skip, available and close calls on to ooNativeFileCommon. Apart
 * from open, each native follows the object's fd field to its FileDescriptor and takes the POSIX
 * number from there, so nothing is cached and a close is seen by the next call. Whether a closed
 * stream throws here or is left to the shared code depends on the mustBeOpen flag the native
 * passes.
 */
#include "Native/IO/ooNativeFileInputStream.h"

#include "Native/IO/ooNativeFileCommon.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"

namespace {

ooObject* FileDescriptorOf(ooObject* self) {
    return *static_cast<ooObject**>(WellKnownField(ooWK_java_io_FileInputStream_fd, self));
}

}  // namespace

int java_io_FileInputStream::getFD(ooObject* self, bool mustBeOpen) {
    return ooNativeFileCommon::getFD(FileDescriptorOf(self), mustBeOpen);
}

void java_io_FileInputStream::setFD(ooObject* self, int value) { ooNativeFileCommon::setFD(FileDescriptorOf(self), value); }

// The stream object is not used: the new FileDescriptor is returned and nothing is stored in the
// stream here.
ooObject* java_io_FileInputStream::open(ooObject*, ooString* name) {
    return ooNativeFileCommon::openFileDescriptor(name, "rb", nullptr);
}

int32_t java_io_FileInputStream::read_native(ooObject* self) { return ooNativeFileCommon::readByte(getFD(self, true)); }

// The descriptor is fetched without the open check because readBytes makes it later: a zero length
// must give 0 even on a closed stream.
int32_t java_io_FileInputStream::read_native(ooObject* self, ooArray* array, int32_t offset, int32_t length) {
    return ooNativeFileCommon::readBytes(getFD(self, false), array, offset, length);
}

int64_t java_io_FileInputStream::skip_native(ooObject* self, int64_t n) {
    return ooNativeFileCommon::skip(getFD(self, true), n);
}

int32_t java_io_FileInputStream::available_native(ooObject* self) {
    return ooNativeFileCommon::available(getFD(self, false));
}

void java_io_FileInputStream::closeFD(ooObject* self) { ooNativeFileCommon::close(FileDescriptorOf(self)); }

namespace {
const ooNativeMethodRow kRows[] = {
    {"open", "(Ljava/lang/String;)Ljava/io/FileDescriptor;", reinterpret_cast<void*>(&java_io_FileInputStream::open)},
    {"read_native", "()I", reinterpret_cast<void*>(static_cast<int32_t (*)(ooObject*)>(&java_io_FileInputStream::read_native))},
    {"read_native", "([BII)I",
     reinterpret_cast<void*>(static_cast<int32_t (*)(ooObject*, ooArray*, int32_t, int32_t)>(&java_io_FileInputStream::read_native))},
    {"skip_native", "(J)J", reinterpret_cast<void*>(&java_io_FileInputStream::skip_native)},
    {"available_native", "()I", reinterpret_cast<void*>(&java_io_FileInputStream::available_native)},
    {"closeFD", "()V", reinterpret_cast<void*>(&java_io_FileInputStream::closeFD)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_io_FileInputStream = {"java/io/FileInputStream", kRows, nullptr, nullptr};
