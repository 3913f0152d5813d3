#include "Native/Classes/ooClassNativeSupport.h"

#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

namespace ooClassNativeSupport {

namespace {
const uint32_t kReflectionCacheWords = 8;
const uint32_t kNameSlot = 0;
}  // namespace

const char* TextOf(ooString* string) {
    if (string->fUTFText == nullptr) ooString::EnsureUTF8(string);
    return string->UTFChars();
}

ooString* ForJava(ooString* string) {
    if (string != nullptr) ooString::EnsureUnicode(string);
    return string;
}

void ThrowOutOfMemory() { ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError"); }
void ThrowNullPointer() { ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException"); }

ooObject** ReflectionCache(ooClass* cls) {
    if (cls->fReflectionCache == nullptr) {
        ooNameSpace* ns = cls->fNameSpace;
        ns->Lock();
        if (cls->fReflectionCache == nullptr) {
            void* words = NativeAlloc(kReflectionCacheWords * sizeof(ooObject*));
            if (words != nullptr) std::memset(words, 0, kReflectionCacheWords * sizeof(ooObject*));
            cls->fReflectionCache = words;
        }
        ns->Unlock();
        if (cls->fReflectionCache == nullptr) ThrowOutOfMemory();
    }
    return static_cast<ooObject**>(cls->fReflectionCache);
}

ooString* ClassNameString(ooClass* cls) {
    ooObject** cache = ReflectionCache(cls);
    if (cache[kNameSlot] != nullptr) return static_cast<ooString*>(cache[kNameSlot]);
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = reinterpret_cast<ooObject*>(cls);
    ooString* name = ooString::ConvertClassName(cls->fName, true);
    slots[0] = name;
    ForJava(name);
    name = static_cast<ooString*>(slots[0]);
    cls = reinterpret_cast<ooClass*>(slots[1]);
    cache = static_cast<ooObject**>(cls->fReflectionCache);
    ooObject_StoreObject(reinterpret_cast<ooObject*>(cls), &cache[kNameSlot], name);
    return static_cast<ooString*>(ooGCFrame_Pop(&frame, name));
}

}  // namespace ooClassNativeSupport
