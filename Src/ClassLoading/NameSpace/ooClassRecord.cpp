/*
 * Allocates, grows and releases the blocks that hang off a class record. Blocks from CountedAlloc
 * must go back through CountedFree with the same category, while inner-class rows and annotation
 * nodes come uncounted from ClearedAlloc and go back through NativeFree. The functions that fill a
 * slot with a new array overwrite the old pointer without releasing it, so a filled slot has to be
 * freed first. Exception lists and method annotation nodes point into the method array, which ties
 * them to any move of that array. FreeClassBlocks is the common teardown.
 */
#include "ClassLoading/NameSpace/ooClassRecord.h"

#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"

namespace {
// A cleared native-heap buffer counted in the category; its block size is what the
// counter gets, so the release subtracts exactly what the allocation added.
void* CountedAlloc(ooMemoryCategory category, uint32_t size) {
    void* block = NativeAllocBuffer(size);
    std::memset(block, 0, size);
    MemoryUsageAdd(category, NativeBlockSize(block));
    return block;
}

void CountedFree(ooMemoryCategory category, void* block) {
    // Arrays of count 0 are stored as null, so the free functions can pass their pointer on
    // unchecked.
    if (block == nullptr) return;
    MemoryUsageSubtract(category, NativeBlockSize(block));
    NativeFreeBuffer(block);
}

void* ClearedAlloc(uint32_t size) {
    void* block = NativeAlloc(size);
    std::memset(block, 0, size);
    return block;
}

// Adds 3 and clears the two low bits: 5 becomes 8, and 8 stays 8.
uint32_t RoundUp4(uint32_t n) { return (n + 3) & ~3u; }

// Only records made by NewClassRecord have the class-file tail.
bool HasClassFileTail(ooClass* cls) { return !cls->IsArrayClass() && !cls->IsPrimitive(); }
}  // namespace

void InstallClassWord(ooClass* cls, ooNameSpace* nameSpace) {
    ooClass* classClass = nameSpace ? nameSpace->fClass_Class : nullptr;
    // Returning here leaves the monitor word as it was, too.
    if (classClass == nullptr) return;
    // The flag bits share a word with the address, so they are saved first and merged back; the OR
    // is right only while fCVTable has those bits clear.
    uintptr_t flags = reinterpret_cast<uintptr_t>(cls->fVTable) & ooObject::kClassWordFlags;
    cls->fVTable = reinterpret_cast<ooVTable*>(reinterpret_cast<uintptr_t>(classClass->fCVTable) | flags);
    cls->fMonitor = nullptr;
}

ooJClass* NewClassRecord(ooNameSpace* nameSpace, ooObject* classLoader, ooObject* protectionDomain) {
    ooJClass* cls = static_cast<ooJClass*>(gObjectHeap->AllocClass(sizeof(ooJClass), 0));
    cls->fNameSpace = nameSpace;
    cls->fClassLoader = classLoader;
    cls->fProtectionDomain = protectionDomain;
    cls->fRecordSize = sizeof(ooJClass);
    InstallClassWord(cls, nameSpace);
    ooCriticalSection_Init(&cls->fClassLock, "Class::Lock");
    return cls;
}

void NewConstantPool(ooJClass* cls, uint16_t count) {
    uint32_t tagBytes = RoundUp4(count);
    // For a count of 5 the tags take 8 bytes and the values 20, so the block is 28 bytes and
    // fConstants starts at offset 8. The rounding keeps the value words on a multiple of 4 from
    // the block's start.
    uint8_t* block = static_cast<uint8_t*>(CountedAlloc(kMemConstPool, tagBytes + 4u * count));
    cls->fTags = block;
    cls->fConstants = reinterpret_cast<uint32_t*>(block + tagBytes);
    // A pool of count 0 has no value words, so entry 0 must not be written.
    if (count > 0) cls->fConstants[0] = count;
}

void FreeConstantPool(ooJClass* cls) {
    // fTags is the start of the one block and fConstants points inside it, so a single release
    // covers both.
    CountedFree(kMemConstPool, cls->fTags);
    cls->fTags = nullptr;
    cls->fConstants = nullptr;
}

