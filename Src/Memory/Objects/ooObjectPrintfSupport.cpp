#include "Memory/Objects/ooObjectPrintfSupport.h"

#include "Memory/Objects/ooJString.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooUTF8.h"
#include "Numeric/Printf/ooPrintfVMSupport.h"
#include "Runtime/Threads/ooJThread.h"

namespace {

// Only a live block of the object heap counts: the test reads the heap's own maps, never
// the memory the reference points at.
bool IsLiveObject(const void* reference) {
    return gObjectHeap != nullptr && gObjectHeap->fReady && gObjectHeap->IsObjectLocked(reference);
}

// A live object of java/lang/String; any object passes while that class is not loaded.
bool IsString(const void* reference) {
    ooClass* stringClass = ooObjectModel_Services().fStringClass;
    if (stringClass == nullptr) return true;
    return static_cast<const ooObject*>(reference)->Class() == stringClass;
}

ooString* AsString(const void* string) {
    return static_cast<ooString*>(const_cast<void*>(string));
}

// The UTF-8 form when it exists already (or there is no char[] form to make it from):
// formatting never allocates in the heap.
const char* HeldUTFText(const void* string) {
    ooString* s = AsString(string);
    if (s->fUTFText != nullptr) return reinterpret_cast<const char*>(s->fUTFText);
    if (!s->IsUnicodeString()) return "";
    return nullptr;
}

uint32_t UTFSize(const void* string) {
    ooString* s = AsString(string);
    return UTF8LengthOfChars(s->Chars(), static_cast<uint32_t>(s->fCharLength));
}

void CopyUTF(const void* string, char* buffer, uint32_t size) {
    ooJString_getUTFChars(AsString(string), buffer, static_cast<int32_t>(size));
}

const char* ClassName(const void* object) {
    return ooObject_ClassName(static_cast<ooObject*>(const_cast<void*>(object)));
}

// The calling thread's own record, or an allocated block of the native heap (where
// records live) large enough for one. The test reads the heap's regions and the block's
// header, never the record; a freed record no longer passes.
bool IsThreadRecord(const void* thread) {
    if (thread == ooThread_Current()) return true;
    return IsNativeHeapBlock(thread) && NativeBlockSize(thread) >= sizeof(ooThread) + 4;
}

const void* ThreadName(const void* thread) {
    return ooJThread::GetName(static_cast<ooThread*>(const_cast<void*>(thread)));
}

const ooPrintfVMSupport kObjectPrintfSupport = {IsLiveObject, HeldUTFText, UTFSize,       CopyUTF,
                                                ClassName,    ThreadName,  IsString,      IsThreadRecord};

}  // namespace

void InstallObjectPrintfSupport() { ooPrintf_SetVMSupport(&kObjectPrintfSupport); }
