// The natives of java.io.FileOutputStream: opening a file for writing (truncating or
// appending) and writing and closing through the stream's FileDescriptor (field fd).
#ifndef OO_NATIVE_FILE_OUTPUT_STREAM_H
#define OO_NATIVE_FILE_OUTPUT_STREAM_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

class java_io_FileOutputStream {
public:
    static int getFD(ooObject* self, bool mustBeOpen);
    static void setFD(ooObject* self, int value);

    // A new FileDescriptor on the file, created when missing, opened read-write at its end
    // (append) or truncated.
    static ooObject* open(ooObject* self, ooString* name, int32_t append);
    static void write_native(ooObject* self, int32_t value);
    static void write_native(ooObject* self, ooArray* array, int32_t offset, int32_t length);
    static void closeFD(ooObject* self);
    // Writes go straight to the system: nothing to flush.
    static void flushInternal(ooObject* self);
};

extern ooNativeTable kNatives_java_io_FileOutputStream;

#endif  // OO_NATIVE_FILE_OUTPUT_STREAM_H