ooMethod* NewMethodArray(ooClass* cls, uint16_t count) {
    cls->fMethodCount = count;
    cls->fMethods = count ? static_cast<ooMethod*>(CountedAlloc(kMemMethodBlocks, count * sizeof(ooMethod)))
                          : nullptr;
    return cls->fMethods;
}

ooField* NewFieldArray(ooClass* cls, uint16_t count) {
    cls->fFieldCount = count;
    cls->fFields = count ? static_cast<ooField*>(CountedAlloc(kMemFieldBlocks, count * sizeof(ooField)))
                         : nullptr;
    return cls->fFields;
}

// Pointers into the old array that a caller still holds are stale afterwards, because only the
// class's own lists are corrected.
ooMethod* AppendMethodRecords(ooClass* cls, uint16_t count) {
    ooMethod* old = cls->fMethods;
    uint16_t oldCount = cls->fMethodCount;
    // Added in 32 bits for the allocation, but stored in the 16-bit fMethodCount below, so the
    // total must not exceed 65535.
    uint32_t total = static_cast<uint32_t>(oldCount) + count;
    ooMethod* moved = static_cast<ooMethod*>(CountedAlloc(kMemMethodBlocks, total * sizeof(ooMethod)));
    if (oldCount > 0) std::memcpy(static_cast<void*>(moved), old, oldCount * sizeof(ooMethod));
    // Keeps the index and changes the base: a pointer to old + 2 becomes moved + 2. A pointer
    // outside the old array is left alone.
    auto rebase = [&](ooMethod*& method) {
        if (method >= old && method < old + oldCount) method = moved + (method - old);
    };
    for (ThrowsList* node = cls->fThrows; node != nullptr; node = node->fNext) rebase(node->fMethod);
    // The tail test comes before the cast because array and primitive class records have no
    // fExtraAttributes to read.
    if (HasClassFileTail(cls) && static_cast<ooJClass*>(cls)->fExtraAttributes != nullptr)
        for (MethodAnnotationInfo* node = static_cast<ooJClass*>(cls)->fExtraAttributes->fMethods; node != nullptr;
             node = node->fNext)
            rebase(node->fMethod);
    // Frees only the array. FreeMethodArray would also delete the code records, which the copied
    // fByteCode pointers now refer to.
    CountedFree(kMemMethodBlocks, old);
    cls->fMethods = moved;
    cls->fMethodCount = static_cast<uint16_t>(total);
    // With a count of 0 this is one past the last record and must not be dereferenced.
    return moved + oldCount;
}

void FreeMethodArray(ooClass* cls) {
    for (uint16_t i = 0; cls->fMethods != nullptr && i < cls->fMethodCount; ++i) {
        // Code records go before the array, since they are reached through its entries.
        ooByteCode::Delete(cls->fMethods[i].fByteCode);
        cls->fMethods[i].fByteCode = nullptr;
    }
    CountedFree(kMemMethodBlocks, cls->fMethods);
    cls->fMethods = nullptr;
    cls->fMethodCount = 0;
}

void FreeFieldArray(ooClass* cls) {
    CountedFree(kMemFieldBlocks, cls->fFields);
    cls->fFields = nullptr;
    cls->fFieldCount = 0;
}

ooString** NewInterfaceNames(ooClass* cls, uint16_t count) {
    cls->fInterfaceCount = count;
    cls->fInterfaceNames =
        count ? static_cast<ooString**>(CountedAlloc(kMemClassMeta, count * sizeof(ooString*))) : nullptr;
    return cls->fInterfaceNames;
}

void FreeInterfaceNames(ooClass* cls) {
    CountedFree(kMemClassMeta, cls->fInterfaceNames);
    cls->fInterfaceNames = nullptr;
    cls->fInterfaceCount = 0;
}

// The node's size depends on count, so the list cannot grow later. Pushing at the head leaves the
// lists in reverse order of adding.
ThrowsList* AddThrowsList(ooClass* cls, ooMethod* method, uint16_t count) {
    ThrowsList* node = static_cast<ThrowsList*>(CountedAlloc(kMemClassMeta, ThrowsList::SizeFor(count)));
    node->fMethod = method;
    node->fCount = count;
    node->fNext = cls->fThrows;
    cls->fThrows = node;
    return node;
}

