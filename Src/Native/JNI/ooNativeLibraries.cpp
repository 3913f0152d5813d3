// The list of loaded native libraries under "dll-lock", their loading with JNI_OnLoad and
// JVM_OnLoad, the lookup of native methods by their JNI symbol names, and shut-down.
#include "Native/JNI/ooNativeLibraries.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNILibraryHooks.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// One loaded library. The record owns fFile, allocated with malloc or strdup, and the single
// dlopen reference behind fHandle.
struct ooLibraryHandle {
    char* fFile;    // as passed to the dynamic loader; the key of the list
    void* fHandle;
    // Starts at 1 and rises with each repeat load. A repeat load does not call dlopen again, so
    // one dlclose per record balances it whatever the count.
    int32_t fCount;
    ooLibraryHandle* fNext;
};

// "dll-lock": the list, from the search through the dlopen to the linking of a new record.
pthread_mutex_t sDllLock = PTHREAD_MUTEX_INITIALIZER;
// New records go in at the head, so a walk meets the latest library first. Read and changed only
// under sDllLock.
ooLibraryHandle* sLibraries = nullptr;

// The reason the last load on any thread failed, for the UnsatisfiedLinkError.
pthread_mutex_t sErrorLock = PTHREAD_MUTEX_INITIALIZER;
// Static storage starts zeroed, so an empty text means that no failure has been recorded.
char sLastError[1024];

bool Verbose() { return gCmdLineArgs.fVerboseDLL; }
// Gives "" for a thread the VM does not know or one without a name, so that printf's %s never
// receives null.
const char* ThreadName() {
    const char* name = ooThread_Current() != nullptr ? ooThread_CurrentName() : nullptr;
    return name != nullptr ? name : "";
}

// The format must take exactly two strings; a caller with only one to report passes "" for the
// second. Longer texts are cut to fit and stay NUL-terminated.
void SetLastError(const char* format, const char* a, const char* b) {
    pthread_mutex_lock(&sErrorLock);
    std::snprintf(sLastError, sizeof sLastError, format, a, b);
    pthread_mutex_unlock(&sErrorLock);
}

// The caller holds sDllLock. The text is compared exactly, so two spellings of one path count as
// two libraries.
ooLibraryHandle* Find(const char* file) {
    for (ooLibraryHandle* h = sLibraries; h != nullptr; h = h->fNext)
        if (std::strcmp(h->fFile, file) == 0) return h;
    return nullptr;
}

// Takes the record out of the list and frees it together with its file name; neither may be used
// afterwards. The caller must not hold sDllLock, which is taken here.
void Unlink(ooLibraryHandle* record) {
    pthread_mutex_lock(&sDllLock);
    // Walking the links rather than the records lets the head and a middle record be removed by
    // the same assignment.
    for (ooLibraryHandle** link = &sLibraries; *link != nullptr; link = &(*link)->fNext) {
        if (*link == record) {
            *link = record->fNext;
            break;
        }
    }
    pthread_mutex_unlock(&sDllLock);
    std::free(record->fFile);
    std::free(record);
}

// The null test matters because on Linux a null handle is RTLD_DEFAULT: dlsym would search the
// whole process instead of one library.
void* Symbol(void* handle, const char* name) { return handle != nullptr ? dlsym(handle, name) : nullptr; }

// Mangles text into out from position at; returns the new position (counting what did
// not fit, so that the caller learns the size it needs).
size_t Mangle(const char* text, const char* end, char* out, size_t size, size_t at) {
    // Writes only while a byte remains for the NUL but counts in every case, so a pass with size 0
    // touches no memory and still measures the name.
    auto put = [&](char c) {
        if (at + 1 < size) out[at] = c;
        ++at;
    };
    for (const char* p = text; p < end && *p != 0;) {
        // Decode one character of modified UTF-8 into its UTF-16 unit.
        uint32_t c = static_cast<uint8_t>(*p++);
        // A lead byte whose continuation is cut off by the end falls through undecoded and is
        // escaped by its own value. A whole pair such as C3 A9 becomes (3 << 6) | 0x29 = 0xE9.
        if ((c & 0xE0) == 0xC0 && p < end && *p != 0) {
            c = ((c & 0x1F) << 6) | (static_cast<uint8_t>(*p++) & 0x3F);
        } else if ((c & 0xF0) == 0xE0 && p + 1 < end && p[0] != 0 && p[1] != 0) {
            c = ((c & 0x0F) << 12) | ((static_cast<uint8_t>(p[0]) & 0x3F) << 6) | (static_cast<uint8_t>(p[1]) & 0x3F);
            p += 2;
        }
        switch (c) {
            case '/': put('_'); break;
            // The escapes keep different names apart: "a/b" becomes "a_b", while "a_b" becomes
            // "a_1b".
            case '_': put('_'); put('1'); break;
            case ';': put('_'); put('2'); break;
            case '[': put('_'); put('3'); break;
            default:
                if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                    put(static_cast<char>(c));
                } else {
                    char hex[8];
                    // Any other character becomes "_0" and four lower-case hex digits: '$' (0x24)
                    // gives "_00024". The mask holds it to four digits, so the seven bytes with
                    // the NUL fit in hex.
                    std::snprintf(hex, sizeof hex, "_0%04x", c & 0xFFFF);
                    for (const char* h = hex; *h != 0; ++h) put(*h);
                }
        }
    }
    return at;
}

