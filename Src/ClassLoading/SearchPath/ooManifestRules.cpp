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

void PushManifestClassPath(const char* text, ooNameSpace* nameSpace) {
    char* value = ManifestAttribute(text, "Class-Path");
    if (value == nullptr) return;
    for (char* p = value; *p != '\0'; ++p) {
        if (*p == ' ') *p = ':';
    }
    if (nameSpace != nullptr) ooCmdLineArgs::PushClassPath(&gCmdLineArgs, value, nameSpace, false);
    FreeBlock(value);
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

char* ApplyManifest(const char* text, ooNameSpace* nameSpace) {
    if (text == nullptr) return nullptr;
    char* mainClass = ManifestAttribute(text, "Main-Class");
    if (mainClass == nullptr) return nullptr;
    AddArguments(text);
    PushManifestClassPath(text, nameSpace);
    SetProperties(text);
    return mainClass;
}

char* ooJAR::ReadManifest() {
    char* text = ReadManifestText();
    if (text == nullptr) return nullptr;
    char* mainClass = ApplyManifest(text, fNameSpace != nullptr ? fNameSpace : SystemNameSpace());
    FreeBlock(text);
    return mainClass;
}

char* ooKEP::ReadManifest() {
    char* text = ReadManifestText();
    if (text == nullptr) return nullptr;
    char* mainClass = ApplyManifest(text, NameSpace() != nullptr ? NameSpace() : SystemNameSpace());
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
