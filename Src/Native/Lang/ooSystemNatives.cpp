// java.lang.System's natives apart from arraycopy (ooArrayCopy.cpp).
#include "Native/Lang/ooLangNatives.h"

#include <cstdlib>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "Runtime/Platform/ooPlatformTime.h"

// The POSIX environment: an array of "NAME=value" texts that ends with a null pointer.
extern char** environ;

namespace {
// The standard streams are final to Java code; like putstatic, the store is plain.
void StoreStaticField(ooTransitionVector* row, ooObject* value) {
    *static_cast<ooObject**>(WellKnownStaticField(row)) = value;
}
}  // namespace

// The stream is stored as it comes, null included; its type is held only by the signature in the
// method table.
void java_lang_System::setInNative(ooObject* stream) { StoreStaticField(ooWK_java_lang_System_in, stream); }
void java_lang_System::setOutNative(ooObject* stream) { StoreStaticField(ooWK_java_lang_System_out, stream); }
void java_lang_System::setErrNative(ooObject* stream) { StoreStaticField(ooWK_java_lang_System_err, stream); }

// Null hashes to 0, as Java requires. Other objects use the same function as Object_hashCode, so
// both natives give one value for the same object.
int32_t java_lang_System::identityHashCode(ooObject* object) {
    return object == nullptr ? 0 : ooObject_HashCode(object);
}

// The table is kept in a GC frame: every property put allocates its interned texts.
void java_lang_System::initializeProperties(ooObject* table) {
    // The test comes before the frame is pushed, so this throw leaves no frame of this function
    // linked.
    if (table == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The slot is filled after the push, because the push clears the array and would wipe out a
    // table stored earlier.
    slots[0] = table;
    InitializeProperties(&gCmdLineArgs, slots[0]);
    UnlinkGCFrame(&frame);
}

// The name needs its UTF-8 form before UTFChars can be handed to getenv. An unset variable gives
// null, while one set to nothing gives an empty string, so Java code can tell them apart.
ooString* java_lang_System::getenvNative(ooString* name) {
    if (name == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooString::EnsureUTF8(name);
    const char* value = std::getenv(name->UTFChars());
    return value == nullptr ? nullptr : ooString::NewFromCString(value, -1);
}

// "lib" + name + ".so"; the first part is held while the second is made.
ooString* java_lang_System::mapLibraryName(ooString* name) {
    if (name == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooString::ConcatUTFAndString("lib", name);
    // For the name "net" the slot holds "libnet" and this step makes "libnet.so". The pop then
    // unlinks the frame and passes the result through.
    ooString* mapped = ooString::ConcatStringAndUTF(static_cast<ooString*>(slots[0]), ".so");
    return static_cast<ooString*>(ooGCFrame_Pop(&frame, mapped));
}

// Returns the whole "NAME=value" entry, not just the value. A caller can list the environment by
// counting up from 0 until null comes back.
ooString* java_lang_System::getEnvByIndex(int32_t index) {
    if (index < 0 || environ == nullptr) return nullptr;
    // The array's length is not known, so it is walked from the start instead of indexed directly:
    // with two entries, index 2 meets the closing null and gives null, where a direct read at a
    // larger index would run past the end.
    for (int32_t i = 0; environ[i] != nullptr; ++i)
        if (i == index) return ooString::NewFromCString(environ[i], -1);
    return nullptr;
}

// The loader is asked for the classes that neither the class table nor the class search
// stack hold, after every loader pushed before it.
void java_lang_System::pushClassLoader(ooObject* loader) {
    // The name space is taken from the loader itself, so null has to be refused first.
    if (loader == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooObject_NameSpace(loader)->PushClassLoader(loader);
}

namespace {
// These methods are static in Java and get no receiver, so the C++ parameters match the signature
// one for one. The two clock rows point straight at the platform functions. A changed parameter
// list must be changed in the signature too, since the casts hide a mismatch from the compiler.
const ooNativeMethodRow kRows[] = {
    {"setInNative", "(Ljava/io/InputStream;)V", reinterpret_cast<void*>(&java_lang_System::setInNative)},
    {"setOutNative", "(Ljava/io/PrintStream;)V", reinterpret_cast<void*>(&java_lang_System::setOutNative)},
    {"setErrNative", "(Ljava/io/PrintStream;)V", reinterpret_cast<void*>(&java_lang_System::setErrNative)},
    {"currentTimeMillis", "()J", reinterpret_cast<void*>(&PlatformCurrentTimeMillis)},
    {"nanoTime", "()J", reinterpret_cast<void*>(&PlatformNanoTime)},
    {"arraycopy", "(Ljava/lang/Object;ILjava/lang/Object;II)V", reinterpret_cast<void*>(&java_lang_System::arraycopy)},
    {"identityHashCode", "(Ljava/lang/Object;)I", reinterpret_cast<void*>(&java_lang_System::identityHashCode)},
    {"initializeProperties", "(Ljava/util/Hashtable;)V",
     reinterpret_cast<void*>(&java_lang_System::initializeProperties)},
    {"mapLibraryName", "(Ljava/lang/String;)Ljava/lang/String;",
     reinterpret_cast<void*>(&java_lang_System::mapLibraryName)},
    {"getenvNative", "(Ljava/lang/String;)Ljava/lang/String;", reinterpret_cast<void*>(&java_lang_System::getenvNative)},
    {"getEnvByIndex", "(I)Ljava/lang/String;", reinterpret_cast<void*>(&java_lang_System::getEnvByIndex)},
    {"pushClassLoader", "(Ljava/net/URLClassLoader;)V", reinterpret_cast<void*>(&java_lang_System::pushClassLoader)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_System = {"java/lang/System", kRows, nullptr, nullptr};