size_t Append(const char* text, char* out, size_t size, size_t at) {
    for (const char* p = text; *p != 0; ++p) {
        if (at + 1 < size) out[at] = *p;
        ++at;
    }
    return at;
}

// Ends the text at its length, or in the last byte when it was cut short, and returns the full
// size needed with the NUL counted.
size_t Terminate(char* out, size_t size, size_t at) {
    if (size > 0) out[at < size ? at : size - 1] = 0;
    return at + 1;
}

// The symbol of the method under its short or long name, in a buffer sized from the names.
void* LookupByName(void* handle, ooMethod* method, bool longName, char** found) {
    const char* cls = method->fClass->fName->UTFChars();
    const char* name = method->fName->UTFChars();
    const char* signature = method->fSignature->UTFChars();
    // The first pass, with no buffer, only measures; the second writes into a block of that size.
    // Class "A" and method "b" give "Java_A_b", 8 characters, so 9 is returned.
    size_t size = longName ? JNILongName(cls, name, signature, nullptr, 0) : JNIShortName(cls, name, nullptr, 0);
    char* buffer = static_cast<char*>(std::malloc(size));
    if (buffer == nullptr) return nullptr;
    if (longName) JNILongName(cls, name, signature, buffer, size);
    else JNIShortName(cls, name, buffer, size);
    void* symbol = Symbol(handle, buffer);
    // On success the caller owns the name in *found and must free it; on failure *found is left as
    // it was.
    if (symbol != nullptr) *found = buffer;
    else std::free(buffer);
    return symbol;
}

}  // namespace

size_t JNIShortName(const char* className, const char* methodName, char* buffer, size_t size) {
    size_t at = Append("Java_", buffer, size, 0);
    at = Mangle(className, className + std::strlen(className), buffer, size, at);
    at = Append("_", buffer, size, at);
    at = Mangle(methodName, methodName + std::strlen(methodName), buffer, size, at);
    return Terminate(buffer, size, at);
}

size_t JNILongName(const char* className, const char* methodName, const char* signature, char* buffer, size_t size) {
    // The short form's result counts its NUL; one less is the NUL's own position, which the "__"
    // then overwrites.
    size_t at = JNIShortName(className, methodName, buffer, size) - 1;
    at = Append("__", buffer, size, at);
    // Only the argument types between the parentheses are mangled, never the return type:
    // "(ILjava/lang/String;)V" adds "ILjava_lang_String_2" after the "__".
    const char* begin = *signature == '(' ? signature + 1 : signature;
    const char* end = std::strchr(begin, ')');
    if (end == nullptr) end = begin + std::strlen(begin);
    at = Mangle(begin, end, buffer, size, at);
    return Terminate(buffer, size, at);
}

// Nothing to prepare: the list head and both mutexes have static initialisers.
void LibraryListInit() {}

void UnloadAllLibraries() {
    pthread_mutex_lock(&sDllLock);
    while (ooLibraryHandle* h = sLibraries) {
        sLibraries = h->fNext;
        // Handles from LoadNativeLibrary, and functions found through them, must not be used once
        // this has run.
        if (h->fHandle != nullptr) dlclose(h->fHandle);
        std::free(h->fFile);
        std::free(h);
    }
    pthread_mutex_unlock(&sDllLock);
}

