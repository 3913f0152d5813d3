// The global option record, its text fields and the readers other subsystems use.
#include "Runtime/Options/ooCmdLineArgs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooOptionStorage.h"

// Holds the one global option record and manages the text fields that it owns as heap copies. The
// store and prepend functions build the new text first, then free the old one and swap the
// pointer, so a failed allocation leaves the record as it was. Fields may also point at the
// literal defaults, so a field's text must be released through FreeText, not directly.
ooCmdLineArgs gCmdLineArgs;

const char kDefaultMemoryProfileFile[] = "varnemem.prof";
const char kDefaultFinalizerName[] = "Finalizer";
const char kDefaultXrunOptions[] = "";

namespace {

// Compares addresses, not contents: a heap copy that happens to read "Finalizer" is still freed.
bool IsLiteralDefault(const char* text) {
    return text == kDefaultMemoryProfileFile || text == kDefaultFinalizerName ||
           text == kDefaultXrunOptions;
}

void FreeText(char* text) {
    if (!IsLiteralDefault(text)) ooCmdLineArgs_Free(ooOptionHeap::kNative, text);
}

}  // namespace

bool ooCmdLineArgs_StoreTextN(char** field, const char* text, size_t length) {
    // Copying before FreeText also lets text point into the field's present value.
    char* copy = ooCmdLineArgs_CopyTextN(ooOptionHeap::kNative, text, length);
    if (copy == nullptr) return false;
    FreeText(*field);
    *field = copy;
    return true;
}

bool ooCmdLineArgs_StoreText(char** field, const char* text) {
    return ooCmdLineArgs_StoreTextN(field, text, text ? std::strlen(text) : 0);
}

void ooCmdLineArgs_ClearText(char** field) {
    FreeText(*field);
    *field = nullptr;
}

bool ooCmdLineArgs_PrependPath(char** field, const char* path) {
    const char* old = *field;
    // With path "/a" and old value "/b:/c" this is 2 + (5 + 1) + 1 = 9 bytes: the eight characters
    // of "/a:/b:/c" and the terminator.
    size_t size = std::strlen(path) + (old ? std::strlen(old) + 1 : 0) + 1;
    char* joined = static_cast<char*>(ooCmdLineArgs_Alloc(ooOptionHeap::kNative, size));
    if (joined == nullptr) return false;
    std::snprintf(joined, size, "%s%s%s", path, old ? ":" : "", old ? old : "");
    FreeText(*field);
    *field = joined;
    return true;
}

bool ooCmdLineArgs_PrependSecureClassPath(ooCmdLineArgs* options, const char* path) {
    return ooCmdLineArgs_PrependPath(&options->fSecureClassPath, path);
}

bool ooCmdLineArgs::getVerboseInlineFlag() { return gCmdLineArgs.fVerboseInline; }
bool ooCmdLineArgs::getInterpreterInline() { return !gCmdLineArgs.fNoInterpreterInline; }
bool ooCmdLineArgs::getDecimalFlag() { return gCmdLineArgs.fDecimalOffsets; }
bool ooCmdLineArgs::getFullPathFlag() { return gCmdLineArgs.fFullPath; }
bool ooCmdLineArgs::getTraceCatchFlag() { return gCmdLineArgs.fTraceCatch; }

bool getDebugVerboseFlag(ooCmdLineArgs* options) { return options->fDebugVerbose; }

const char* getJavaHome(ooCmdLineArgs* options) {
    // The result belongs to the record or to the environment, so the caller must not free it.
    return options->fJavaHome ? options->fJavaHome : std::getenv("VARNEHOME");
}

const char* getMainClass(ooCmdLineArgs* options) {
    // An explicit main class wins over the archive. While fMainClass stays null, each call tries
    // the archive again.
    if (options->fMainClass == nullptr && options->fJarFile != nullptr) {
        ResolveJarMainClass(options);
    }
    return options->fMainClass;
}

// The array grows by one entry per call; the old array is freed.
bool ooCmdLineArgs::AddProgramArgument(ooCmdLineArgs* options, const char* text) {
    size_t count = options->fProgramArgCount > 0 ? options->fProgramArgCount : 0;
    char* copy = ooCmdLineArgs_CopyText(ooOptionHeap::kNative, text);
    char** grown = static_cast<char**>(
        ooCmdLineArgs_Alloc(ooOptionHeap::kNative, (count + 1) * sizeof(char*)));
    // Either allocation can fail alone, so both results are released; the record has not been
    // touched yet.
    if (copy == nullptr || grown == nullptr) {
        ooCmdLineArgs_Free(ooOptionHeap::kNative, copy);
        ooCmdLineArgs_Free(ooOptionHeap::kNative, grown);
        return false;
    }
    // Only the pointers move, so the texts keep their addresses. An empty list skips the copy
    // because fProgramArgs may be null.
    if (count != 0) std::memcpy(grown, options->fProgramArgs, count * sizeof(char*));
    grown[count] = copy;
    ooCmdLineArgs_Free(ooOptionHeap::kNative, options->fProgramArgs);
    options->fProgramArgs = grown;
    options->fProgramArgCount = static_cast<int32_t>(count + 1);
    return true;
}
