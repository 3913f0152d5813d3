#include "Debugger/ooRemoterArchive.h"

#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "varne.h"

namespace {

// A member is inflated whole into the VM's native heap for one reply; a bound keeps a
// large one from taking the memory the program runs in.
const uint32_t kMaxMemberBytes = 16 * 1024 * 1024;

void* sImage;
ooJAR* sArchive;

}  // namespace

namespace ooRemoterArchive {

const char kName[] = "remoter.zip";

bool Load(ooNameSpace* nameSpace) {
    uint32_t length = 0;
    sImage = nameSpace->GetSystemResource(kName, &length);
    if (sImage == nullptr || length == 0) {
        Unload();
        return false;
    }
    sArchive = new ooJAR(static_cast<const uint8_t*>(sImage), length, nameSpace, kName);
    if (sArchive == nullptr || !sArchive->Open()) {
        Unload();
        return false;
    }
    return true;
}

void Unload() {
    delete sArchive;
    sArchive = nullptr;
    if (sImage != nullptr) VarneFree(sImage);
    sImage = nullptr;
}

Status Read(const char* name, uint8_t** bytes, uint32_t* length) {
    *bytes = nullptr;
    *length = 0;
    if (sArchive == nullptr || name[0] == '\0') return Status::kNotFound;
    int status = sArchive->FindResource(name, length, bytes, false, kMaxMemberBytes);
    if (status == kJARFound) return Status::kFound;
    *bytes = nullptr;
    *length = 0;
    return status == kJARNotFound ? Status::kNotFound : Status::kUnavailable;
}

void Free(uint8_t* bytes) {
    if (bytes != nullptr) NativeFreeBuffer(bytes);
}

}  // namespace ooRemoterArchive
