// The natives of java.io.FileDescriptor: the standard descriptors and fsync.
#ifndef OO_NATIVE_FILE_DESCRIPTOR_H
#define OO_NATIVE_FILE_DESCRIPTOR_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

class java_io_FileDescriptor {
public:
    // -1 when the descriptor is closed, else fsync's result (0 or -1).
    static int32_t syncNative(ooObject* self);
    // A FileDescriptor (no constructor run) for the C library's stdin (0), stdout (1) or
    // stderr (2); any other value throws IOException.
    static ooObject* createSystemFD(int32_t which);
};

extern ooNativeTable kNatives_java_io_FileDescriptor;

#endif  // OO_NATIVE_FILE_DESCRIPTOR_H
