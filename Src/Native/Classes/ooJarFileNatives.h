// The natives of orvo.util.JarFile: KEP and JAR archives opened from Java code through
// the VM's archive readers. The receiver's int fields jar and priv hold the native ooJAR
// and ooKEP records.
#ifndef OO_JAR_FILE_NATIVES_H
#define OO_JAR_FILE_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooObject;
struct ooString;

struct varne_util_JarFile {
    static void openFile(ooObject* self, ooString* path, int32_t mode);
    static void openMem(ooObject* self, ooArray* bytes, int32_t offset, int32_t length);
    static int32_t ensureLoaded(ooObject* self);
    static void close(ooObject* self);
    static int32_t getNumberOfClasses(ooObject* self);
    static int32_t getNumberOfResources(ooObject* self);
    static ooArray* getClassNames(ooObject* self);
    static ooArray* getResourceNames(ooObject* self);
    static ooArray* getClass(ooObject* self, ooString* name);
    static ooArray* getResource(ooObject* self, ooString* name);
    static ooString* getName(ooObject* self);
};

#endif  // OO_JAR_FILE_NATIVES_H
