// The natives of java.io.RandomAccessFile: opening, reading, writing and positioning a file
// through the object's FileDescriptor (field fd).
#ifndef OO_NATIVE_RANDOM_ACCESS_FILE_H
#define OO_NATIVE_RANDOM_ACCESS_FILE_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

class java_io_RandomAccessFile {
public:
    static int getFD(ooObject* self, bool mustBeOpen);
    static void setFD(ooObject* self, int value);

    // Read-write: the existing file, else a new one; read-only: the existing file.
    static ooObject* openFile(ooObject* self, ooString* name, int32_t writable);
    static int32_t read_native(ooObject* self);
    static int32_t read_native(ooObject* self, ooArray* array, int32_t offset, int32_t length);
    static void write_native(ooObject* self, int32_t value);
    static void write_native(ooObject* self, ooArray* array, int32_t offset, int32_t length);
    static int64_t getFilePointer_native(ooObject* self);
    static void seek_native(ooObject* self, int64_t position);
    static int64_t length_native(ooObject* self);
    // Nothing happens on a closed file.
    static void natSetLength(ooObject* self, int64_t newLength);
    static void closeFD(ooObject* self);
};

extern ooNativeTable kNatives_java_io_RandomAccessFile;
extern ooNativeTable kNatives_orvo_dwk_ORVORandomAccessFile;

#endif  // OO_NATIVE_RANDOM_ACCESS_FILE_H
