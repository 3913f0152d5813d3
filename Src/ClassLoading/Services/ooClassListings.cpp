// Listing and counting the classes of the name space and of its registered class loaders,
// and finding a class by the name a person typed.
//
// A listing holds the name-space lock from counting to filling, so no class enters the
// table in between; the registered loaders are read under the object heap's allocation
// lock, which is left while the array is allocated (a collection takes that lock).
// Loaders record their classes on the Java side without either lock, so their counts may
// still change between counting and filling: the fill stops at the array's length, and a
// listing that came out shorter than counted is copied into an array of its own length.
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "Memory/Heap/ooHeapAllocLock.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

namespace {
using Entry = ooNameSpace::ClassLoaderEntry;

ooClass* ClassArrayClass(ooNameSpace* nameSpace) {
    ooClass* cls = nameSpace->fArray_Class;
    if (cls == nullptr)
        ThrowVMException(NewNoClassDefFoundError("[Ljava/lang/Class;"), "java/lang/NoClassDefFoundError");
    return cls;
}

// The classes a loader's entry lists: its classesCount, but never more than its
// classesData holds.
int32_t ListedCount(Entry* entry, ooArray* data) {
    if (data == nullptr) return 0;
    int32_t count = entry->ClassesCount();
    return count < data->Length() ? count : data->Length();
}

int32_t LoaderClassTotal(ooNameSpace* nameSpace) {
    ooHeapAllocLock hold;
    nameSpace->PruneClassLoaders();
    int32_t total = 0;
    for (Entry* entry = nameSpace->fClassLoaderHead; entry != nullptr; entry = entry->fNext)
        total += entry->ClassesCount();
    return total;
}

// Appends to the array from index at, never past its end; the next free index.
class ClassArrayFiller {
public:
    explicit ClassArrayFiller(ooArray* array) : fArray(array) {}
    bool Full() const { return fAt >= fArray->Length(); }
    void Add(ooClass* cls) {
        if (Full()) return;
        ooObject_StoreObject(fArray, &fArray->fObject[fAt], reinterpret_cast<ooObject*>(cls));
        ++fAt;
    }
    void AddLoaderClasses(Entry* entry) {
        ooArray* data = entry->ClassesData();
        int32_t count = ListedCount(entry, data);
        for (int32_t i = 0; i < count && !Full(); ++i) Add(data->fClass[i]);
    }
    int32_t Filled() const { return fAt; }

private:
    ooArray* fArray;
    int32_t fAt = 0;
};

// The first count elements of the array in a new array of that length.
ooArray* Truncated(ooNameSpace* nameSpace, ooArray* array, int32_t count) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = array;
    ooArray* copy = ooArray_New(ClassArrayClass(nameSpace), count);
    ooArray* source = static_cast<ooArray*>(slots[0]);
    for (int32_t i = 0; i < count; ++i) ooObject_StoreObject(copy, &copy->fObject[i], source->fObject[i]);
    return static_cast<ooArray*>(ooGCFrame_Pop(&frame, copy));
}

// The part of an internal name after its last '/'.
const char* SimpleNameOf(const char* name) {
    const char* slash = std::strrchr(name, '/');
    return slash != nullptr ? slash + 1 : name;
}
}  // namespace

ooArray* ooNameSpace::GetAllClasses(bool systemOnly) {
    ooNameSpaceLock hold(this);
    int32_t length = static_cast<int32_t>(fClassCount);
    if (!systemOnly) length += LoaderClassTotal(this);

    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooArray* array = ooArray_New(ClassArrayClass(this), length);
    slots[0] = array;

    ClassArrayFiller filler(array);
    for (uint32_t bucket = 0; bucket < fClassTableSize; ++bucket)
        for (ooClass* cls = fClassTable[bucket]; cls != nullptr; cls = cls->fLink) filler.Add(cls);
    if (!systemOnly) {
        ooHeapAllocLock loaders;
        for (Entry* entry = fClassLoaderHead; entry != nullptr; entry = entry->fNext) filler.AddLoaderClasses(entry);
    }
    if (filler.Filled() < length) array = Truncated(this, array, filler.Filled());
    return static_cast<ooArray*>(ooGCFrame_Pop(&frame, array));
}

ooArray* ooNameSpace::GetClassesOfLoader(ooObject* loader) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = loader;
    int32_t length = 0;
    {
        ooHeapAllocLock hold;
        Entry* entry = FindClassLoaderEntry(loader);
        if (entry != nullptr) length = entry->ClassesCount();
    }
    ooArray* array = ooArray_New(ClassArrayClass(this), length);
    ClassArrayFiller filler(array);
    {
        ooHeapAllocLock hold;
        Entry* entry = FindClassLoaderEntry(static_cast<ooObject*>(slots[0]));
        if (entry != nullptr) filler.AddLoaderClasses(entry);
    }
    if (filler.Filled() < length) {
        slots[0] = array;
        array = Truncated(this, array, filler.Filled());
    }
    return static_cast<ooArray*>(ooGCFrame_Pop(&frame, array));
}

ooClass* ooNameSpace::FindClassByAnyName(const char* name) {
    // The text as an internal name ('.' read as '/'), on the stack unless it is long.
    uint32_t length = static_cast<uint32_t>(std::strlen(name));
    char stackBuffer[256];
    char* wanted = length < sizeof stackBuffer ? stackBuffer : static_cast<char*>(NativeAllocBuffer(length + 1));
    for (uint32_t i = 0; i <= length; ++i) wanted[i] = name[i] == '.' ? '/' : name[i];

    ooClass* found = nullptr;
    {
        ooNameSpaceLock hold(this);
        for (uint32_t bucket = 0; bucket < fClassTableSize && found == nullptr; ++bucket) {
            for (ooClass* cls = fClassTable[bucket]; cls != nullptr; cls = cls->fLink) {
                const char* className = cls->fName->UTFChars();
                if (std::strcmp(className, wanted) == 0 || std::strcmp(SimpleNameOf(className), wanted) == 0) {
                    found = cls;
                    break;
                }
            }
        }
    }
    if (wanted != stackBuffer) NativeFreeBuffer(wanted);
    return found;
}

int32_t GetLoadedClassCount() {
    ooNameSpace* nameSpace = SystemNameSpace();
    return static_cast<int32_t>(nameSpace->fClassCount) + LoaderClassTotal(nameSpace);
}

int32_t GetTotalLoadedClassCount() {
    ooNameSpace* nameSpace = SystemNameSpace();
    return static_cast<int32_t>(nameSpace->fClassesAdded) + LoaderClassTotal(nameSpace);
}
