/*
 * Walks the current thread's Java frames and throws SecurityException when the frame that matters
 * runs a class from outside the boot class path. RequireBootCaller looks at one frame at a fixed
 * depth, while CheckReflectionAllowed first matches the target class against two name lists and
 * then searches outwards for the asker. Both let the call through when the thread has no ooThread
 * or the frames run out. No state is kept between calls.
 */
#include "Native/Reflect/ooRestrictedAccess.h"

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Threads/ooThread.h"

namespace {

using ooPlatform_x86::StackTraceIterator;

// Both tests must hold: the class carries the boot flag and has no class loader.
bool OnBootPath(ooClass* cls) { return (cls->fMoreFlags & ooBOOTCLASS) != 0 && cls->ClassLoader() == nullptr; }

const char* NameOf(ooClass* cls) {
    ooString* name = cls->fName;
    ooString::EnsureUTF8(name);
    return name->UTFChars();
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Classes all of whose members are reserved, and public classes whose declared members
// include reserved native entry points.
const char* const kReservedClasses[] = {"sun/misc/Unsafe", "orvo/lang/VMSupport", "java/nio/DirectByteBuffer"};
const char* const kReservedDeclared[] = {"java/nio/MappedByteBuffer"};

bool Listed(const char* name, const char* const* list, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(name, list[i]) == 0) return true;
    return false;
}

[[noreturn]] void Refuse(const char* text) { ThrowVMException(NewSecurityException(text), "java/lang/SecurityException"); }

}  // namespace

bool CallerOnBootPath(int depth) {
    if (ooThread_Current() == nullptr) return true;
    StackTraceIterator frames(nullptr);
    for (int i = 0; i < depth; ++i)
        if (!frames.NextMethod()) return true;
    return OnBootPath(frames.Class());
}

void RequireBootCaller(int depth, const char* text) {
    if (!CallerOnBootPath(depth)) Refuse(text);
}

void CheckReflectionAllowed(ooClass* cls, bool declaredMembers) {
    if (cls == nullptr || !OnBootPath(cls)) return;
    const char* name = NameOf(cls);
    // Names are compared before any frame is walked, so a class on neither list costs no stack
    // walk.
    bool reserved = Listed(name, kReservedClasses, sizeof kReservedClasses / sizeof kReservedClasses[0]) ||
                    (declaredMembers && Listed(name, kReservedDeclared, sizeof kReservedDeclared / sizeof kReservedDeclared[0]));
    if (!reserved || ooThread_Current() == nullptr) return;
    StackTraceIterator frames(nullptr);
    while (frames.NextMethod()) {
        const char* frameClass = NameOf(frames.Class());
        // The trailing slash limits the prefix to classes inside java.lang.reflect and its
        // subpackages.
        if (std::strcmp(frameClass, "java/lang/Class") == 0 || StartsWith(frameClass, "java/lang/reflect/")) continue;
        if (!OnBootPath(frames.Class())) {
            char dotted[128];
            size_t i = 0;
            // At most 127 characters are copied, which leaves room for the terminator;
            // "sun/misc/Unsafe" is reported as "sun.misc.Unsafe".
            for (; name[i] != 0 && i + 1 < sizeof dotted; ++i) dotted[i] = name[i] == '/' ? '.' : name[i];
            dotted[i] = 0;
            Refuse(dotted);
        }
        // The first frame that is not skipped decides alone; frames further out are not looked at.
        return;
    }
}
