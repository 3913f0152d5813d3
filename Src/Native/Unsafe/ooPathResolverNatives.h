// The natives of orvo.io.PathResolver: the file layer's proxy records in the private
// fields of the java.io file classes, for callers on the boot class path only.
#ifndef OO_PATH_RESOLVER_NATIVES_H
#define OO_PATH_RESOLVER_NATIVES_H

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooObject;

struct orvo_io_PathResolver {
    static ooObject* getFileProxy(ooObject* file);
    static ooObject* getInputProxy(ooObject* stream);
    static ooObject* getOutputProxy(ooObject* stream);
    static ooObject* getRandomAccessProxy(ooObject* file);
    static ooObject* getDescriptorProxy(ooObject* descriptor);
    static void setDescriptorProxy(ooObject* descriptor, ooObject* proxy);
};

extern ooNativeTable kNatives_orvo_io_PathResolver;

#endif  // OO_PATH_RESOLVER_NATIVES_H
