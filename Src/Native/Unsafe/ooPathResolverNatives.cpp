/*
 * Reads and sets the proxy reference kept in a field of the java.io file classes. The five getters
 * differ only in the field they name and share one helper, which checks the caller before it looks
 * at the holder. The setter makes the same check itself and follows its store with a write
 * barrier.
 */
#include "Native/Unsafe/ooPathResolverNatives.h"

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooWriteBarrier.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Reflect/ooRestrictedAccess.h"

namespace {

const char kRefused[] = "orvo.io.PathResolver serves the boot class path only";

// The proxy field of holder (null for a null holder), after the caller check.
ooObject* ProxyOf(ooTransitionVector* field, ooObject* holder) {
    // Frame 1 is the Java method that called the native. The check comes before the null test, so
    // a refused caller is refused for a null holder too.
    RequireBootCaller(1, kRefused);
    if (holder == nullptr) return nullptr;
    return *static_cast<ooObject**>(WellKnownField(field, holder));
}

}  // namespace

ooObject* orvo_io_PathResolver::getFileProxy(ooObject* file) { return ProxyOf(ooWK_java_io_File_proxy, file); }

ooObject* orvo_io_PathResolver::getInputProxy(ooObject* stream) {
    return ProxyOf(ooWK_java_io_FileInputStream_mFisProxy, stream);
}

ooObject* orvo_io_PathResolver::getOutputProxy(ooObject* stream) {
    return ProxyOf(ooWK_java_io_FileOutputStream_mFosProxy, stream);
}

ooObject* orvo_io_PathResolver::getRandomAccessProxy(ooObject* file) {
    return ProxyOf(ooWK_java_io_RandomAccessFile_mRafProxy, file);
}

ooObject* orvo_io_PathResolver::getDescriptorProxy(ooObject* descriptor) {
    return ProxyOf(ooWK_java_io_FileDescriptor_mProxy, descriptor);
}

// A null descriptor is ignored, but only after the caller has passed the check.
void orvo_io_PathResolver::setDescriptorProxy(ooObject* descriptor, ooObject* proxy) {
    RequireBootCaller(1, kRefused);
    if (descriptor == nullptr) return;
    *static_cast<ooObject**>(WellKnownField(ooWK_java_io_FileDescriptor_mProxy, descriptor)) = proxy;
    // Tells the collector that descriptor now refers to proxy; a raw store through the field's
    // address does not do so by itself.
    ooWriteBarrier(descriptor, proxy);
}

namespace {
template <typename F>
void* Fn(F f) {
    return reinterpret_cast<void*>(f);
}

// Five rows share the name getProxy, so the signature alone tells them apart: each must stay
// paired with the getter for its parameter's class.
const ooNativeMethodRow kRows[] = {
    {"getProxy", "(Ljava/io/File;)Lorvo/io/FileProxy;", Fn(&orvo_io_PathResolver::getFileProxy)},
    {"getProxy", "(Ljava/io/FileInputStream;)Lorvo/io/FileInputStreamProxy;", Fn(&orvo_io_PathResolver::getInputProxy)},
    {"getProxy", "(Ljava/io/FileOutputStream;)Lorvo/io/FileOutputStreamProxy;",
     Fn(&orvo_io_PathResolver::getOutputProxy)},
    {"getProxy", "(Ljava/io/RandomAccessFile;)Lorvo/io/RandomAccessFileProxy;",
     Fn(&orvo_io_PathResolver::getRandomAccessProxy)},
    {"getProxy", "(Ljava/io/FileDescriptor;)Lorvo/io/FileDescriptorProxy;",
     Fn(&orvo_io_PathResolver::getDescriptorProxy)},
    {"setProxy", "(Ljava/io/FileDescriptor;Lorvo/io/FileDescriptorProxy;)V",
     Fn(&orvo_io_PathResolver::setDescriptorProxy)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_orvo_io_PathResolver = {"orvo/io/PathResolver", kRows, nullptr, nullptr};
