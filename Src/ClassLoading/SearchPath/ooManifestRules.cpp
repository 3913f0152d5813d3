#include "ClassLoading/SearchPath/ooManifestRules.h"

#include <cstdio>
#include <cstring>

#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/Archives/ooKEP.h"
#include "ClassLoading/Archives/ooManifest.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/LifeCycle/ooVarne.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"

namespace {

void FreeBlock(void* p) {
    if (p != nullptr) NativeFreeBuffer(p);
}

void AddArguments(const char* text) {
    char* value = ManifestAttribute(text, "Main-Class-Args");
    if (value == nullptr) return;
    char* arguments[kMaxManifestArguments];
    int count = SplitManifestArguments(value, arguments, kMaxManifestArguments);
    int taken = count < kMaxManifestArguments ? count : kMaxManifestArguments;
    for (int i = 0; i < taken; ++i) ooCmdLineArgs::AddProgramArgument(&gCmdLineArgs, arguments[i]);
    if (count > taken) {
        std::fprintf(stderr, "Main-Class-Args: %d arguments beyond the first %d are ignored\n",
                     count - taken, kMaxManifestArguments);
        std::fflush(stderr);
    }
    FreeBlock(value);
}

// The space-separated elements of a Class-Path value as a ':'-separated path, each
// relative element put after the archive's folder (the archive's path up to its last '/').
char* ResolveClassPath(const char* value, const char* archive) {
    const char* slash = archive != nullptr ? std::strrchr(archive, '/') : nullptr;
    size_t folder = slash != nullptr ? static_cast<size_t>(slash - archive) + 1 : 0;
    size_t elements = 1;
    for (const char* p = value; *p != '\0'; ++p) elements += *p == ' ';
    size_t size = std::strlen(value) + elements * (folder + 1) + 1;
    char* path = static_cast<char*>(NativeAllocBuffer(static_cast<uint32_t>(size)));
    char* out = path;
    for (const char* p = value; *p != '\0';) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char* end = std::strchr(p, ' ');
        if (end == nullptr) end = p + std::strlen(p);
        if (out != path) *out++ = ':';
        if (*p != '/') {
            std::memcpy(out, archive, folder);
            out += folder;
        }
        std::memcpy(out, p, static_cast<size_t>(end - p));
        out += end - p;
        p = end;
    }
    *out = '\0';
    return path;
}

void PushManifestClassPath(const char* text, ooNameSpace* nameSpace, const char* archive) {
    char* value = ManifestAttribute(text, "Class-Path");
    if (value == nullptr) return;
    char* path = ResolveClassPath(value, archive);
    FreeBlock(value);
    if (nameSpace != nullptr && *path != '\0') ooCmdLineArgs::PushClassPath(&gCmdLineArgs, path, nameSpace, false);
    FreeBlock(path);
}

// Before the VM is up the property list is the store, and java.lang.System takes it over
// at start-up. Once the VM is up the Properties object is the only store; the life cycle
// does not hand that object out yet, so a manifest read after start-up (by the class
// library's archive class) sets no properties until it does.
void SetManifestProperty(const char* key, const char* value, void*) {
    if (!IsVMRunning()) SetProperty(key, value);
}

void SetProperties(const char* text) {
    char* value = ManifestAttribute(text, "System-Properties");
    if (value == nullptr) return;
    ForEachManifestProperty(value, SetManifestProperty, nullptr);
    FreeBlock(value);
}

}  // namespace

char* ApplyManifest(const char* text, ooNameSpace* nameSpace, const char* archive) {
    if (text == nullptr) return nullptr;
    char* mainClass = ManifestAttribute(text, "Main-Class");
    if (mainClass == nullptr) return nullptr;
    AddArguments(text);
    PushManifestClassPath(text, nameSpace, archive);
    SetProperties(text);
    return mainClass;
}

char* ooJAR::ReadManifest() {
    char* text = ReadManifestText();
    if (text == nullptr) return nullptr;
    char* mainClass = ApplyManifest(text, fNameSpace != nullptr ? fNameSpace : SystemNameSpace(), fNameText);
    FreeBlock(text);
    return mainClass;
}

char* ooKEP::ReadManifest() {
    char* text = ReadManifestText();
    if (text == nullptr) return nullptr;
    char* mainClass = ApplyManifest(text, NameSpace() != nullptr ? NameSpace() : SystemNameSpace(), NameText());
    FreeBlock(text);
    return mainClass;
}

// -jar: the archive's manifest names the main class, and its other attributes apply.
bool ReadArchiveMainClass(ooCmdLineArgs* options, const char* path, bool kep) {
    ooNameSpace* nameSpace = SystemNameSpace();
    char* mainClass = nullptr;
    if (kep) {
        ooKEP* archive = new ooKEP(path, nameSpace);
        if (archive == nullptr) return false;
        bool valid = archive->Reader() != nullptr;
        if (valid) mainClass = archive->ReadManifest();
        delete archive;
        if (!valid) return false;
    } else {
        ooJAR* archive = new ooJAR(path, nameSpace, false);
        if (archive == nullptr) return false;
        bool valid = archive->Open();
        if (valid) mainClass = archive->ReadManifest();
        delete archive;
        if (!valid) return false;
    }
    if (mainClass != nullptr) {
        SetMainClass(options, mainClass);
        FreeBlock(mainClass);
    }
    return true;
}