void FreeThrowsLists(ooClass* cls) {
    while (cls->fThrows != nullptr) {
        // The link is read before the node that holds it is released.
        ThrowsList* next = cls->fThrows->fNext;
        CountedFree(kMemClassMeta, cls->fThrows);
        cls->fThrows = next;
    }
}

void* NewStaticData(ooClass* cls) {
    // fStaticSize must be final before this call, as it alone fixes the size of the area.
    cls->fStaticData = cls->fStaticSize ? CountedAlloc(kMemStaticData, cls->fStaticSize) : nullptr;
    return cls->fStaticData;
}

void FreeStaticData(ooClass* cls) {
    CountedFree(kMemStaticData, cls->fStaticData);
    cls->fStaticData = nullptr;
}

ooInnerClass* NewInnerClasses(ooClass* cls, uint16_t count) {
    cls->fInnerClassCount = count;
    cls->fInnerClasses = count ? static_cast<ooInnerClass*>(ClearedAlloc(count * sizeof(ooInnerClass))) : nullptr;
    return cls->fInnerClasses;
}

// Creates the record when there is none, so code that only wants to look should test
// fExtraAttributes itself, as AppendMethodRecords does.
ClassAnnotationInfo* ClassAnnotationInfoOf(ooJClass* cls) {
    if (cls->fExtraAttributes == nullptr)
        cls->fExtraAttributes = static_cast<ClassAnnotationInfo*>(ClearedAlloc(sizeof(ClassAnnotationInfo)));
    return cls->fExtraAttributes;
}

FieldAnnotationInfo* AddFieldAnnotationInfo(ooJClass* cls, ooField* field) {
    ClassAnnotationInfo* info = ClassAnnotationInfoOf(cls);
    FieldAnnotationInfo* node = static_cast<FieldAnnotationInfo*>(ClearedAlloc(sizeof(FieldAnnotationInfo)));
    // Stored as a plain pointer that nothing here corrects, so the field array must stay in place
    // once a node refers to it.
    node->fField = field;
    node->fNext = info->fFields;
    info->fFields = node;
    return node;
}

MethodAnnotationInfo* AddMethodAnnotationInfo(ooJClass* cls, ooMethod* method) {
    ClassAnnotationInfo* info = ClassAnnotationInfoOf(cls);
    MethodAnnotationInfo* node = static_cast<MethodAnnotationInfo*>(ClearedAlloc(sizeof(MethodAnnotationInfo)));
    node->fMethod = method;
    node->fNext = info->fMethods;
    info->fMethods = node;
    return node;
}

// The method and field arrays go first, leaving the list nodes with dangling record pointers; this
// works because the later steps follow only the fNext links.
void FreeClassBlocks(ooClass* cls) {
    FreeMethodArray(cls);
    FreeFieldArray(cls);
    FreeInterfaceNames(cls);
    FreeThrowsLists(cls);
    FreeStaticData(cls);
    NativeFree(cls->fInnerClasses);
    cls->fInnerClasses = nullptr;
    cls->fInnerClassCount = 0;
    NativeFree(cls->fDebugInfo);
    cls->fDebugInfo = nullptr;
    // Array and primitive class records end before the constant pool and annotation pointers, so
    // the rest applies to class-file records only.
    if (!HasClassFileTail(cls)) return;
    ooJClass* fileClass = static_cast<ooJClass*>(cls);
    FreeConstantPool(fileClass);
    if (ClassAnnotationInfo* info = fileClass->fExtraAttributes) {
        while (FieldAnnotationInfo* node = info->fFields) {
            info->fFields = node->fNext;
            NativeFree(node);
        }
        while (MethodAnnotationInfo* node = info->fMethods) {
            info->fMethods = node->fNext;
            NativeFree(node);
        }
        // Released last because it holds the heads of both lists.
        NativeFree(info);
        fileClass->fExtraAttributes = nullptr;
    }
}
