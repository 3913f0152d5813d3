// System resources: the bytes, the location or a stream of a resource of the class search
// stack, for the class library and the Remoter server.
//
// A search runs under the name-space lock with the shared scratch buffer, which a long
// resource replaces with a block of its own; the buffer is flushed back to its static block
// before the lock is left. Every call runs inside a VM try frame and drops what is thrown
// there (OutOfMemoryError for the copy, for instance): the answer is then null.
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "ClassLoading/SearchPath/ooStaticTempDataBuffer.h"
#include "ClassLoading/Services/ooNameSpaceServices.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "varne.h"

namespace {
// Runs the body inside a VM try frame; false when something was thrown (and dropped).
template <typename Body>
bool DroppingExceptions(Body body) {
    ooCatchHandler record;
    volatile bool completed = false;
    if (OO_TRY(record)) {
        body();
        completed = true;
    }
    PopInterpreterTryFrame(&record);
    return completed;
}

// Searches every entry for the resource under the lock and hands its bytes to use, still
// under the lock; the scratch buffer is flushed before the lock is left. use may throw:
// the lock is then left by its link frame, and the caller's flush returns the buffer.
template <typename Use>
void WithResource(ooNameSpace* nameSpace, const char* name, ooStaticTempDataBufferUnguarded* scratch,
                  Use use) {
    ooNameSpaceLock hold(nameSpace);
    if (ooClassSearchStack::FindResource(nameSpace, name, &scratch->fBuffer, &scratch->fLength, false))
        use(scratch->fBuffer, scratch->fLength);
    scratch->Flush();
}

ooClass* ByteArrayClass(ooNameSpace* nameSpace) {
    ooClass* cls = nameSpace->fArray_byte;
    if (cls == nullptr) ThrowVMException(NewNoClassDefFoundError("[B"), "java/lang/NoClassDefFoundError");
    return cls;
}
}  // namespace

ooArray* ooNameSpace::GetSystemResourceAsArray(const char* name) {
    ooStaticTempDataBufferUnguarded scratch;
    ooArray* volatile result = nullptr;
    DroppingExceptions([&] {
        WithResource(this, name, &scratch, [&](const uint8_t* bytes, uint32_t length) {
            ooArray* array = ooArray_New(ByteArrayClass(this), static_cast<int32_t>(length));
            std::memcpy(array->fByte, bytes, length);
            result = array;
        });
    });
    scratch.Flush();
    return result;
}

void* ooNameSpace::GetSystemResource(const char* name, uint32_t* length) {
    ooStaticTempDataBufferUnguarded scratch;
    void* volatile result = nullptr;
    volatile uint32_t resultLength = 0;
    DroppingExceptions([&] {
        WithResource(this, name, &scratch, [&](const uint8_t* bytes, uint32_t size) {
            void* block = VarneAlloc(size);
            std::memcpy(block, bytes, size);
            result = block;
            resultLength = size;
        });
    });
    scratch.Flush();
    *length = resultLength;
    return result;
}

ooString* ooNameSpace::GetSystemResourceLocation(const char* name) {
    ooStaticTempDataBufferUnguarded scratch;
    ooString* volatile result = nullptr;
    DroppingExceptions([&] {
        ooNameSpaceLock hold(this);
        char* path = reinterpret_cast<char*>(scratch.fBuffer);
        if (ooClassSearchStack::FindResourceLocation(this, name, path, scratch.fLength))
            result = ooString::NewFromUTF8(scratch.fBuffer, -1, false);
        scratch.Flush();
    });
    scratch.Flush();
    return result;
}

ooObject* ooNameSpace::GetSystemResourceAsStream(const char* name) {
    ooGCFrame frame;
    ooObject* slots[3];  // the bytes, the name as a String, the answer
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooObject** volatile held = slots;
    const ooNameSpaceServices& services = ooNameSpace_Services();

    // The name-space lock is not held here: the stream's constructor and the loaders run
    // Java code.
    ooArray* bytes = GetSystemResourceAsArray(name);
    if (bytes != nullptr) {
        held[0] = bytes;
        DroppingExceptions([&] { held[2] = services.fNewByteArrayInputStream(static_cast<ooArray*>(held[0])); });
        return ooGCFrame_Pop(&frame, held[2]);
    }
    for (SecureClassLoaderEntry* entry = fSecureClassLoaders; entry != nullptr; entry = entry->fNext) {
        DroppingExceptions([&] {
            if (held[1] == nullptr)
                held[1] = ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(name), -1, false);
            held[2] = services.fLoaderResourceAsStream(entry->fLoader, static_cast<ooString*>(held[1]));
        });
        if (held[2] != nullptr) break;
    }
    return ooGCFrame_Pop(&frame, held[2]);
}
