/*
 * Serves Java file objects by turning each call into one on ooNativeFileCommon, which does the
 * actual I/O. No state is kept here: the descriptor number lives in the FileDescriptor object that
 * self's fd field refers to, and it is looked up afresh on each call. openFile hands back such an
 * object without storing it in self, so fd has to be set before the other natives can work. Two
 * tables at the end bind the functions to Java names and signatures.
 */
#include "Native/IO/ooNativeRandomAccessFile.h"

#include "Native/IO/ooNativeFileCommon.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"

namespace {

// WellKnownField yields the address of the field inside self, hence the cast to a pointer to a
// reference before the load.
ooObject* FileDescriptorOf(ooObject* self) {
    return *static_cast<ooObject**>(WellKnownField(ooWK_java_io_RandomAccessFile_fd, self));
}

}  // namespace

int java_io_RandomAccessFile::getFD(ooObject* self, bool mustBeOpen) {
    return ooNativeFileCommon::getFD(FileDescriptorOf(self), mustBeOpen);
}

void java_io_RandomAccessFile::setFD(ooObject* self, int value) { ooNativeFileCommon::setFD(FileDescriptorOf(self), value); }

// The mode order matters: "rb+" keeps an existing file's contents, while "wb+" creates a file but
// would truncate one already there, so it comes second. Read-only passes null as the second mode,
// leaving nothing to create a file with.
ooObject* java_io_RandomAccessFile::openFile(ooObject*, ooString* name, int32_t writable) {
    if (writable != 0) return ooNativeFileCommon::openFileDescriptor(name, "rb+", "wb+");
    return ooNativeFileCommon::openFileDescriptor(name, "rb", nullptr);
}

int32_t java_io_RandomAccessFile::read_native(ooObject* self) { return ooNativeFileCommon::readByte(getFD(self, true)); }

// Unlike the single-byte read, this does not insist on an open file; the descriptor goes to
// readBytes as it is.
int32_t java_io_RandomAccessFile::read_native(ooObject* self, ooArray* array, int32_t offset, int32_t length) {
    return ooNativeFileCommon::readBytes(getFD(self, false), array, offset, length);
}

void java_io_RandomAccessFile::write_native(ooObject* self, int32_t value) {
    ooNativeFileCommon::writeByte(getFD(self, true), value);
}

void java_io_RandomAccessFile::write_native(ooObject* self, ooArray* array, int32_t offset, int32_t length) {
    ooNativeFileCommon::writeBytes(getFD(self, true), array, offset, length);
}

int64_t java_io_RandomAccessFile::getFilePointer_native(ooObject* self) {
    return ooNativeFileCommon::getFilePointer(getFD(self, true));
}

void java_io_RandomAccessFile::seek_native(ooObject* self, int64_t position) {
    ooNativeFileCommon::seek(getFD(self, true), position);
}

int64_t java_io_RandomAccessFile::length_native(ooObject* self) { return ooNativeFileCommon::length(getFD(self, true)); }

// With mustBeOpen false a closed file comes back as -1, and the test keeps that value from
// reaching setLength.
void java_io_RandomAccessFile::natSetLength(ooObject* self, int64_t newLength) {
    int fd = getFD(self, false);
    if (fd != -1) ooNativeFileCommon::setLength(fd, newLength);
}

void java_io_RandomAccessFile::closeFD(ooObject* self) { ooNativeFileCommon::close(FileDescriptorOf(self)); }

namespace {
// The casts on read_native and write_native pick one overload each and must agree with the
// signature beside them: "([BII)I" goes with the array, offset and length form. The null row ends
// the table.
const ooNativeMethodRow kRows[] = {
    {"openFile", "(Ljava/lang/String;Z)Ljava/io/FileDescriptor;", reinterpret_cast<void*>(&java_io_RandomAccessFile::openFile)},
    {"read_native", "()I", reinterpret_cast<void*>(static_cast<int32_t (*)(ooObject*)>(&java_io_RandomAccessFile::read_native))},
    {"read_native", "([BII)I",
     reinterpret_cast<void*>(static_cast<int32_t (*)(ooObject*, ooArray*, int32_t, int32_t)>(&java_io_RandomAccessFile::read_native))},
    {"write_native", "(I)V", reinterpret_cast<void*>(static_cast<void (*)(ooObject*, int32_t)>(&java_io_RandomAccessFile::write_native))},
    {"write_native", "([BII)V",
     reinterpret_cast<void*>(static_cast<void (*)(ooObject*, ooArray*, int32_t, int32_t)>(&java_io_RandomAccessFile::write_native))},
    {"getFilePointer_native", "()J", reinterpret_cast<void*>(&java_io_RandomAccessFile::getFilePointer_native)},
    {"seek_native", "(J)V", reinterpret_cast<void*>(&java_io_RandomAccessFile::seek_native)},
    {"length_native", "()J", reinterpret_cast<void*>(&java_io_RandomAccessFile::length_native)},
    {"natSetLength", "(J)V", reinterpret_cast<void*>(&java_io_RandomAccessFile::natSetLength)},
    {"closeFD", "()V", reinterpret_cast<void*>(&java_io_RandomAccessFile::closeFD)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_io_RandomAccessFile = {"java/io/RandomAccessFile", kRows, nullptr, nullptr};

// The window toolkit's file runs the same functions under its own names.
namespace {
// These functions still find fd through the java.io.RandomAccessFile field, so the toolkit's
// objects must carry that field too.
const ooNativeMethodRow kToolkitRows[] = {
    {"read", "([BII)I",
     reinterpret_cast<void*>(static_cast<int32_t (*)(ooObject*, ooArray*, int32_t, int32_t)>(&java_io_RandomAccessFile::read_native))},
    {"length", "()J", reinterpret_cast<void*>(&java_io_RandomAccessFile::length_native)},
    {"close", "()V", reinterpret_cast<void*>(&java_io_RandomAccessFile::closeFD)},
    {"seekNative", "(J)V", reinterpret_cast<void*>(&java_io_RandomAccessFile::seek_native)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_orvo_dwk_ORVORandomAccessFile = {"orvo/dwk/ORVORandomAccessFile", kToolkitRows, nullptr, nullptr};
