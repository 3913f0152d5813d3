/*
 * Finds the POSIX descriptor behind a java.io.FileDescriptor to sync it, and wraps the C library's
 * standard streams in new FileDescriptor objects; the table at the end ties both functions to
 * their Java names and signatures.
 */
#include "Native/IO/ooNativeFileDescriptor.h"

#include <cstdio>

#include "Execution/Errors/ooVMExceptions.h"
#include "Native/IO/ooNativeFileCommon.h"
#include "Runtime/IO/ooPlatformFile.h"

int32_t java_io_FileDescriptor::syncNative(ooObject* self) {
    int fd = ooNativeFileCommon::getFD(self, false);
    // Asked for with false, so a closed descriptor ends in the -1 below instead of an IOException.
    if (fd == -1) return -1;
    return ooPLATFORM_FileSync(fd) == 0 ? 0 : -1;
}

ooObject* java_io_FileDescriptor::createSystemFD(int32_t which) {
    FILE* stream;
    switch (which) {
        case 0: stream = stdin; break;
        case 1: stream = stdout; break;
        case 2: stream = stderr; break;
        default: ThrowVMException(NewIOException(), "java/io/IOException");
    }
    return ooNativeFileCommon::newFileDescriptor(fileno(stream));
}

namespace {
const ooNativeMethodRow kRows[] = {
    {"syncNative", "()I", reinterpret_cast<void*>(&java_io_FileDescriptor::syncNative)},
    {"createSystemFD", "(I)Ljava/io/FileDescriptor;", reinterpret_cast<void*>(&java_io_FileDescriptor::createSystemFD)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_io_FileDescriptor = {"java/io/FileDescriptor", kRows, nullptr, nullptr};
