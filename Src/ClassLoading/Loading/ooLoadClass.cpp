// The road from a class name to a class: arrays, class-loader objects, and the boot path
// through the class search stack under the name-space lock; then linking as asked.
#include <cstdio>
#include <cstring>

#include "ClassLoading/Loading/ooClassLoaderObject.h"
#include "ClassLoading/Loading/ooClassDefinition.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "ClassLoading/SearchPath/ooStaticTempDataBuffer.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "varne.h"

namespace {
// The tag of the text thrown when the boot path fails before the VM can make exceptions.
char kFailedToLoadSystemClasses[] = "failed to load system classes";

// The not-found exception of the caller's choice; null while the exception classes are
// not ready.
ooObject* NewNotFound(const char* name, bool throwCNFE) {
    return throwCNFE ? NewClassNotFoundExceptionForInternalName(name) : NewNoClassDefFoundError(name);
}

[[noreturn]] void ThrowNotFound(const char* name, bool throwCNFE) {
    ThrowVMException(NewNotFound(name, throwCNFE),
                     throwCNFE ? "java/lang/ClassNotFoundException" : "java/lang/NoClassDefFoundError");
}

}  // namespace

void ParseClassOrRelease(ooJClass* cls, const uint8_t* bytes, uint32_t length, uint32_t* consumed) {
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ParseClassFile(cls, bytes, length, consumed);
        PopInterpreterTryFrame(&record);
        return;
    }
    PopInterpreterTryFrame(&record);
    ReleaseClassRecordBlocks(cls);
    ooThrowException(record.fType, record.fValue);
}

bool IsProhibitedPackage(const char* className) {
    return std::strncmp(className, "java/", 5) == 0 || std::strncmp(className, "java.", 5) == 0;
}

void RefuseProhibitedPackage(const char* className) {
    if (!IsProhibitedPackage(className)) return;
    static const char kPrefix[] = "Prohibited package name: ";
    const char* end = std::strrchr(className, '/');
    const char* dot = std::strrchr(className, '.');
    if (end == nullptr || (dot != nullptr && dot > end)) end = dot;
    char message[sizeof kPrefix + 200];
    size_t length = static_cast<size_t>(end - className);
    if (length > 200) length = 200;
    std::memcpy(message, kPrefix, sizeof kPrefix - 1);
    char* out = message + sizeof kPrefix - 1;
    for (size_t i = 0; i < length; ++i) out[i] = className[i] == '/' ? '.' : className[i];
    out[length] = 0;
    ThrowVMException(NewSecurityException(message), "java/lang/SecurityException");
}

void ReleaseClassRecordBlocks(ooJClass* cls) {
    FreeClassAnnotations(cls);
    FreeClassBlocks(cls);
    // The record is garbage from here on. Its class lock sits on the list of every critical
    // section; a record of the system loader is freed by the sweep as a plain object, so the
    // lock must leave the list now or the list would run through freed memory.
    ooCriticalSection_Release(&cls->fClassLock);
}

namespace {
// Parses the bytes the search stack delivered into a new record and files it. A class
// whose own name differs from the one asked for is dropped: null.
ooClass* DefineBootClass(ooNameSpace* ns, const char* name, const uint8_t* bytes, uint32_t length,
                         bool bootEntry) {
    if (!bootEntry) RefuseProhibitedPackage(name);
    ooGCFrame frame;
    ooObject* slot[1];
    ooGCFrame_PushAndClear(&frame, slot, sizeof slot);
    ooJClass* cls = NewClassRecord(ns, nullptr, nullptr);
    slot[0] = reinterpret_cast<ooObject*>(cls);
    // The parser decides on ahead-of-time code and the packed form by this flag, so it is
    // set before the parse rather than after.
    if (bootEntry) cls->fMoreFlags |= ooBOOTCLASS;
    ParseClassOrRelease(cls, bytes, length, nullptr);
    if (cls->fName == nullptr || std::strcmp(cls->fName->UTFChars(), name) != 0) {
        ReleaseClassRecordBlocks(cls);
        UnlinkGCFrame(&frame);
        return nullptr;
    }
    ns->AddClass(cls);
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, reinterpret_cast<ooObject*>(cls)));
}
// One question to a secure class loader: its cache, or its own search. What it throws is
// dropped.
ooClass* AskSecureLoader(ooObject* loader, ooString* name, bool cacheOnly) {
    ooClass* volatile found = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        found = cacheOnly ? ClassLoaderObject_FindLoadedClass(loader, name)
                          : ClassLoaderObject_HandleLoadClassNoSystem(loader, name);
    }
    PopInterpreterTryFrame(&record);
    return found;
}
}  // namespace

ooClass* ooNameSpace::LoadClass(const char* name, ooObject* loader, bool prepare, bool link,
                                bool initialize, bool throwCNFE, bool bootOnly) {
    ooClass* cls;
    if (name[0] == '[') {
        cls = LoadArrayClass(name, loader, bootOnly);
    } else if (loader == nullptr || bootOnly || IsPrimitiveTypeName(name)) {
        cls = LoadBootClass(name, loader, throwCNFE, bootOnly);
    } else {
        // The loader's own classes never enter the table; no name-space lock is held
        // while its Java code runs.
        cls = ClassLoaderObject_HandleLoadClass(loader, Intern(name, -1));
        if (cls == nullptr) ThrowNotFound(name, throwCNFE);
    }
    if (cls == nullptr) return nullptr;
    if (cls->fInternal & ooINVALIDCLASS)
        ThrowVMException(NewNoClassDefFoundError(name), "java/lang/NoClassDefFoundError");
    if (link) ooClass::Link(cls, prepare, initialize);
    return cls;
}

