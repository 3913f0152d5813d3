// The per-class cache of reflection results: the dotted name string and the arrays the
// class library's reflection natives build once per class.
//
// The words sit in the native heap, outside the object heap, so no card is marked for a
// store into them: the name space's root scan visits every word of every class's cache at
// each collection. Slots are stored without a lock; the last store wins.
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"

namespace {

void StoreSlot(ooClass* cls, ooReflectionCacheSlot slot, ooObject* value) {
    ooClass::AllocReflectionCache(cls)[slot] = value;
}

}  // namespace

// The block is made before the name-space lock is taken, so that an exhausted native heap
// throws with no lock held; a block that lost the race is freed.
void** ooClass::AllocReflectionCache(ooClass* cls) {
    if (cls->fReflectionCache == nullptr) {
        void** words = static_cast<void**>(NativeAlloc(kReflectCacheWords * sizeof(void*)));
        for (uint32_t i = 0; i < kReflectCacheWords; ++i) words[i] = nullptr;
        ooNameSpace* nameSpace = cls->fNameSpace;
        nameSpace->Lock();
        if (cls->fReflectionCache == nullptr) {
            cls->fReflectionCache = words;
            words = nullptr;
        }
        nameSpace->Unlock();
        if (words != nullptr) NativeFree(words);
    }
    return static_cast<void**>(cls->fReflectionCache);
}

ooString* ooClass::GetNameString(ooClass* cls) {
    void** cache = AllocReflectionCache(cls);
    if (cache[kReflectNameString] == nullptr) {
        ooString* name = ooString::ConvertClassName(cls->fName, true);
        cache[kReflectNameString] = name;
    }
    return static_cast<ooString*>(cache[kReflectNameString]);
}

void ooClass::SetConstructorsCache(ooClass* cls, ooObject* array) { StoreSlot(cls, kReflectConstructors, array); }
void ooClass::SetMethodsCache(ooClass* cls, ooObject* array) { StoreSlot(cls, kReflectMethods, array); }
void ooClass::SetFieldsCache(ooClass* cls, ooObject* array) { StoreSlot(cls, kReflectFields, array); }
void ooClass::SetDeclaredConstructorsCache(ooClass* cls, ooObject* array) {
    StoreSlot(cls, kReflectDeclaredConstructors, array);
}
void ooClass::SetDeclaredMethodsCache(ooClass* cls, ooObject* array) { StoreSlot(cls, kReflectDeclaredMethods, array); }
void ooClass::SetDeclaredFieldsCache(ooClass* cls, ooObject* array) { StoreSlot(cls, kReflectDeclaredFields, array); }
