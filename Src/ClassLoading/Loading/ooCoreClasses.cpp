// The bootstrap of the core classes, preloaded class bundles, class-path libraries, and
// the class services start-up calls.
#include "ClassLoading/Loading/ooCoreClasses.h"

#include <cstdio>
#include <cstring>

#include "ClassLoading/Loading/ooClassDefinition.h"
#include "ClassLoading/Loading/ooClassLoadingSeams.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {
uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

ooClass* LoadCore(ooNameSpace* ns, const char* name, bool prepare) {
    return ns->LoadClass(name, nullptr, prepare, true, true, false, false);
}

// Object-model services that need the name space's classes: array classes, the root types
// of arrays, default constructors.
ooClass* ArrayClassService(ooClass* element) { return element->fNameSpace->GetArrayClass(element); }
bool ArrayRootTypeService(ooClass* cls) {
    ooNameSpace* ns = cls->fNameSpace;
    return ns != nullptr &&
           (cls == ns->fClass_Object || cls == ns->fClass_Cloneable || cls == ns->fClass_Serializable);
}

// <init>()V of the object's class, called non-virtually on it. Constructors are not
// inherited: a superclass's would leave the class's own fields unset.
void RunDefaultConstructorService(ooObject* object) {
    ooClass* cls = reinterpret_cast<ooVTable*>(object->fVTable & ~ooObject::kClassWordFlags)->fClass;
    ooNameSpace* ns = cls->fNameSpace;
    ooMethod* constructor = ooClass::FindMethod(cls, ns->fName_init, ns->fSig_void, false, true);
    if (constructor->fClass != cls)
        ThrowVMException(NewNoSuchMethodError(cls, ns->fName_init, ns->fSig_void), "java/lang/NoSuchMethodError");
    CallMethodVarargs(constructor, object);
}

// Points every class of the table at java.lang.Class, keeping the two low flag bits of
// the class word; classes made before java.lang.Class existed have none yet.
void RepairClassWords(ooNameSpace* ns) {
    uintptr_t classTable = reinterpret_cast<uintptr_t>(ns->fClass_Class->fCVTable);
    for (uint32_t b = 0; b < ns->fClassTableSize; ++b) {
        for (ooClass* cls = ns->fClassTable[b]; cls != nullptr; cls = cls->fLink) {
            uintptr_t flags = reinterpret_cast<uintptr_t>(cls->fVTable) & 3;
            cls->fVTable = reinterpret_cast<ooVTable*>(classTable | flags);
            cls->fMonitor = nullptr;
        }
    }
}

void RepairInternedStrings(ooNameSpace* ns) {
    for (uint32_t b = 0; b < ns->fConstStrTabSize; ++b)
        for (ooString* s = ns->fConstStrHT[b]; s != nullptr; s = s->fLink) ooString::InitHeader(s);
}
}  // namespace

void ooNameSpace::LoadCoreClasses() {
    ooObjectModelServices services = ooObjectModel_Services();
    services.fLinkClass = ooClass::Link;
    services.fIsAssignableFrom = ooClass::IsAssignableFrom;
    services.fGetArrayClass = ArrayClassService;
    services.fIsArrayRootType = ArrayRootTypeService;
    services.fRunDefaultConstructor = RunDefaultConstructorService;
    ooObjectModel_Install(services);

    // 1. The core classes, java/lang/Object linked only; the rest prepared as well.
    fClass_Object = LoadCore(this, "java/lang/Object", false);
    fClass_Class = LoadCore(this, "java/lang/Class", true);
    // String is prepared but not initialised here: its static initialiser makes
    // String.CASE_INSENSITIVE_ORDER, whose classes must not load while the VM starts. It
    // runs at the first active use of String by Java code, as for any class.
    fClass_String = LoadClass("java/lang/String", nullptr, true, true, false, false, false);
    fClass_Cloneable = LoadCore(this, "java/lang/Cloneable", true);
    fClass_SoftReference = LoadCore(this, "java/lang/ref/SoftReference", true);
    fClass_SoftReference->fMoreFlags |= ooSOFTREFERENCE;
    fClass_WeakReference = LoadCore(this, "java/lang/ref/WeakReference", true);
    fClass_WeakReference->fMoreFlags |= ooWEAKREFERENCE;
    fClass_PhantomReference = LoadCore(this, "java/lang/ref/PhantomReference", true);
    fClass_PhantomReference->fMoreFlags |= ooPHANTOMREFERENCE;
    fClass_Serializable = LoadCore(this, "java/io/Serializable", true);
    fClass_Externalizable = LoadCore(this, "java/io/Externalizable", true);
    fClass_Throwable = LoadCore(this, "java/lang/Throwable", true);
    fClass_Error = LoadCore(this, "java/lang/Error", true);

    // 2. Strings are the VM's own records, whatever fields the Java class declares.
    fClass_String->fInstanceSize = (sizeof(ooString) + 3) & ~3u;

    // 3. The primitive classes, linked at once.
    MakePrimitiveClasses(true);

    // 4. The one-dimensional arrays of the root types and of the primitive types.
    struct ArraySlot {
        ooClass* ooNameSpace::*fElement;
        ooClass* ooNameSpace::*fArray;
        bool fCache;
    };
    static const ArraySlot kArrays[] = {
        {&ooNameSpace::fClass_Cloneable, &ooNameSpace::fClass_CloneableArray, false},
        {&ooNameSpace::fClass_Serializable, &ooNameSpace::fClass_SerializableArray, false},
        {&ooNameSpace::fClass_Object, &ooNameSpace::fArray_Object, true},
        {&ooNameSpace::fClass_Class, &ooNameSpace::fArray_Class, true},
        {&ooNameSpace::fClass_String, &ooNameSpace::fArray_String, true},
        {&ooNameSpace::fClass_boolean, &ooNameSpace::fArray_boolean, true},
        {&ooNameSpace::fClass_byte, &ooNameSpace::fArray_byte, true},
        {&ooNameSpace::fClass_char, &ooNameSpace::fArray_char, true},
        {&ooNameSpace::fClass_short, &ooNameSpace::fArray_short, true},
        {&ooNameSpace::fClass_int, &ooNameSpace::fArray_int, true},
        {&ooNameSpace::fClass_float, &ooNameSpace::fArray_float, true},
        {&ooNameSpace::fClass_long, &ooNameSpace::fArray_long, true},
        {&ooNameSpace::fClass_double, &ooNameSpace::fArray_double, true},
    };
    {
        ooGCFrame frame;
        ooObject* slot[1];
        ooGCFrame_PushAndClear(&frame, slot, sizeof slot);
        for (const ArraySlot& a : kArrays) {
            ooClass* element = this->*a.fElement;
            NewArrayClass(element, 1, nullptr, reinterpret_cast<ooClass**>(&slot[0]));
            ooClass* array = reinterpret_cast<ooClass*>(slot[0]);
            this->*a.fArray = array;
            if (a.fCache) element->fArrayClass = array;
            AddClass(array);
        }
        UnlinkGCFrame(&frame);
    }

    // 5. The heap's String class; every interned string gets its class word.
    gObjectHeap->fStringClass = fClass_String;
    fClass_String->fInternal |= ooREFERENCES;
    services = ooObjectModel_Services();
    services.fStringClass = fClass_String;
    services.fCharArrayClass = fArray_char;
    services.fByteArrayClass = fArray_byte;
    ooObjectModel_Install(services);
    RepairInternedStrings(this);

    // 6. The heap's Class class; every class record gets its class word.
    gObjectHeap->fClassClass = fClass_Class;
    RepairClassWords(this);

    // 7. The primitive arrays by newarray element code.
    fJArrayClasses[4] = fArray_boolean;
    fJArrayClasses[5] = fArray_char;
    fJArrayClasses[6] = fArray_float;
    fJArrayClasses[7] = fArray_double;
    fJArrayClasses[8] = fArray_byte;
    fJArrayClasses[9] = fArray_short;
    fJArrayClasses[10] = fArray_int;
    fJArrayClasses[11] = fArray_long;

    // 8. The class of class-loader objects.
    fClass_ClassLoader = LoadCore(this, "java/lang/ClassLoader", true);

    // 9. The well-known members the collector and the thread system read without a
    // chance to resolve them later.
    BindCoreWellKnownMembers();

    // 10. From here on classes are verified.
    fCoreClassesReady = 1;
}