void* LoadNativeLibrary(const char* name, const char* dir) {
    if (name == nullptr && dir == nullptr) return nullptr;
    char* file = nullptr;
    if (name == nullptr) {
        file = strdup(dir);
    } else {
        const char* prefix = dir != nullptr ? dir : "";
        // The 7 is "lib", ".so" and the NUL. No separator is added, so dir must end in its own
        // '/': "/opt/" and "zip" give "/opt/libzip.so", 14 characters in 5 + 3 + 7 = 15 bytes.
        size_t size = std::strlen(prefix) + std::strlen(name) + 7;
        file = static_cast<char*>(std::malloc(size));
        if (file != nullptr) std::snprintf(file, size, "%slib%s.so", prefix, name);
    }
    // Reached with an empty text when name is null and dir is "". Freeing a null file is harmless.
    if (file == nullptr || file[0] == 0) {
        std::free(file);
        return nullptr;
    }

    pthread_mutex_lock(&sDllLock);
    if (ooLibraryHandle* known = Find(file)) {
        // A repeat load returns the same handle and runs neither hook again.
        known->fCount++;
        void* handle = known->fHandle;
        pthread_mutex_unlock(&sDllLock);
        if (Verbose()) std::printf("[%s: Referenced DLL %s]\n", ThreadName(), file);
        std::free(file);
        return handle;
    }
    // Every symbol is bound now: a library that needs one nobody defines is refused here,
    // rather than ending the process at its first call.
    void* handle = dlopen(file, RTLD_NOW);
    if (handle == nullptr) {
        pthread_mutex_unlock(&sDllLock);
        const char* error = dlerror();
        if (Verbose()) std::printf("[%s: Error loading DLL %s : %s]\n", ThreadName(), file, error != nullptr ? error : "");
        SetLastError("%s: %s", file, error != nullptr ? error : "cannot be loaded");
        std::free(file);
        return nullptr;
    }
    // Both hooks are optional; a library that exports neither is accepted without running any.
    void* onLoad = dlsym(handle, "JNI_OnLoad");
    void* jvmOnLoad = dlsym(handle, "JVM_OnLoad");
    ooLibraryHandle* record = static_cast<ooLibraryHandle*>(std::malloc(sizeof(ooLibraryHandle)));
    if (record == nullptr) {
        pthread_mutex_unlock(&sDllLock);
        dlclose(handle);
        std::free(file);
        return nullptr;
    }
    // From here the record owns file, so the paths below do not free it themselves.
    record->fFile = file;
    record->fHandle = handle;
    record->fCount = 1;
    record->fNext = sLibraries;
    sLibraries = record;
    // The lock must be released before the hooks: one that loads a library, or needs a native
    // method looked up, takes it again on this thread, and a default mutex would block there. As
    // the record is already listed, a nested load of the same file only raises its count.
    pthread_mutex_unlock(&sDllLock);

    // The hooks run native code that may block or call back into Java: without the
    // MustComplete lock, as native methods do.
    ooThread* thread = ooThread_Current();
    bool accepted = true;
    if (onLoad != nullptr) {
        if (Verbose()) std::printf("[Calling %s in DLL : %s]\n", "JNI_OnLoad", file);
        // Each LeaveMC is matched by an EnterMC straight after the hook, whatever it returned. A
        // thread without an ooThread record skips both.
        if (thread != nullptr) ooJThread::LeaveMC(thread);
        accepted = CallJNIOnLoad(onLoad);
        if (thread != nullptr) ooJThread::EnterMC(thread);
        if (Verbose()) std::printf(accepted ? "[Returned from %s in DLL : %s]\n" : "[Error returned from %s in DLL : %s]\n", "JNI_OnLoad", file);
        if (!accepted) SetLastError("%s: JNI_OnLoad refused the library (%s)", file, "no JNI version it supports");
    }
    // Skipped when JNI_OnLoad refused, so the first refusal is the one recorded. Here a result of
    // 0 means success.
    if (accepted && jvmOnLoad != nullptr) {
        if (Verbose()) std::printf("[Calling %s for DLL : %s]\n", "JVM_OnLoad", file);
        if (thread != nullptr) ooJThread::LeaveMC(thread);
        accepted = CallJVMOnLoad(jvmOnLoad) == 0;
        if (thread != nullptr) ooJThread::EnterMC(thread);
        if (Verbose()) std::printf(accepted ? "[Returned from %s in DLL : %s]\n" : "[Error returned from %s in DLL : %s]\n", "JVM_OnLoad", file);
        if (!accepted) SetLastError("%s: JVM_OnLoad reported an error%s", file, "");
    }
    if (!accepted) {
        dlclose(handle);
        if (Verbose()) std::printf("[Failed to resolve DLL %s]\n", file);
        // Must come last, since it frees file, which the message above still prints.
        Unlink(record);
        return nullptr;
    }
    if (Verbose()) std::printf("[%s: Loaded DLL %s]\n", ThreadName(), file);
    return handle;
}

