// The natives of java.io.FileInputStream: opening a file for reading and reading, skipping
// and closing through the stream's FileDescriptor (field fd).
#ifndef OO_NATIVE_FILE_INPUT_STREAM_H
#define OO_NATIVE_FILE_INPUT_STREAM_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

class java_io_FileInputStream {
public:
    // The stream's FileDescriptor's descriptor (see ooNativeFileCommon::getFD).
    static int getFD(ooObject* self, bool mustBeOpen);
    static void setFD(ooObject* self, int value);

    // A new FileDescriptor on the file opened read-only.
    static ooObject* open(ooObject* self, ooString* name);
    static int32_t read_native(ooObject* self);
    static int32_t read_native(ooObject* self, ooArray* array, int32_t offset, int32_t length);
    static int64_t skip_native(ooObject* self, int64_t n);
    static int32_t available_native(ooObject* self);
    static void closeFD(ooObject* self);
};

extern ooNativeTable kNatives_java_io_FileInputStream;

#endif  // OO_NATIVE_FILE_INPUT_STREAM_H