const uint8_t* ooNameSpace::DefineClasses(const uint8_t* bundle, uint32_t length) {
    // The position lives in memory: a throw resumes below with what was reached.
    const uint8_t* volatile position = bundle;
    if (length < 4) return position;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooGCFrame frame;
        ooObject* slot[1];
        ooGCFrame_PushAndClear(&frame, slot, sizeof slot);
        uint32_t count = ReadBigEndian32(bundle);
        position = bundle + 4;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t remaining = length - static_cast<uint32_t>(position - bundle);
            ooJClass* cls = NewClassRecord(this, nullptr, nullptr);
            slot[0] = reinterpret_cast<ooObject*>(cls);
            uint32_t consumed = 0;
            ParseClassOrRelease(cls, position, remaining, &consumed);
            AddClass(cls);
            position = position + consumed;
            if (gCmdLineArgs.fVerbose) std::printf("[loaded %s]\n", cls->fName->UTFChars());
        }
        UnlinkGCFrame(&frame);
    }
    PopInterpreterTryFrame(&record);
    return position;
}

uint32_t ooNameSpace::AddClassPathLibrary(const char* path) {
    ooString* interned = Intern(path, -1);
    ooString** grown = static_cast<ooString**>(NativeAllocBuffer((fClassPathLibraryCount + 1) * sizeof(ooString*)));
    if (fClassPathLibraries != nullptr) {
        std::memcpy(grown, fClassPathLibraries, fClassPathLibraryCount * sizeof(ooString*));
        NativeFreeBuffer(fClassPathLibraries);
    }
    grown[fClassPathLibraryCount++] = interned;
    fClassPathLibraries = grown;
    return 1;
}

void ooNameSpace::LoadClassPathLibraries() {
    for (uint32_t i = 0; i < fClassPathLibraryCount; ++i)
        LoadLibraryByName(nullptr, fClassPathLibraries[i]->UTFChars(), nullptr);
    if (fClassPathLibraries != nullptr) NativeFreeBuffer(fClassPathLibraries);
    fClassPathLibraries = nullptr;
    fClassPathLibraryCount = 0;
}

// ---- What start-up calls.
void LoadCoreClasses() { SystemNameSpace()->LoadCoreClasses(); }

void LoadClassPathLibraries() { SystemNameSpace()->LoadClassPathLibraries(); }

void PreloadArchiveClasses(bool skip) { ooClassSearchStack::Preload(SystemNameSpace(), skip); }

void* LoadMainClass(const char* internalName) {
    return SystemNameSpace()->LoadClass(internalName, nullptr, true, true, true, false, false);
}

void* FindMainMethod(void* mainClass) {
    ooNameSpace* ns = SystemNameSpace();
    ooString* name = ns->FindInterned("main", -1);
    ooString* signature = ns->FindInterned("([Ljava/lang/String;)V", -1);
    if (name == nullptr || signature == nullptr) return nullptr;
    return ooClass::FindMethod(static_cast<ooClass*>(mainClass), name, signature, true, false);
}
