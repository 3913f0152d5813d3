// The natives of java.util.zip: the Adler-32 and CRC-32 checksums and the inflater and
// deflater streams over zlib.
//
// Every array region that Java code hands in is checked before zlib sees it: a null array
// throws NullPointerException, a negative offset or length, or a region that runs past
// the array's end, ArrayIndexOutOfBoundsException. The pending input lives in the Java
// object (inputBuffer from inputOffset, inputLength bytes) and is checked again on each
// call, since Java code could have changed those fields between calls.
//
// The z_stream record lives on the native heap, zeroed, with zlib's allocation hooks on
// the same heap; its address is the object's zstream field and nothing else links to it.
#ifndef OO_ZIP_NATIVES_H
#define OO_ZIP_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooNativeTable;
struct ooObject;

struct ooAdler32 {
    static void update(ooObject* self, int32_t b);
    static void updateBytes(ooObject* self, ooArray* b, int32_t off, int32_t len);
};

struct ooCRC32 {
    static void update(ooObject* self, int32_t b);
    static void updateBytes(ooObject* self, ooArray* b, int32_t off, int32_t len);
};

struct ooInflater {
    static void createZStream(ooObject* self, uint8_t nowrap);
    static int32_t inflateImpl(ooObject* self, ooArray* out, int32_t off, int32_t len);
    static void setDictionaryImpl(ooObject* self, ooArray* b, int32_t off, int32_t len);
    static int32_t getAdlerImpl(ooObject* self);
    static int64_t getTotalInImpl(ooObject* self);
    static int64_t getTotalOutImpl(ooObject* self);
    static void resetImpl(ooObject* self);
    static void endImpl(ooObject* self);
};

struct ooDeflater {
    static void createZStream(ooObject* self, uint8_t nowrap);
    static int32_t deflateImpl(ooObject* self, ooArray* out, int32_t off, int32_t len, int32_t flush);
    static void setDictionaryImpl(ooObject* self, ooArray* b, int32_t off, int32_t len);
    static int32_t getAdlerImpl(ooObject* self);
    static int64_t getTotalInImpl(ooObject* self);
    static int64_t getTotalOutImpl(ooObject* self);
    static void resetImpl(ooObject* self);
    static void endImpl(ooObject* self);
};

extern ooNativeTable kNatives_java_util_zip_Adler32;
extern ooNativeTable kNatives_java_util_zip_CRC32;
extern ooNativeTable kNatives_java_util_zip_Inflater;
extern ooNativeTable kNatives_java_util_zip_Deflater;

#endif  // OO_ZIP_NATIVES_H
