// The natives of java.io.File: queries, permissions, times, listing, creating, renaming
// and deleting on the file system, each starting from the File's path string.
//
// A path becomes an operating-system path through getOSPath: an absolute path is taken
// below the jail root (-Xjail:) when one is set, normalised so that ".." never climbs
// above it; a relative path is used as it is. Queries report failures as false, 0 or
// null; only a null path (NullPointerException), a native heap too small for a long path
// or a listing (OutOfMemoryError) and the cases named below throw.
#ifndef OO_NATIVE_IO_FILE_H
#define OO_NATIVE_IO_FILE_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

class java_io_File {
public:
    enum ModeEnum_s { kRead = 0, kWrite = 1, kExecute = 2 };

    // The OS path of the string (or, when it is null, of the File's path) as C text in
    // buffer, or in a VarneAlloc block the caller frees when the result is not buffer.
    // Both null: NullPointerException.
    static char* getOSPath(ooObject* file, ooString* path, char* buffer, uint32_t capacity);
    // "." and "..".
    static bool isCurrentOrParentName(const char* name);
    // Sets (enable) or clears the mode's bits, the owner's only or everyone's.
    static int32_t setModeNative(ooObject* self, int32_t mode, int32_t enable, int32_t ownerOnly);

    static int32_t nativeExists(ooObject* self);
    static int32_t isFileNative(ooObject* self);
    static int32_t isDirectoryNative(ooObject* self);
    static int32_t isLinkNative(ooObject* self);
    // Some component of the OS path starts with '.'.
    static int32_t isHiddenNative(ooObject* self);
    static int32_t isAbsoluteNative(ooObject* self);
    static int32_t canReadNative(ooObject* self);
    static int32_t canWriteNative(ooObject* self);
    static int32_t canExecNative(ooObject* self);
    static int32_t setReadOnlyNative(ooObject* self);
    static int32_t setReadNative(ooObject* self, int32_t enable, int32_t ownerOnly);
    static int32_t setWriteNative(ooObject* self, int32_t enable, int32_t ownerOnly);
    static int32_t setExecNative(ooObject* self, int32_t enable, int32_t ownerOnly);
    static int64_t lengthNative(ooObject* self);
    // Whole seconds, in milliseconds.
    static int64_t lastModifiedNative(ooObject* self);
    static int32_t setLastModifiedNative(ooObject* self, int64_t milliseconds);
    static int32_t mkdirNative(ooObject* self);
    // Files and empty directories.
    static int32_t deleteNative(ooObject* self);
    static int32_t renameToNative(ooObject* self, ooObject* destination);
    // False when the file exists already; FileNotFoundException for an empty path.
    static int32_t createNewFileNative(ooObject* self);
    // The names in a directory, unsorted, without "." and ".."; null for an empty
    // directory, a file or a failure. Names that are not UTF-8 come one character a byte.
    static ooArray* listNative(ooObject* self);
    static ooString* getAbsolutePathNative(ooObject* self);
    // IOException unless the path names a file or a symbolic link.
    static ooString* getCanonicalPathNative(ooObject* self);
    static int64_t getTotalSpaceNative(ooObject* self);
    static int64_t getFreeSpaceNative(ooObject* self);
    // 0 on a file system mounted read-only.
    static int64_t getUsableSpaceNative(ooObject* self);
};

extern ooNativeTable kNatives_java_io_File;
extern ooNativeTable kNatives_orvo_dwk_ORVOFile;

#endif  // OO_NATIVE_IO_FILE_H
