/*
 * Passes a stream's open, write and close calls on to ooNativeFileCommon, which throws the Java
 * exceptions. Each write looks up the POSIX descriptor afresh through the object's fd field and
 * its FileDescriptor, so a write after closeFD finds -1. No bytes are held back between calls.
 */
#include "Native/IO/ooNativeFileOutputStream.h"

#include "Native/IO/ooNativeFileCommon.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"

namespace {

ooObject* FileDescriptorOf(ooObject* self) {
    return *static_cast<ooObject**>(WellKnownField(ooWK_java_io_FileOutputStream_fd, self));
}

}  // namespace

int java_io_FileOutputStream::getFD(ooObject* self, bool mustBeOpen) {
    return ooNativeFileCommon::getFD(FileDescriptorOf(self), mustBeOpen);
}

void java_io_FileOutputStream::setFD(ooObject* self, int value) { ooNativeFileCommon::setFD(FileDescriptorOf(self), value); }

// No second mode is given, so one failed open ends in FileNotFoundException.
ooObject* java_io_FileOutputStream::open(ooObject*, ooString* name, int32_t append) {
    return ooNativeFileCommon::openFileDescriptor(name, append != 0 ? "ab+" : "wb+", nullptr);
}

// The open check is left to writeByte, which throws IOException for -1.
void java_io_FileOutputStream::write_native(ooObject* self, int32_t value) {
    ooNativeFileCommon::writeByte(getFD(self, false), value);
}

// writeBytes returns before its checks when length is 0, so an empty write succeeds even on a
// closed stream or with a null array. Its count is dropped, as the Java method returns nothing.
void java_io_FileOutputStream::write_native(ooObject* self, ooArray* array, int32_t offset, int32_t length) {
    ooNativeFileCommon::writeBytes(getFD(self, false), array, offset, length);
}

void java_io_FileOutputStream::closeFD(ooObject* self) { ooNativeFileCommon::close(FileDescriptorOf(self)); }

void java_io_FileOutputStream::flushInternal(ooObject*) {}

namespace {
const ooNativeMethodRow kRows[] = {
    {"open", "(Ljava/lang/String;Z)Ljava/io/FileDescriptor;", reinterpret_cast<void*>(&java_io_FileOutputStream::open)},
    {"write_native", "(I)V", reinterpret_cast<void*>(static_cast<void (*)(ooObject*, int32_t)>(&java_io_FileOutputStream::write_native))},
    {"write_native", "([BII)V",
     reinterpret_cast<void*>(static_cast<void (*)(ooObject*, ooArray*, int32_t, int32_t)>(&java_io_FileOutputStream::write_native))},
    {"closeFD", "()V", reinterpret_cast<void*>(&java_io_FileOutputStream::closeFD)},
    {"flushInternal", "()V", reinterpret_cast<void*>(&java_io_FileOutputStream::flushInternal)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_io_FileOutputStream = {"java/io/FileOutputStream", kRows, nullptr, nullptr};