ooClass* ooNameSpace::LoadBootClass(const char* name, ooObject*, bool throwCNFE, bool bootOnly) {
    // slot 0: the class found; slot 1: a Java exception to rethrow once the lock is left.
    ooGCFrame gcFrame;
    ooObject* slot[2];
    ooGCFrame_PushAndClear(&gcFrame, slot, sizeof slot);
    ooCSectionFrame lockFrame;
    EnterCSectionFrame(&lockFrame, fLock);
    ooStaticTempDataBufferUnguarded buffer;

    volatile bool delivered = false;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooClass* found = FindLoadedClass(name);
        if (found == nullptr) {
            bool bootEntry = bootOnly;
            if (ooClassSearchStack::FindClass(this, name, &buffer.fBuffer, &buffer.fLength, &bootEntry)) {
                delivered = true;
                found = DefineBootClass(this, name, buffer.fBuffer, buffer.fLength, bootEntry);
            }
        } else {
            delivered = true;
        }
        slot[0] = reinterpret_cast<ooObject*>(found);
    } else if (IsJavaObjectThrow(record.fType)) {
        slot[1] = static_cast<ooObject*>(record.fValue);
    }
    PopInterpreterTryFrame(&record);

    // Nothing on the search stack: the secure class loaders run Java code, so they are
    // asked without the lock.
    if (!delivered && slot[1] == nullptr) {
        LeaveCSectionFrame(&lockFrame);
        ooCatchHandler loaders;
        if (OO_TRY(loaders)) {
            slot[0] = reinterpret_cast<ooObject*>(LoadFromClassLoaders(name));
        } else if (IsJavaObjectThrow(loaders.fType)) {
            slot[1] = static_cast<ooObject*>(loaders.fValue);
        }
        PopInterpreterTryFrame(&loaders);
        EnterCSectionFrame(&lockFrame, fLock);
    }

    buffer.Flush();
    LeaveCSectionFrame(&lockFrame);
    ooObject* pending = slot[1];
    ooClass* cls = reinterpret_cast<ooClass*>(slot[0]);
    UnlinkGCFrame(&gcFrame);
    if (pending != nullptr) ooThrowException(kThrowTagObject, pending);
    if (cls != nullptr) return cls;

    ooObject* notFound = NewNotFound(name, throwCNFE);
    if (notFound != nullptr) ooThrowException(kThrowTagObject, notFound);
    std::printf("Failed to load class : %s\n", name);
    std::fflush(stdout);
    ooThrowException(kThrowTagText, kFailedToLoadSystemClasses);
}

ooClass* ooNameSpace::LoadFromClassLoaders(const char* name) {
    if (fSecureClassLoaders == nullptr) return nullptr;
    ooGCFrame frame;
    ooObject* slot[2];
    ooGCFrame_PushAndClear(&frame, slot, sizeof slot);
    slot[0] = ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(name), -1, false);
    // Every loader's cache first, then every loader's own search.
    for (int pass = 0; pass < 2 && slot[1] == nullptr; ++pass) {
        for (SecureClassLoaderEntry* e = fSecureClassLoaders; e != nullptr && slot[1] == nullptr; e = e->fNext)
            slot[1] = reinterpret_cast<ooObject*>(AskSecureLoader(e->fLoader, static_cast<ooString*>(slot[0]), pass == 0));
    }
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, slot[1]));
}

void ooNameSpace::PushClassLoader(ooObject* loader) {
    // The counted hold keeps the loader (and its classes) for the life of the VM.
    gObjectHeap->AddObjectRef(loader);
    SecureClassLoaderEntry* entry = static_cast<SecureClassLoaderEntry*>(SafeNativeAlloc(sizeof(SecureClassLoaderEntry)));
    entry->fNext = nullptr;
    entry->fLoader = loader;
    ooNameSpaceLock hold(this);
    SecureClassLoaderEntry** tail = &fSecureClassLoaders;
    while (*tail != nullptr) tail = &(*tail)->fNext;
    *tail = entry;
}

ooClass* ooNameSpace::ClassForSignature(const char* descriptor, ooObject* loader, bool bootOnly) {
    switch (descriptor[0]) {
    case 'B': return fClass_byte;
    case 'C': return fClass_char;
    case 'D': return fClass_double;
    case 'F': return fClass_float;
    case 'I': return fClass_int;
    case 'J': return fClass_long;
    case 'S': return fClass_short;
    case 'Z': return fClass_boolean;
    case 'V': return fClass_void;
    case '[': return LoadArrayClass(descriptor, loader, bootOnly);
    case 'L': break;
    default: return nullptr;
    }
    const char* start = descriptor + 1;
    const char* end = std::strchr(start, ';');
    size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
    if (length == 0) return nullptr;
    char local[100];
    if (length < sizeof local) {
        std::memcpy(local, start, length);
        local[length] = 0;
        return LoadClass(local, loader, false, true, true, false, bootOnly);
    }
    // A long name is copied to the heap; the pointer frame frees it if the load throws.
    ooPointerFrame frame;
    void* blocks[1];
    PushPointerFrame(&frame, blocks, sizeof blocks);
    char* name = static_cast<char*>(VarneAlloc(static_cast<uint32_t>(length + 1)));
    blocks[0] = name;
    std::memcpy(name, start, length);
    name[length] = 0;
    ooClass* cls = LoadClass(name, loader, false, true, true, false, bootOnly);
    PopPointerFrame(&frame);
    VarneFree(name);
    return cls;
}