void CopyLastLibraryError(char* out, size_t size) {
    if (size == 0) return;
    pthread_mutex_lock(&sErrorLock);
    std::snprintf(out, size, "%s", sLastError);
    pthread_mutex_unlock(&sErrorLock);
}

void* FindNativeInLibrary(void* handle, ooMethod* method) {
    char* found = nullptr;
    // The short name is tried first and the long one, which carries the argument types, only if
    // that fails; overloaded native methods are told apart by it.
    void* symbol = LookupByName(handle, method, false, &found);
    if (symbol == nullptr) symbol = LookupByName(handle, method, true, &found);
    if (symbol == nullptr) return nullptr;
    if (Verbose()) {
        std::printf("[%s: Dynamic-linking native method %s.%s] -> %s\n", ThreadName(), method->fClass->fName->UTFChars(),
                    method->fName->UTFChars(), found);
    }
    std::free(found);
    return symbol;
}

void* FindNativeInLibraries(ooMethod* method) {
    void* function = nullptr;
    pthread_mutex_lock(&sDllLock);
    // The lock is held for the whole search so that no record is freed under the walk. If several
    // libraries export the name, the one loaded last wins.
    for (ooLibraryHandle* h = sLibraries; h != nullptr && function == nullptr; h = h->fNext)
        if (h->fHandle != nullptr) function = FindNativeInLibrary(h->fHandle, method);
    pthread_mutex_unlock(&sDllLock);
    return function;
}

bool LoadLibraryByName(const char* name, const char* dir, const char*) { return LoadNativeLibrary(name, dir) != nullptr; }

// ---- java.lang.Runtime's natives.

int32_t Runtime_loadSystemLibraryNative(ooString* name, ooString* dir, ooObject*) {
    const char* nameText = name != nullptr ? StringUTF8(name) : nullptr;
    const char* dirText = dir != nullptr ? StringUTF8(dir) : nullptr;
    // The texts live in the strings, which the Java caller keeps; copies survive the
    // hooks, which may collect.
    char* nameCopy = nameText != nullptr ? strdup(nameText) : nullptr;
    char* dirCopy = dirText != nullptr ? strdup(dirText) : nullptr;
    void* handle = LoadNativeLibrary(nameCopy, dirCopy);
    // LoadNativeLibrary builds its own file string, so the copies can go whatever the outcome.
    std::free(nameCopy);
    std::free(dirCopy);
    return handle != nullptr ? 1 : 0;
}

ooString* Runtime_getLastLibraryError(ooObject*) {
    // The text is copied out under the lock, and the Java string is made only after its release.
    // Null tells the caller that no failure was recorded.
    char copy[sizeof sLastError];
    pthread_mutex_lock(&sErrorLock);
    std::memcpy(copy, sLastError, sizeof copy);
    pthread_mutex_unlock(&sErrorLock);
    return copy[0] != 0 ? ooString::NewFromCString(copy, -1) : nullptr;
}

// Effective once: the directory goes in front of the dynamic loader's search path. The
// path never gains the current directory.
void Runtime_setLibraryPath(ooObject*, ooString* path) {
    static bool sDone = false;
    if (path == nullptr || sDone) return;
    // Set before the work, so a later call changes nothing even if this one runs out of memory
    // below.
    sDone = true;
    const char* text = StringUTF8(path);
    const char* previous = std::getenv("LD_LIBRARY_PATH");
    // An unset or empty value is replaced outright: joining would leave a trailing colon, and the
    // loader takes an empty entry for the current directory.
    if (previous == nullptr || previous[0] == 0) {
        setenv("LD_LIBRARY_PATH", text, 1);
        return;
    }
    // The 2 covers the colon and the NUL.
    size_t size = std::strlen(text) + std::strlen(previous) + 2;
    char* joined = static_cast<char*>(std::malloc(size));
    if (joined == nullptr) return;
    std::snprintf(joined, size, "%s:%s", text, previous);
    setenv("LD_LIBRARY_PATH", joined, 1);
    std::free(joined);
}
