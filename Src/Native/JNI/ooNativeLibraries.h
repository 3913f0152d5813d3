// Native libraries: shared objects holding JNI native methods, loaded for the life of the
// VM, searched for a native method's function under its JNI names, and the natives of
// java.lang.Runtime that load them.
#ifndef OO_NATIVE_LIBRARIES_H
#define OO_NATIVE_LIBRARIES_H

#include <cstddef>
#include <cstdint>

struct ooMethod;
struct ooObject;
struct ooString;

// Loads "<dir>lib<name>.so", or dir alone as the whole file name when name is null, or
// "lib<name>.so" through the dynamic loader's own search when dir is null. A library
// loaded before only gains a count. Null when it cannot be loaded or its JNI_OnLoad
// refused; the reason is then the last library error.
void* LoadNativeLibrary(const char* name, const char* dir);
// The reason the last library load on any thread failed, NUL-terminated in out ("" when
// none failed).
void CopyLastLibraryError(char* out, size_t size);
// The function of the native method in that one library, or null.
void* FindNativeInLibrary(void* handle, ooMethod* method);

// The JNI short name ("Java_" class "_" method) or, with the signature, the long name
// (short "__" mangled argument types) of a method, into buffer (NUL-terminated); the
// length it needs (NUL included) is returned, and nothing is written beyond size bytes.
size_t JNIShortName(const char* className, const char* methodName, char* buffer, size_t size);
size_t JNILongName(const char* className, const char* methodName, const char* signature, char* buffer, size_t size);

// java.lang.Runtime's natives: loadSystemLibraryNative(name, dir, loader) (static),
// getLastLibraryError() and setLibraryPath(path).
int32_t Runtime_loadSystemLibraryNative(ooString* name, ooString* dir, ooObject* loader);
ooString* Runtime_getLastLibraryError(ooObject* self);
void Runtime_setLibraryPath(ooObject* self, ooString* path);

#endif  // OO_NATIVE_LIBRARIES_H
